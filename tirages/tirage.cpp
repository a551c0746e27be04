/*
 * Gives a place's name, its number checked against the array, and defines the spread for unknown
 * journal numbers.
 */
#include "tirages/tirage.h"

QString nomDeLaPlace(const Tirage& tirage, int numero)
{
    return numero >= 1 && numero < int(tirage.places.size()) ? tirage.places[numero] : QString();
}

const Tirage tirageInconnu = {
    .numero = 0,
    .nom = QStringLiteral("Tirage inconnu"),
    .places = {},
    .cases = 0,
    .casesRequises = 0,
    .rapport = rapportSignification,
    .ecritReponse = nullptr,
};
