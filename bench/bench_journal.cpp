// The journal window on a journal of 100,000 readings, against the bare SQL
// query that fetches the same rows: opening the window (the list, the
// newest reading with its cards and report, painted) and searching it by a
// word and by a card number; then "Tout exporter…" against a bare query of
// every reading written straight to a file, and the memory it takes. Each
// is timed to its answer shown.
// Then how long the window's thread is kept from its events, at the longest,
// while the window opens on the journal's first use, searches it, waits on a
// journal another program holds, and while a reading is kept.
// Run from anywhere: velmira-bench-journal DEMO_DIR

#include "bench/mesure.h"
#include "journal/filDuJournal.h"
#include "journal/journal.h"
#include "lectures/demandeAuJournal.h"
#include "lectures/exportJournal.h"
#include "lectures/frmJournal.h"
#include "spreads/frmVelmira.h"
#include "tirages/seance.h"
#include "ui/Picture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int nombreDeLectures = 100000;
constexpr int exportations = 5;
constexpr int repetitions = 21;
// How long another program holds the journal: longer than the journal
// waits for it before giving up a query.
constexpr int dureeDuVerrou = 6000;  // ms

// A reading like real ones: a Velmira spread, a report of some 3 KB, one
// question in ten about a journey.
Lecture lectureNumero(int n)
{
    const QString paragraphe = QStringLiteral("Lame %1, clé %2 : sens général, première partie. Les forces en "
                                              "présence, l'attitude favorable à l'avancement de la question.\r\n");
    Lecture l;
    l.quand = QDateTime::currentDateTime().addSecs(-60 * (nombreDeLectures - n));
    l.typeTirage = tirageDeLaVelmira.numero;
    l.modeTirage = short(ModeTirage::Manuel);
    l.dossier = QDir::currentPath();
    for (int place = 1; place <= 14; ++place) {
        const int carte = 1 + (n * 7 + place * 13) % 57;
        l.lames.append({place, carte, {}});
        l.rapport += paragraphe.arg(carte).arg(1000 + carte * 10 + place);
    }
    l.question = n % 10 == 0 ? QStringLiteral("Mon voyage n° %1").arg(n) : QStringLiteral("Question %1").arg(n);
    return l;
}

void remplis(Journal& journal)
{
    for (int n = 1; n <= nombreDeLectures; ++n) {
        Lecture l = lectureNumero(n);
        if (!journal.garde(l))
            qFatal("%s", qPrintable(journal.erreur()));
    }
}

// What the window asks of the database, and nothing else.
int requeteNue(const QString& chemin, const QString& filtre, const QVariant& valeur)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("nue"));
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("nue"));
        db.setDatabaseName(chemin);
        db.open();
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(requeteDeLaListe(filtre));
    if (valeur.isValid())
        q.addBindValue(valeur);
    q.exec();
    int lignes = 0;
    while (q.next()) {
        for (int c = 0; c < 5; ++c)
            q.value(c);
        ++lignes;
    }
    return lignes;
}

// The export's floor: every reading's columns and cards in one bare query,
// written to a file as they come.
qint64 exportNu(const QString& fichier)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("nue"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT l.quand, l.tirage, l.mode, l.dossier, l.rapport, l.question, l.notes,"
                          " (SELECT group_concat(carte, ', ') FROM lame WHERE lecture = l.id)"
                          " FROM lecture l ORDER BY l.quand DESC, l.id DESC"));
    QFile sortie(fichier);
    sortie.open(QIODevice::WriteOnly);
    qint64 octets = 0;
    while (q.next())
        for (int c = 0; c < 8; ++c)
            octets += sortie.write(q.value(c).toString().toUtf8());
    return octets;
}

// Answers the save dialog with `fichier`, and "Remplacer" after it.
void repondsAuDialogue(const QString& fichier)
{
    auto* attente = new QTimer;
    attente->setInterval(5);
    QObject::connect(attente, &QTimer::timeout, attente, [attente, fichier] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialogue = qobject_cast<QFileDialog*>(w); dialogue && dialogue->isVisible()) {
                dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fichier);
                QMetaObject::invokeMethod(dialogue, "accept");
            } else if (auto* message = qobject_cast<QMessageBox*>(w); message && message->isVisible()) {
                if (QAbstractButton* oui = message->button(QMessageBox::Yes))
                    oui->click();
                attente->deleteLater();
            }
        }
    });
    attente->start();
}

long memoireMaximale()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kB
}

