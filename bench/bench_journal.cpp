// The journal window on a journal of 100,000 readings, against the bare SQL
// query that fetches the same rows: opening the window (the list, the
// newest reading with its cards and report, painted) and searching it by a
// word and by a card number; then "Tout exporter…" against a bare query of
// every reading written straight to a file, and the memory it takes.
// Run from anywhere: velmira-bench-journal DEMO_DIR

#include "bench/mesure.h"
#include "journal/journal.h"
#include "lectures/exportJournal.h"
#include "lectures/frmJournal.h"
#include "spreads/frmVelmira.h"
#include "tirages/seance.h"
#include "ui/Picture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sys/resource.h>

namespace {

constexpr int nombreDeLectures = 100000;
constexpr int exportations = 5;
constexpr int repetitions = 21;

// Readings like real ones: a Velmira spread, a report of some 3 KB, one
// question in ten about a journey.
void remplis(Journal& journal)
{
    const QString paragraphe = QStringLiteral("Lame %1, clé %2 : sens général, première partie. Les forces en "
                                              "présence, l'attitude favorable à l'avancement de la question.\r\n");
    for (int n = 1; n <= nombreDeLectures; ++n) {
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

    Journal& journal = journalDesLectures();
    remplis(journal);
    const QString chemin = journal.chemin();
    std::printf("journal of %d readings, %.1f MB\n", nombreDeLectures, QFileInfo(chemin).size() / 1e6);

    // Once per run: the first use checks the whole file.
    fermeJournalDesLectures();
    rapporte("first open of the journal (file check)", mesure(1, [] { journalDesLectures().ouvre(); }));

    const auto ouvreLaFenetre = [] {
        auto* fenetre = new frmJournal;
        fenetre->show();
        Picture::attendsLesDecodages();
        fenetre->repaint();
        delete fenetre;
    };
    const Paire ouverture =
        mesureEnAlternance(repetitions, ouvreLaFenetre, [&] { requeteNue(chemin, QString(), QVariant()); });
    rapporte("journal window opened on 100,000 readings", ouverture.action);
    rapporte("  floor: the bare query for its rows", ouverture.plancher);
    ratio("journal window opened / bare query", ouverture.action, ouverture.plancher, 1.2);

    frmJournal fenetre;
    fenetre.show();
    const struct {
        const char* nom;
        QString recherche;
        QString filtre;
        QVariant valeur;
    } recherches[] = {
        {"search by a word (1,000 found)", QStringLiteral("voyage"), QStringLiteral("WHERE instr(l.cherche, ?) > 0"),
         QStringLiteral("voyage")},
        {"search by a card number", QStringLiteral("33"),
         QStringLiteral("WHERE l.id IN (SELECT lecture FROM lame WHERE carte = ?)"), 33},
    };
    for (const auto& r : recherches) {
        const Paire p = mesureEnAlternance(
            repetitions,
            [&] {
                fenetre.recherche->setText(r.recherche);
                fenetre.cherche();
                Picture::attendsLesDecodages();
                fenetre.repaint();
            },
            [&] { requeteNue(chemin, r.filtre, r.valeur); },
            [&] {
                fenetre.recherche->setText(QString());
                fenetre.cherche();
            });
        std::printf("%s: %s\n", r.nom, qPrintable(fenetre.nombre->text()));
        rapporte(r.nom, p.action);
        rapporte("  floor: the bare query", p.plancher);
        ratio((QByteArray(r.nom) + " / bare query").constData(), p.action, p.plancher, 1.2);
    }

    // "Tout exporter…", the save dialog answered at once, against the bare
    // query written straight to a file; the file already there is replaced.
    const QString exporte = QDir(donnees.path()).filePath(QStringLiteral("journal.txt"));
    const QString nu = QDir(donnees.path()).filePath(QStringLiteral("nu.txt"));
    QFile(exporte).open(QIODevice::WriteOnly);
    const long avant = memoireMaximale();
    const Paire exportation = mesureEnAlternance(
        exportations,
        [&] {
            repondsAuDialogue(exporte);
            exporteLeJournal(&fenetre);
        },
        [&] { exportNu(nu); });
    std::printf("export: %.1f MB written (bare: %.1f MB); peak memory grew by %.1f MB during the exports\n",
                QFileInfo(exporte).size() / 1e6, QFileInfo(nu).size() / 1e6, (memoireMaximale() - avant) / 1e3);
    rapporte("export of 100,000 readings", exportation.action);
    rapporte("  floor: bare query written to a file", exportation.plancher);
    ratio("export / bare query written to a file", exportation.action, exportation.plancher, 1.5);
    return 0;
}
