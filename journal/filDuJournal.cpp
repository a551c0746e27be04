#include "journal/filDuJournal.h"

#include <QThread>
#include <memory>

namespace {

// The thread, and an object living on it to which work is sent.
struct Fil {
    QThread thread;
    QObject ouvrier;
};

void arrete();

Fil& fil()
{
    static Fil* leFil = [] {
        auto* f = new Fil;
        f->thread.setObjectName(QStringLiteral("journal"));
        f->ouvrier.moveToThread(&f->thread);
        f->thread.start();
        // Closed with the application, while the SQLite driver is still
        // loaded, once the work asked of it is done.
        qAddPostRoutine(arrete);
        return f;
    }();
    return *leFil;
}

void arrete()
{
    Fil& f = fil();
    filDuJournal::execute([](Journal&) { fermeJournalDesLectures(); });
    f.thread.quit();
    f.thread.wait();
}

}  // namespace

namespace filDuJournal {

void confie(std::function<void(Journal&)> travail)
{
    QMetaObject::invokeMethod(
        &fil().ouvrier, [travail = std::move(travail)] { travail(journalDesLectures()); }, Qt::QueuedConnection);
}

void execute(const std::function<void(Journal&)>& travail)
{
    Fil& f = fil();
    if (QThread::currentThread() == &f.thread) {
        travail(journalDesLectures());
        return;
    }
    QMetaObject::invokeMethod(
        &f.ouvrier, [&travail] { travail(journalDesLectures()); }, Qt::BlockingQueuedConnection);
}

}  // namespace filDuJournal