// Until every journal work a window asked has its answer: the pointer shows
// the program at work meanwhile. `aussi`, if given, must hold as well.
void attendsLaReponse(const std::function<bool()>& aussi = {})
{
    while (QGuiApplication::overrideCursor() || (aussi && !aussi()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The answer on screen: the journal's, the cards it names decoded, painted.
void montreLaReponse(QWidget* fenetre, const std::function<bool()>& aussi = {})
{
    attendsLaReponse(aussi);
    Picture::attendsLesDecodages();
    fenetre->repaint();
}

frmJournal* fenetreDuJournal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* journal = qobject_cast<frmJournal*>(w); journal && journal->isVisible())
            return journal;
    qFatal("the journal window did not open");
}

// The window's thread kept from its events: a 5 ms timer on it, and the
// longest interval between two of its timeouts from the moment an operation
// is asked until its answer is shown.
class Sonde {
public:
    Sonde()
    {
        minuterie.setTimerType(Qt::PreciseTimer);
        minuterie.setInterval(5);
        QObject::connect(&minuterie, &QTimer::timeout, [this] { note(); });
    }
    struct Gel {
        double plusLong, total;  // ms
    };
    Gel pendant(const std::function<void()>& operation)
    {
        plusLong = 0;
        precedent = 0;
        horloge.start();
        minuterie.start();
        operation();
        note();
        minuterie.stop();
        return {plusLong / 1e6, horloge.nsecsElapsed() / 1e6};
    }

private:
    void note()
    {
        const qint64 maintenant = horloge.nsecsElapsed();
        plusLong = std::max(plusLong, maintenant - precedent);
        precedent = maintenant;
    }
    QTimer minuterie;
    QElapsedTimer horloge;
    qint64 precedent = 0, plusLong = 0;  // ns
};

// The longest freeze over `fois` runs of `operation`, each after `prepare`:
// the median and the worst, and the median time to the answer shown.
void rapporteLeGel(const char* nom, int fois, const std::function<void()>& operation,
                   const std::function<void()>& prepare = {})
{
    Sonde sonde;
    QList<double> gels, totaux;
    for (int i = 0; i < fois; ++i) {
        if (prepare)
            prepare();
        const Sonde::Gel gel = sonde.pendant(operation);
        gels << gel.plusLong;
        totaux << gel.total;
    }
    std::sort(gels.begin(), gels.end());
    std::sort(totaux.begin(), totaux.end());
    const QString sur =
        fois > 1 ? QStringLiteral("median of %1, worst %2 ms; ").arg(fois).arg(gels.last(), 0, 'f', 0) : QString();
    std::printf("%s: longest freeze of the window: %.0f ms (%sanswer shown after %.0f ms)\n", nom,
                gels[gels.size() / 2], qPrintable(sur), totaux[totaux.size() / 2]);
}

// Another program holding the journal: a connection of its own, on a thread
// of its own, in an exclusive transaction for `duree` ms, then letting go.
// Built once the journal is held; gone once it is let go.
class Verrou {
public:
    Verrou(const QString& chemin, int duree) : fil(QThread::create([this, chemin, duree] { tiens(chemin, duree); }))
    {
        fil->start();
        tenu.acquire();
    }
    ~Verrou() { fil->wait(); }

private:
    void tiens(const QString& chemin, int duree)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verrou"));
            db.setDatabaseName(chemin);
            if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")))
                qFatal("the journal could not be held");
            tenu.release();
            QThread::msleep(duree);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("verrou"));
    }
    QSemaphore tenu;
    std::unique_ptr<QThread> fil;
};

void fermeLaFenetreDuJournal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmJournal*>(w))
            delete w;
}

// The first use of the journal in a run checks the whole file: alone, then
// as the window opens on it.
void mesureLOuverture(const QString& chemin)
{
    rapporte("first open of the journal (file check)",
             mesure(1, [] { filDuJournal::execute([](Journal& journal) { journal.ouvre(); }); }));
    rapporteLeGel(
        "opening the journal window, first use of the run", 3,
        [] {
            montreLeJournal();
            montreLaReponse(fenetreDuJournal());
        },
        [] {
            fermeLaFenetreDuJournal();
            fermeJournalDesLectures();
        });
    fermeLaFenetreDuJournal();

    const auto ouvreLaFenetre = [] {
        auto* fenetre = new frmJournal;
        fenetre->show();
        montreLaReponse(fenetre);
        delete fenetre;
    };
    const Paire ouverture =
        mesureEnAlternance(repetitions, ouvreLaFenetre, [&] { requeteNue(chemin, QString(), QVariant()); });
    rapporte("journal window opened on 100,000 readings", ouverture.action);
    rapporte("  floor: the bare query for its rows", ouverture.plancher);
    ratio("journal window opened / bare query", ouverture.action, ouverture.plancher, 1.2);
}

void cherche(frmJournal& fenetre, const QString& texte)
{
    fenetre.recherche->setText(texte);
    fenetre.cherche();
    montreLaReponse(&fenetre);
}

