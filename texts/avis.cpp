/*
 * Keeps one function pointer in a static local; installing replaces it, and each message reads it
 * afresh, null meaning qWarning.
 */
#include "texts/avis.h"

#include <QDebug>

namespace {
Avertisseur& installe()
{
    static Avertisseur avertisseur = nullptr;
    return avertisseur;
}
}  // namespace

void installeAvertisseur(Avertisseur avertisseur)
{
    installe() = avertisseur;
}

void avertis(const QString& sujet, const QString& message)
{
    if (installe())
        installe()(sujet, message);
    else
        qWarning().noquote() << message;
}
