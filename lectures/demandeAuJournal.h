#pragma once
// Journal work asked by a window. It runs on the journal's own thread: the
// window stays usable, the pointer shows the program at work (a busy arrow,
// which still points) until the answer comes, and a damaged journal set
// aside on the way is told to the user.

#include "journal/filDuJournal.h"
#include "ui/avertissement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>

template <typename R>
void demandeDepuis(QObject* fenetre, std::function<R(Journal&)> travail, std::function<void(R)> suite)
{
    struct Reponse {
        R valeur;
        QString avis;
    };
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    const QPointer<QObject> ici(fenetre);
    // The answer always comes back to the application, so that the pointer
    // is given back even when the window has gone meanwhile.
    demandeAuJournal<Reponse>(
        QCoreApplication::instance(),
        [travail = std::move(travail)](Journal& journal) {
            return Reponse{travail(journal), journal.avis()};
        },
        [ici, suite = std::move(suite)](Reponse reponse) {
            QGuiApplication::restoreOverrideCursor();
            if (!reponse.avis.isEmpty())
                avertirUneFois(QStringLiteral("journal:") + reponse.avis, reponse.avis);
            if (ici)
                suite(std::move(reponse.valeur));
        });
}
