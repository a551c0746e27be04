#include "tirages/tirage.h"

#include "deck/jeu.h"

Places donneAuHasard(const Tirage& tirage)
{
    Places places{};
    amorceHasard();
    for (const QList<int>& suite : tirage.donne) {
        QList<int> deja;
        // `deja` starts empty for each run, so a card may recur in another run but not within its
        // own.
        for (int place : suite)
            deja << (places[place] = tireLameSauf(std::span<const int>(deja.constData(), deja.size())));
    }
    return places;
}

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
