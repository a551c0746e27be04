#pragma once
// The journal's own thread. A journal of a hundred thousand readings, or one
// that another program holds, can keep a query waiting for seconds: every
// use of the user's journal runs there, one after the other in the order
// asked, and a window only learns the result when it comes.

#include "journal/journal.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

namespace filDuJournal {

// Runs `travail` with the user's journal on the journal's thread, after
// everything asked before it. Work asked is always done, even when the
// program is ending: a reading being kept is not lost.
void confie(std::function<void(Journal&)> travail);

// The same, waiting until it has run: for tests and tools, never a window.
void execute(const std::function<void(Journal&)>& travail);

}  // namespace filDuJournal

// Runs `travail` on the journal's thread, then `suite` with what it returned
// on the program's main thread, unless `contexte` is gone by then.
template <typename R>
void demandeAuJournal(QObject* contexte, std::function<R(Journal&)> travail, std::function<void(R)> suite)
{
    const QPointer<QObject> ici(contexte);
    filDuJournal::confie([ici, travail = std::move(travail), suite = std::move(suite)](Journal& journal) {
        R resultat = travail(journal);
        // The pointer is only read back on the main thread, where its
        // object lives and dies.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ici, suite, resultat = std::move(resultat)]() mutable {
                if (ici)
                    suite(std::move(resultat));
            },
            Qt::QueuedConnection);
    });
}