void mesureLesRecherches(frmJournal& fenetre, const QString& chemin)
{
    const struct {
        const char* nom;
        QString recherche;
        QString filtre;
        QVariant valeur;
    } recherches[] = {
        {"search by a word (10,000 found)", QStringLiteral("voyage"), QStringLiteral("WHERE instr(l.cherche, ?) > 0"),
         QStringLiteral("voyage")},
        {"search by a card number", QStringLiteral("33"),
         QStringLiteral("WHERE l.id IN (SELECT lecture FROM lame WHERE carte = ?)"), 33},
    };
    for (const auto& r : recherches) {
        const auto recherche = [&] { cherche(fenetre, r.recherche); };
        const auto efface = [&] { cherche(fenetre, QString()); };
        const Paire p = mesureEnAlternance(
            repetitions, recherche, [&] { requeteNue(chemin, r.filtre, r.valeur); }, efface);
        std::printf("%s: %s\n", r.nom, qPrintable(fenetre.nombre->text()));
        rapporte(r.nom, p.action);
        rapporte("  floor: the bare query", p.plancher);
        ratio((QByteArray(r.nom) + " / bare query").constData(), p.action, p.plancher, 1.2);
        rapporteLeGel(r.nom, 5, recherche, efface);
    }
}

// A search while another program holds the journal for six seconds, to the
// list shown; the window tells the user meanwhile, and looks again.
void mesureLAttente(frmJournal& fenetre, const QString& chemin)
{
    const auto occupe = [&] { return fenetre.nombre->text().startsWith(QStringLiteral("Le journal est occupé")); };
    std::unique_ptr<Verrou> verrou;
    rapporteLeGel(
        "search by a word, the journal held 6 s by another connection", 1,
        [&] {
            fenetre.recherche->setText(QStringLiteral("voyage"));
            fenetre.cherche();
            montreLaReponse(&fenetre, [&] { return !occupe(); });
        },
        [&] {
            cherche(fenetre, QString());
            verrou = std::make_unique<Verrou>(chemin, dureeDuVerrou);
        });
    std::printf("  the window then showed: %s\n", qPrintable(fenetre.nombre->text()));
    verrou.reset();
    cherche(fenetre, QString());
}

// "Tout exporter…", the save dialog answered at once, against the bare
// query written straight to a file; the file already there is replaced.
void mesureLExport(frmJournal& fenetre, const QString& dossier)
{
    const QString exporte = QDir(dossier).filePath(QStringLiteral("journal.txt"));
    const QString nu = QDir(dossier).filePath(QStringLiteral("nu.txt"));
    QFile(exporte).open(QIODevice::WriteOnly);
    const long avant = memoireMaximale();
    const Paire exportation = mesureEnAlternance(
        exportations,
        [&] {
            repondsAuDialogue(exporte);
            exporteLeJournal(&fenetre);
            attendsLaReponse();
        },
        [&] { exportNu(nu); });
    std::printf("export: %.1f MB written (bare: %.1f MB); peak memory grew by %.1f MB during the exports\n",
                QFileInfo(exporte).size() / 1e6, QFileInfo(nu).size() / 1e6, (memoireMaximale() - avant) / 1e3);
    rapporte("export of 100,000 readings", exportation.action);
    rapporte("  floor: bare query written to a file", exportation.plancher);
    ratio("export / bare query written to a file", exportation.action, exportation.plancher, 1.5);
}

// A reading kept as the program keeps it once the user said "Garder", on
// the journal's first use in the run and on a journal already open.
void mesureLaGarde()
{
    QWidget planche;
    int numero = nombreDeLectures;
    const auto garde = [&] {
        demandeDepuis<QString>(
            &planche,
            [lecture = lectureNumero(++numero)](Journal& journal) mutable {
                return journal.garde(lecture) ? QString() : journal.erreur();
            },
            [](const QString& erreur) {
                if (!erreur.isEmpty())
                    qFatal("%s", qPrintable(erreur));
            });
        attendsLaReponse();
    };
    rapporteLeGel("keeping a reading, first use of the run", 3, garde, [] { fermeJournalDesLectures(); });
    rapporteLeGel("keeping a reading, the journal open", 5, garde);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The journal in memory-backed storage, so that filling it does not
    // wait on the disk 100,000 times; it is read the same way.
    QTemporaryDir donnees(
        QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/velmira-bench-XXXXXX") : QString());
    qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
    QApplication application(argc, argv);
    QDir::setCurrent(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath());

    const QString chemin = cheminDuJournalDesLectures();
    {
        // Filled through a journal of its own, let go before any window
        // uses the program's.
        Journal journal(chemin);
        remplis(journal);
    }
    std::printf("journal of %d readings, %.1f MB\n", nombreDeLectures, QFileInfo(chemin).size() / 1e6);
    rapporteLeGel("the window idle for a second (the probe's floor)", 1, [] {
        const QDeadlineTimer seconde(1000);
        while (!seconde.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });

    mesureLOuverture(chemin);
    auto* fenetre = new frmJournal;
    fenetre->show();
    montreLaReponse(fenetre);
    mesureLesRecherches(*fenetre, chemin);
    mesureLAttente(*fenetre, chemin);
    mesureLExport(*fenetre, donnees.path());
    delete fenetre;
    mesureLaGarde();
    return 0;
}
