/*
 * Runs card decodings on one shared pool, handing back for each a future and a tracker through
 * which the caller can abandon it or wait for its end. Painting code takes its waiting limit from
 * a deadline shared until control returns to the event loop.
 */
#include "ui/decodeurs.h"

#include "ui/dessinLame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/qtconcurrenttask.h>
#include <optional>

namespace {

QThreadPool& decodeurs()
{
    // The pool is a child of qApp and dies with it; the QPointer then turns null, and a later
    // application gets a new pool.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(qApp);
        pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
    }
    return *pool;
}

std::function<void(const QString&)>& temoin()
{
    static std::function<void(const QString&)> fonction;
    return fonction;
}

}  // namespace

Decodage lanceUnDecodage(const QString& chemin, QSize pixels, QSize pixelsDessin, Priorite priorite)
{
    auto suivi = std::make_shared<SuiviDuDecodage>();
    QFuture<QImage> image = QtConcurrent::task([chemin, pixels, pixelsDessin, suivi, temoin = temoin()] {
                                if (temoin)
                                    temoin(chemin);
                                QImage decodee = decodeLame(chemin, pixels, pixelsDessin, &suivi->abandon);
                                // Released after an abandoned decoding too, so a waiter is woken.
                                // The future finishes just after this, not before.
                                suivi->fini.release();
                                return decodee;
                            })
                                .onThreadPool(decodeurs())
                                .withPriority(int(priorite))
                                .spawn();
    return {image, suivi};
}

QDeadlineTimer echeanceDeLaPeinture(std::chrono::milliseconds attente)
{
    static std::optional<QDeadlineTimer> echeance;
    // The first call of a pass sets the limit: after 50 ms, a call asking for 200 still gets the
    // first deadline. The static has no lock, so calls belong on the application's thread.
    if (!echeance) {
        echeance = QDeadlineTimer(attente);
        QTimer::singleShot(0, qApp, [] { echeance.reset(); });
    }
    return *echeance;
}

void attendsLesDecodeurs()
{
    decodeurs().waitForDone();
}

void fixeLesDecodeurs(int nombre, std::function<void(const QString&)> fonction)
{
    decodeurs().waitForDone();
    decodeurs().setMaxThreadCount(nombre > 0 ? nombre : qMax(1, QThread::idealThreadCount() - 1));
    temoin() = std::move(fonction);
}
