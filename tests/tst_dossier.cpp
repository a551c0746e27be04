// The deck folder: which one the program starts on, the check of its files
// at start, choosing another from the menu, and the command line.

#include "app/controleJeu.h"
#include "app/dossierDuJeu.h"
#include "app/frmTirage.h"
#include "app/ligneDeCommande.h"
#include "deck/figures.h"
#include "deck/jeu.h"
#include "deck/verdicts.h"
#include "spreads/frmTriangle.h"
#include "tests/fixture.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/reglages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

namespace {

// Only the box is tested for null: without a Text1 in the window an empty string comes back, so
// the callers' contains() and startsWith() checks fail with a message instead of crashing.
QString texteDe(const char* fenetreNom)
{
    auto* boite = fenetre(QLatin1String(fenetreNom))->findChild<TextBox*>(QStringLiteral("Text1"));
    return boite ? boite->text() : QString();
}

// What the next modal window says, and the button pressed in it, once the
// code that opens it runs.
struct ReponseModale {
    // Stays empty when no message box came up, so a later check on its content fails as well.
    QString texte;
    // Call it before the code that opens the box, since that code blocks in the box's own event
    // loop, and the zero timer fires from there. The timer keeps `this`, so the object must
    // outlive the box; the label is captured by value because the call returns long before it is
    // used.
    void repondra(const QString& bouton)
    {
        QTimer::singleShot(0, [this, bouton] {
            // A failed QVERIFY here leaves the lambda alone, not the test that queued it.
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(message);
            // Read before the click, which ends the box.
            texte = message->text();
            // The label must match letter for letter: with no match nothing is clicked, and the
            // box stays open and blocks the test.
            for (QAbstractButton* b : message->buttons())
                if (b->text() == bouton)
                    b->click();
        });
    }
};

// A names list naming these cards, "Figure 07" and so on, its lines ended
// by `fin`.
QByteArray nomsDesLames(const QList<int>& cartes, const char* fin)
{
    QByteArray liste;
    // One arg() fills both %1, padded to two digits: card 7 with "\n" gives "07", a tab, "Figure
    // 07" and a line feed.
    for (int carte : cartes)
        liste += QStringLiteral("%1\tFigure %1").arg(carte, 2, 10, QLatin1Char('0')).toUtf8() + fin;
    return liste;
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in _data when there is one. Tests share the process, its current folder and its settings, hence
// the cleaning after each.
class TestDossier : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test and each data row, failed ones included.
    void cleanup()
    {
        remetAZero();
        // A folder remembered by one test would otherwise be the next one's starting deck.
        QSettings(QStringLiteral("velmira"), QStringLiteral("velmira")).clear();
    }

    // Which folder the program starts on, each candidate in turn missing,
    // without a deck, or holding one.
    void dossierDeDepart_data()
    {
        // The first four columns are the candidates in order of precedence, the last is the one
        // expected. They hold short names, which the test turns into full paths; an empty name
        // stays empty.
        QTest::addColumn<QString>("demande");
        QTest::addColumn<QString>("memorise");
        QTest::addColumn<QString>("courant");
        QTest::addColumn<QString>("demonstration");
        QTest::addColumn<QString>("attendu");
        // "jeu" holds a deck, "vide" is an empty folder, "absent" does not exist.
        QTest::newRow("the argument, over all") << "vide"
                                                << "jeu"
                                                << "jeu"
                                                << "jeu"
                                                << "vide";
        // The current folder is empty here and the demo is there too, so only the remembered
        // folder can give "jeu".
        QTest::newRow("no argument: the remembered deck") << ""
                                                          << "jeu"
                                                          << "vide"
                                                          << "demo"
                                                          << "jeu";
        // The remembered folder still exists; it is passed over because it holds no deck.
        QTest::newRow("remembered, now empty: the current deck") << ""
                                                                 << "vide"
                                                                 << "jeu"
                                                                 << "demo"
                                                                 << "jeu";
        QTest::newRow("remembered, now gone: the current deck") << ""
                                                                << "absent"
                                                                << "jeu"
                                                                << "demo"
                                                                << "jeu";
        QTest::newRow("nothing remembered: the current deck") << ""
                                                              << ""
                                                              << "jeu"
                                                              << "demo"
                                                              << "jeu";
        // Both earlier candidates exist but are empty, so existence alone must not be enough.
        QTest::newRow("no deck anywhere else: the demo") << ""
                                                         << "vide"
                                                         << "vide"
                                                         << "demo"
                                                         << "demo";
        // The last resort is the current folder even though it has no deck; the start-up check
        // then has something to report on.
        QTest::newRow("no demo either: the current folder") << ""
                                                            << "absent"
                                                            << "vide"
                                                            << "absent"
                                                            << "vide";
    }
    void dossierDeDepart()
    {
        QFETCH(QString, demande);
        QFETCH(QString, memorise);
        QFETCH(QString, courant);
        QFETCH(QString, demonstration);
        QFETCH(QString, attendu);
        DossierDeTest racine;
        const QDir r(racine.chemin());
        for (const char* nom : {"jeu", "vide", "demo"})
            QVERIFY(r.mkdir(QLatin1String(nom)));
        // "jeu" gets a database and no picture, "demo" one picture and no database: the rows
        // expect either to be enough for a folder to be taken.
        QFile base(r.filePath(QStringLiteral("jeu/velmira1.dir")));
        QVERIFY(base.open(QIODevice::WriteOnly));
        base.write(baseDe({{808, "Fin."}}));
        // Closed at once so that the bytes are on disk before the folder is looked at.
        base.close();
        QVERIFY(QFile::copy(VELMIRA_DEMO_DIR "/velmira01.gif", r.filePath(QStringLiteral("demo/velmira01.gif"))));
        // filePath("") would give the root folder itself, which exists, and "nothing remembered"
        // could no longer be told from a real folder.
        const auto chemin = [&](const QString& nom) { return nom.isEmpty() ? QString() : r.filePath(nom); };
        // The leading :: reaches the program's function; without it the name would mean this slot.
        QCOMPARE(::dossierDeDepart(chemin(demande), chemin(memorise), chemin(courant), chemin(demonstration)),
                 chemin(attendu));
    }

    // The start-up check names every fault at once, with what the folder
    // must hold; "Continuer" leaves the program on that folder.
    void controleAuDemarrage()
    {
        DossierDeTest dossier;
        QList<int> presentes = toutesLesLames();
        // The numbers are not neighbours, so each absence gets a line of its own instead of being
        // joined into a range.
        for (int absente : {5, 20, 41})
            presentes.removeOne(absente);
        FAIT(dossier.ecrisImages(presentes));
        const QByteArray entiere = dossier.lisFichier(QStringLiteral("velmira33.gif"));
        // The first half keeps the GIF signature, so the fault is a cut file and not a false
        // format.
        dossier.ecrisFichier(QStringLiteral("velmira33.gif"), entiere.left(entiere.size() / 2));
        const QStringList attendus = {QStringLiteral("la base de textes « velmira1.dir » est absente"),
                                      QStringLiteral("l'image « velmira05.gif » est absente"),
                                      QStringLiteral("l'image « velmira20.gif » est absente"),
                                      QStringLiteral("l'image « velmira33.gif » est tronquée"),
                                      QStringLiteral("l'image « velmira41.gif » est absente")};
        // The order counts too: the database first, then the pictures by number, with the cut one
        // in its place among the missing.
        QCOMPARE(defautsDuJeu(dossier.chemin()), attendus);

        FAIT(demarreLeProgramme());
        ReponseModale message;
        // Queued first, because verifieLeJeu() does not return until the box is answered.
        message.repondra(QStringLiteral("Continuer"));
        verifieLeJeu(menu());
        for (const QString& defaut : attendus)
            QVERIFY2(message.texte.contains(defaut), qPrintable(message.texte));
        QVERIFY(message.texte.contains(QDir::toNativeSeparators(dossier.chemin())));
        QVERIFY(message.texte.contains(ceQueDoitContenirLeJeu()));
        QCOMPARE(QDir::currentPath(), dossier.chemin());

        // Without its database, the help says the same.
        FAIT(clique(menu(), "Option6"));
        QVERIFY(texteDe("frmAide").contains(QStringLiteral("« velmira1.dir » est absente")));
        QVERIFY(texteDe("frmAide").contains(ceQueDoitContenirLeJeu()));
        fenetre(QStringLiteral("frmAide"))->close();

        // Told at start and gone on with, the faults are not told again,
        // box upon box, at the first reading.
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "20", "33", "41"}));
        // Pictures are decoded apart from the reading. Without this wait and the round of events
        // after it, the absence of a warning would prove nothing.
        Picture::attendsLesDecodages();
        QCoreApplication::processEvents();
        QVERIFY(!fenetreDeType<QMessageBox>("avertissement"));
    }

    // What the check found is remembered for each file as it is: a file
    // rewritten after the deck was checked, even at its old size and dated
    // long ago, is looked at again and its fault told.
    void verdictsRetenus_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QByteArray>("contenu");  // padded to the old file's size
        QTest::addColumn<QString>("defaut");
        // The content ends in ';' before padding, but its first bytes are not a GIF signature.
        QTest::newRow("image") << QStringLiteral("velmira30.gif") << QByteArray("PNG, pas GIF;")
                               << QStringLiteral("l'image «\u00a0velmira30.gif\u00a0» n'est pas une image GIF");
        // The drawing points to another file, which is refused even though a.png does not exist;
        // the card falls back to its GIF, so the fault is one of display and not a missing card.
        QTest::newRow("dessin") << QStringLiteral("velmira07.svg")
                                << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"a.png\" "
                                              "width=\"9\" height=\"9\"/></svg>")
                                << QStringLiteral("le dessin «\u00a0velmira07.svg\u00a0» est refusé (référence "
                                                  "extérieure)\u00a0: la lame est montrée par son image GIF");
    }
    void verdictsRetenus()
    {
        QFETCH(QString, fichier);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, defaut);
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages(toutesLesLames()));
        dossier.ecrisBase(baseDe({{808, "Fin."}}));
        // The 200 spaces leave room for the longer replacement. This drawing is 74 + 200 = 274
        // bytes, the refused one 88, so 186 spaces bring it to the same size; without them the
        // padding length would be negative.
        dossier.ecrisFichier(QStringLiteral("velmira07.svg"),
                             "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" height=\"9\"/></svg>" +
                                 QByteArray(200, ' '));
        // Files just written may be written again within the clock's grain:
        // only older ones are remembered.
        const auto date = [](const QString& nom, int secondes) {
            QFile f(nom);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondes), QFileDevice::FileModificationTime));
        };
        // Dated an hour back, the files are old enough for their verdicts to be kept.
        for (const QString& nom : dossier.fichiers())
            date(nom, 3600);
        // This first check must find nothing, and it is also what fills the verdicts file read
        // next.
        QCOMPARE(defautsDuJeu(dossier.chemin()), QStringList());
        QFile verdicts(fichierDesVerdicts());
        QVERIFY(verdicts.open(QIODevice::ReadOnly));
        // 57 pictures and one drawing make 58 lines at the least; the bound leaves room for
        // others.
        QVERIFY(verdicts.readAll().count('\n') >= 58);

        // The size is taken before the file is rewritten, as it sets the padding.
        const qint64 taille = QFileInfo(fichier).size();
        dossier.ecrisFichier(fichier, contenu + QByteArray(taille - contenu.size(), ' '));
        // Fifty minutes back instead of an hour: too old for the file to be looked at again merely
        // for being fresh, so the change itself has to be noticed.
        date(fichier, 3000);
        QCOMPARE(QFileInfo(fichier).size(), taille);
        FAIT(demarreLeProgramme());
        ReponseModale message;
        message.repondra(QStringLiteral("Continuer"));
        verifieLeJeu(menu());
        // The fault must come through the start-up message, after a check that had found the same
        // file sound.
        QVERIFY2(message.texte.contains(defaut), qPrintable(message.texte));
    }

    // Faults of one kind on neighbouring cards are told as a range, single ones alone, and a deck
    // put right is found sound by the same process.
    void controleDesFauxEtDesIllisibles()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages(toutesLesLames()));
        // A record takes 87 bytes, so 86 fall one short of a single whole one.
        dossier.ecrisBase(QByteArray(86, 'x'));
        // These end with ';', the byte that closes a GIF, so only their beginning gives them away.
        for (const char* nom : {"velmira10.gif", "velmira11.gif", "velmira12.gif"})
            dossier.ecrisFichier(QLatin1String(nom), "PNG, pas GIF;");
        // Sound at both ends, broken within.
        const QByteArray entiere = dossier.lisFichier(QStringLiteral("velmira30.gif"));
        // Half the file plus the closing ';' passes a look at the signature and the last byte.
        // Only decoding shows that the middle is missing, which is why the words are "endommagée"
        // here and "tronquée" for a plain cut.
        dossier.ecrisFichier(QStringLiteral("velmira30.gif"), entiere.left(entiere.size() / 2) + ';');
        for (const char* nom : {"velmira20.gif", "velmira21.gif"})
            dossier.ecrisFichier(QLatin1String(nom), gifBombe());
        // The picture makes way for a folder of the same name: the entry exists, so it is not
        // absent, but it cannot be read as a file.
        QFile::remove(QStringLiteral("velmira57.gif"));
        QVERIFY(QDir().mkdir(QStringLiteral("velmira57.gif")));
        QCOMPARE(
            defautsDuJeu(dossier.chemin()),
            (QStringList{QStringLiteral("la base de textes « velmira1.dir » ne contient aucun enregistrement complet"),
                         QStringLiteral("les images « velmira10.gif » à « velmira12.gif » ne sont pas des images GIF"),
                         QStringLiteral("les images « velmira20.gif » à « velmira21.gif » sont anormalement lourdes "
                                        "à décoder"),
                         QStringLiteral("l'image « velmira30.gif » est endommagée"),
                         QStringLiteral("l'image « velmira57.gif » est illisible")}));
        dossier.ecrisBase(baseDe({{808, "Fin."}}));
        QFile::remove(QStringLiteral("velmira57.gif"));
        // The folder has to go before a picture can be written under its name.
        QDir().rmdir(QStringLiteral("velmira57.gif"));
        FAIT(dossier.ecrisImages({10, 11, 12, 20, 21, 30, 57}));
        // The same names are checked a second time, so a fault found earlier must not stick to a
        // file that has been replaced.
        QCOMPARE(defautsDuJeu(dossier.chemin()), QStringList());
    }

    // A damaged database is named by the check of the folder in plain
    // words: how many records, which cards' texts (those that could lie
    // where the damage is), and what to do.
    void baseAbimee_data()
    {
        QTest::addColumn<int>("abime");         // the record whose line number is overwritten; -1 for none
        QTest::addColumn<QByteArray>("suite");  // bytes added at the end
        QTest::addColumn<QString>("verdict");
        // %1 takes the count of cards and %2 their list; both rows with damage expect one bad
        // record out of 4.
        const QString verdict = QStringLiteral(
            "la base de textes «\u00a0velmira1.dir\u00a0» est abîmée\u00a0: 1 de ses 4 enregistrements est "
            "illisible\u00a0; les textes de %1 sur 57 en souffrent (%2)\u00a0; ces textes manqueront ou seront "
            "coupés. Remettez dans le dossier une copie saine du fichier, ou choisissez le jeu de l'Oracle\u00a0; "
            "«\u00a0velmira-db verifie\u00a0» en donne le détail");
        QTest::newRow("sound") << -1 << QByteArray() << QString();
        QTest::newRow("a card's line") << 2 << QByteArray()
                                       << verdict.arg("8 lames", "lames 05, 06, 07, 08, 09, 10, 11 et 12");
        // Four bytes are too few for a record of 87. The damage is at the end, so only card 12,
        // the last in the database, is named. The length is given because the bytes include zeros,
        // where a plain C string would stop.
        QTest::newRow("last record cut") << -1 << QByteArray("\x07\x04\x00\x00", 4) << verdict.arg("1 lame", "lame 12");
    }
    void baseAbimee()
    {
        QFETCH(int, abime);
        QFETCH(QByteArray, suite);
        QFETCH(QString, verdict);
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages(toutesLesLames()));
        QByteArray base = baseDe({{808, "Fin."}, {1050, "Cinq."}, {1070, "Sept."}, {1120, "Douze."}});
        // A record's line number takes four bytes, starting at its fifth. For record 2 that is 2 *
        // 87 + 4 = 178, so bytes 178 to 181 are overwritten and the text after them is left whole.
        if (abime >= 0)
            base.replace(abime * 87 + 4, 4, QByteArray(4, '\xff'));
        FAIT(dossier.ecrisBase(base + suite));
        QCOMPARE(defautsDuJeu(dossier.chemin()), verdict.isEmpty() ? QStringList() : QStringList{verdict});
    }

    // Whatever stands under the name of a file read at start (a FIFO nobody
    // writes to, a link to an endless device, a file far too large, a
    // folder), it is read without blocking and within a bound, and the
    // check says what cannot serve.
    void fichiersIntenables_data()
    {
        // `genre` says what takes the place of the file: "tube" a FIFO, "zero" a link to
        // /dev/zero, "dossier" a folder, "enorme" a file past the bound.
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("defaut");
        // A names list is optional, so the message gives the reason in %1 and then what follows
        // from it: the cards go without names.
        const QString liste = QStringLiteral("la liste des noms « figures.txt » ne peut pas servir (%1) ; les lames "
                                             "vont sans leurs noms");
        const QString special =
            QStringLiteral("un fichier spécial (un tube, un périphérique), pas un fichier ordinaire");
        QTest::newRow("names list, FIFO") << "figures.txt"
                                          << "tube" << liste.arg(special);
        QTest::newRow("names list, /dev/zero") << "figures.txt"
                                               << "zero" << liste.arg(special);
        QTest::newRow("names list, past 64 KB") << "figures.txt"
                                                << "enorme" << liste.arg("bien trop grande, plus de 64 Ko");
        QTest::newRow("names list, folder") << "figures.txt"
                                            << "dossier" << liste.arg("un dossier, pas un fichier");
        // For the database and the pictures, the three kinds that are not ordinary files share one
        // wording; only the names list tells them apart.
        const QString base = QStringLiteral("la base de textes « velmira1.dir » est illisible");
        QTest::newRow("database, FIFO") << "velmira1.dir"
                                        << "tube" << base;
        QTest::newRow("database, /dev/zero") << "velmira1.dir"
                                             << "zero" << base;
        QTest::newRow("database, folder") << "velmira1.dir"
                                          << "dossier" << base;
        const QString image = QStringLiteral("l'image « velmira01.gif » est illisible");
        QTest::newRow("picture, FIFO") << "velmira01.gif"
                                       << "tube" << image;
        QTest::newRow("picture, /dev/zero") << "velmira01.gif"
                                            << "zero" << image;
        QTest::newRow("picture, folder") << "velmira01.gif"
                                         << "dossier" << image;
        // An oversized picture is an ordinary file and can be opened, so it is called too heavy
        // and not unreadable.
        QTest::newRow("picture, 17 MB") << "velmira01.gif"
                                        << "enorme"
                                        << "l'image « velmira01.gif » est anormalement lourde à décoder";
    }
    void fichiersIntenables()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, genre);
        QFETCH(QString, defaut);
        DossierDeTest dossier;
        dossier.ecrisBase(baseDe({{808, "Fin."}}));
        // The deck is made whole first and one file then replaced, so the check must give one
        // fault and no other.
        FAIT(dossier.ecrisImages(toutesLesLames()));
        // mkfifo(), link() and mkdir() all fail on a name already taken. The result is not tested,
        // as there may be no names list to remove.
        QFile::remove(fichier);
        // Opening a FIFO for reading in the ordinary way waits for a writer, and /dev/zero has no
        // end, so a careless read would show as a test that hangs. The oversized list opens with a
        // good line for card 07 before its blank ones, to show that nothing of it is kept.
        if (genre == "tube")
            QCOMPARE(::mkfifo(QFile::encodeName(fichier).constData(), 0600), 0);
        else if (genre == "zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), fichier));
        else if (genre == "dossier")
            QVERIFY(QDir().mkdir(fichier));
        else if (fichier == QLatin1String("figures.txt"))
            dossier.ecrisFichier(fichier, "07\tLa Clé\n" + QByteArray(plusGrandeListe, '\n'));
        else
            dossier.ecrisFichier(fichier, "GIF89a" + QByteArray(17 * 1024 * 1024, '\0'));
        QCOMPARE(defautsDuJeu(dossier.chemin()), QStringList{defaut});
        // A fault does not keep the deck from being used.
        QVERIFY(changeDeJeu(dossier.chemin()));
        // The plain number is expected in each row, even where the list began with a valid name
        // for card 07.
        QCOMPARE(nomDeLame(QStringLiteral("07")), QStringLiteral("lame 07"));
    }

    // A names list whose text would garble a name, on screen or in a file
    // saved, is refused whole, naming its line; a byte order mark and
    // Windows line ends are only a way of writing a sound one.
    void listeDesNoms_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("defaut");
        // The mark, the comment line and the CR before each LF must all be dropped; a CR left over
        // would end up in the names.
        QTest::newRow("sound, with a byte order mark and CR LF")
            << QByteArray("\xEF\xBB\xBF# noms\r\n") + nomsDesLames(toutesLesLames(), "\r\n") << QString();
        // C3 opens a two-byte sequence, and the line feed after it cannot be its second byte.
        QTest::newRow("cut inside a UTF-8 sequence")
            << QByteArray("07\tLa Cl\xC3\n") << "ligne 1 : le texte n'est pas en UTF-8";
        QTest::newRow("Latin-1") << QByteArray("# noms\n07\tLa Cl\xE9\n") << "ligne 2 : le texte n'est pas en UTF-8";
        QTest::newRow("an escape sequence") << QByteArray("07\tLa \x1B[31mClé\n")
                                            << "ligne 1 : le caractère de commande U+001B n'a pas sa place dans un nom";
        // A CR is accepted only as part of the line end; here it stands in the middle of the name.
        QTest::newRow("a carriage return inside")
            << QByteArray("07\tLa\rClé\n") << "ligne 1 : le caractère de commande U+000D n'a pas sa place dans un nom";
        // The length is given because a QByteArray made from a plain C string would stop at the
        // NUL, and the list would then hold no forbidden character.
        QTest::newRow("a NUL") << QByteArray("07\tLa\0Clé\n", 12)
                               << "ligne 1 : le caractère de commande U+0000 n'a pas sa place dans un nom";
        // E2 80 AE is U+202E in UTF-8. The literal is cut in two after \xAE because the C of "Clé"
        // is a hexadecimal digit and would be taken into the escape.
        QTest::newRow("a direction override")
            << QByteArray("07\tLa \xE2\x80\xAE"
                          "Clé\n")
            << "ligne 1 : le caractère de commande U+202E n'a pas sa place dans un nom";
    }
    void listeDesNoms()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, defaut);
        DossierDeTest dossier;
        dossier.ecrisBase(baseDe({{808, "Fin."}}));
        FAIT(dossier.ecrisImages(toutesLesLames()));
        dossier.ecrisFichier(fichierDesFigures, contenu);
        // The reader is asked directly for the exact wording, then the deck is used and checked to
        // see what comes of it.
        QCOMPARE(lisListeDesFigures(dossier.chemin()).defaut, defaut);
        QVERIFY(changeDeJeu(dossier.chemin()));
        // An accepted name is shown with its number after it; a refused list leaves the number
        // alone.
        QCOMPARE(nomDeLame(QStringLiteral("07")), defaut.isEmpty() ? QStringLiteral("Figure 07 (07)") : "lame 07");
        // The rest of the deck is whole, so a refused list accounts for the single fault.
        QCOMPARE(defautsDuJeu(dossier.chemin()).size(), defaut.isEmpty() ? 0 : 1);
    }

    // A names list that leaves cards without a name is told at start in the
    // words of « velmira-db verifie »; the cards it names go by their names.
    void listeIncomplete_data()
    {
        QTest::addColumn<QList<int>>("nommees");
        QTest::addColumn<QString>("sansNom");
        const QList<int> toutes = toutesLesLames();
        // mid(0, 30) keeps cards 1 to 30, so the gap is one run up to 57.
        QTest::newRow("thirty names") << toutes.mid(0, 30) << "les lames 31 à 57 n'ont pas de nom";
        QList<int> trouees = toutes;
        // The holes are a single card, a run of three and a pair. The run shrinks to "10 à 12",
        // while the pair stays "20 et 21": a range needs at least three cards here, unlike the
        // ranges of pictures, where two are enough.
        for (int carte : {3, 10, 11, 12, 20, 21})
            trouees.removeOne(carte);
        QTest::newRow("gaps") << trouees << "les lames 03, 10 à 12, 20 et 21 n'ont pas de nom";
        // One card alone takes the singular, in the noun and in the verb.
        QTest::newRow("the last one missing") << toutes.mid(0, 56) << "la lame 57 n'a pas de nom";
    }
    void listeIncomplete()
    {
        QFETCH(QList<int>, nommees);
        QFETCH(QString, sansNom);
        DossierDeTest dossier;
        dossier.ecrisBase(baseDe({{808, "Fin."}}));
        FAIT(dossier.ecrisImages(toutesLesLames()));
        dossier.ecrisFichier(fichierDesFigures, nomsDesLames(nommees, "\n"));
        QProcess verifie;
        // The tool runs as a separate process on the same folder, so its words and the program's
        // are compared on the same list.
        verifie.start(QStringLiteral(VELMIRA_DB_TOOL), {QStringLiteral("verifie"), dossier.chemin()});
        QVERIFY(verifie.waitForFinished(60000));
        // Split into lines so that contains() asks for a whole line; a longer line with these
        // words in it would not do.
        const QStringList dit = QString::fromUtf8(verifie.readAllStandardOutput()).split(u'\n');
        QVERIFY2(dit.contains(QStringLiteral("figures.txt\u00a0: ") + sansNom), qPrintable(dit.join(u'\n')));

        FAIT(demarreLeProgramme());
        QVERIFY(changeDeJeu(dossier.chemin()));
        ReponseModale message;
        message.repondra(QStringLiteral("Continuer"));
        verifieLeJeu(menu());
        // The start-up message wraps the tool's phrase in its own sentence, so `sansNom` must
        // appear unchanged in both.
        const QString ligne = QStringLiteral("la liste des noms «\u00a0figures.txt\u00a0» est incomplète (%1)\u00a0; "
                                             "une lame sans nom est appelée par son numéro")
                                  .arg(sansNom);
        QVERIFY2(message.texte.contains(ligne), qPrintable(message.texte));
        // Card 07 is named in all three rows, so an incomplete list is still used, unlike a
        // garbled one.
        QCOMPARE(nomDeLame(QStringLiteral("07")), QStringLiteral("Figure 07 (07)"));
        // Card 57 has a name only in the row with gaps; elsewhere it goes by its number.
        QCOMPARE(nomDeLame(QStringLiteral("57")), nommees.contains(57) ? "Figure 57 (57)" : "lame 57");
    }

    // A folder chosen from the menu is where the next texts and pictures come
    // from, and where the next start begins.
    void choisirUnDossier()
    {
        // Order matters: the folder made last is the one the program starts in, so `autre` comes
        // before `premier`.
        DossierDeTest autre;
        autre.ecrisBase(baseDe({{0, "Introduction de l'autre jeu."}}));
        FAIT(autre.ecrisImages(toutesLesLames()));
        DossierDeTest premier;
        premier.ecrisBase(baseDe({{0, "Introduction du premier jeu."}}));
        FAIT(premier.ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
        QVERIFY(menu()->toolTip().contains(premier.chemin()));

        // trigger() blocks in the file dialog, so the answer has to be queued beforehand, as for a
        // message box.
        QTimer::singleShot(0, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogue);
            dialogue->setDirectory(autre.chemin());
            // QFileDialog::accept() is protected; being a slot, it can still be called by name.
            QMetaObject::invokeMethod(dialogue, "accept");
        });
        auto* action = menu()->findChild<QAction*>(QStringLiteral("choisirDossier"));
        QVERIFY(action && menu()->actions().contains(action));
        // With this policy Qt builds the context menu from the widget's own actions, so being in
        // actions() is what puts the entry there.
        QCOMPARE(menu()->contextMenuPolicy(), Qt::ActionsContextMenu);
        action->trigger();

        QCOMPARE(QDir::currentPath(), autre.chemin());
        QVERIFY(menu()->toolTip().contains(autre.chemin()));
        QCOMPARE(dossierMemorise(), autre.chemin());
        FAIT(clique(menu(), "Option5"));
        QVERIFY(texteDe("frmAide").contains(QStringLiteral("Introduction de l'autre jeu.")));
        FAIT(ouvreLecture(tirageEnTriangle, {"1", "2", "3", "4"}));
        QVERIFY(texteDe("frmTriangle").startsWith(QStringLiteral("VOICI")));
        // Pictures are looked up by relative name, so moving the current folder is enough to
        // change where they come from.
        QCOMPARE(QDir::current().absoluteFilePath(QStringLiteral("velmira01.gif")),
                 QDir(autre.chemin()).filePath(QStringLiteral("velmira01.gif")));
    }

    // A settings file that cannot be read safely (a FIFO nobody writes to, a
    // device, a folder, a file of gigabytes) is left alone rather than read,
    // which would never end or take seconds: the folder chosen is kept for
    // the run, in settings of its own. So is Qt's own settings file, which
    // its file dialogs read.
    void reglagesIntenables_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("a FIFO") << "tube";
        QTest::newRow("a link to /dev/zero") << "zero";
        QTest::newRow("a folder") << "dossier";
        QTest::newRow("2 GB") << "enorme";
    }
    void reglagesIntenables()
    {
        QFETCH(QString, genre);
        const QDir configuration(qEnvironmentVariable("XDG_CONFIG_HOME"));
        const QString chemin = configuration.filePath(QStringLiteral("velmira/velmira.conf"));
        // Checked first: if the settings lived elsewhere, the obstacles placed below would be in
        // nobody's way.
        QCOMPARE(reglages().fileName(), chemin);
        QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
        QFile::remove(chemin);
        // The destructor clears the obstacle however the test ends, a failed check included, and
        // so before cleanup() opens the settings again. remove() takes a file, a FIFO or the link
        // itself; a folder makes it fail, and removeRecursively() follows.
        const struct Retire {
            QString chemin;
            ~Retire() { QFile::remove(chemin) || QDir(chemin).removeRecursively(); }
        } retire{chemin}, retireQt{configuration.filePath(QStringLiteral("QtProject.conf"))};
        // The same obstacle goes under both names, the program's settings and Qt's own.
        for (const QString& fichier : {chemin, retireQt.chemin}) {
            const QByteArray nom = QFile::encodeName(fichier);
            QFile::remove(fichier);
            // The large file is made with resize(), which sets its length without writing its
            // bytes. The qint64 is needed: 2 << 30 is 2147483648, one more than a 32-bit int
            // holds.
            if (genre == "tube")
                QCOMPARE(::mkfifo(nom.constData(), 0600), 0);
            else if (genre == "zero")
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), fichier));
            else if (genre == "dossier")
                QVERIFY(QDir().mkdir(fichier));
            else if (QFile enorme(fichier); enorme.open(QIODevice::WriteOnly))
                QVERIFY(enorme.resize(qint64(2) << 30));
        }
        DossierDeTest jeu;
        FAIT(jeu.ecrisBase(baseDe({{808, "Fin."}})));
        // Changing decks writes the settings, so this is where a program that opened the obstacle
        // would hang.
        QVERIFY(changeDeJeu(jeu.chemin()));
        QCOMPARE(dossierMemorise(), jeu.chemin());
        // The choice is remembered although the usual file is out of use, so the settings must now
        // be kept under another name.
        QVERIFY(reglages().fileName() != chemin);
        // Qt's settings must have moved out of the configuration folder as well, or opening a file
        // dialog would read the obstacle.
        QVERIFY(
            !QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().startsWith(configuration.path()));
        const QFileInfo apres(chemin);
        // The obstacle is still in place, and the large file has kept its size: it was neither
        // replaced nor rewritten.
        QVERIFY(apres.exists() && (genre != "enorme" || apres.size() == qint64(2) << 30));
    }

    // A folder that cannot be entered is refused, with a word, and the deck
    // stays where it was.
    void dossierFerme()
    {
        DossierDeTest ferme;
        // Read and write without the execute right: on Unix a folder needs that right to be
        // entered.
        const DroitsProvisoires fermeture(ferme.chemin(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(fermeture.faits());
        // Made after the closed folder, so that the program starts in this one.
        DossierDeTest premier;
        premier.ecrisBase(baseDe({{808, "Fin."}}));
        FAIT(demarreLeProgramme());
        ReponseModale message;
        QTimer::singleShot(0, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogue);
            dialogue->setDirectory(ferme.chemin());
            // Queued from within the first answer: the file dialog has to be accepted before the
            // refusal is shown, and the box's event loop then runs this second timer.
            message.repondra(QStringLiteral("OK"));
            QMetaObject::invokeMethod(dialogue, "accept");
        });
        {
            // The block keeps `sansPasseDroit` alive for the choice alone, which is the step that
            // depends on the folder's rights.
            SansPasseDroit sansPasseDroit;
            menu()->findChild<QAction*>(QStringLiteral("choisirDossier"))->trigger();
        }
        QVERIFY2(message.texte.contains(QStringLiteral("« %1 » ne peut pas être ouvert").arg(ferme.chemin())),
                 qPrintable(message.texte));
        QCOMPARE(QDir::currentPath(), premier.chemin());
        // A refused folder must not be remembered either, or the next start would try it again.
        QCOMPARE(dossierMemorise(), QString());
    }

    // From the message, the demo deck.
    void leJeuDeDemonstration()
    {
        DossierDeTest vide;
        FAIT(demarreLeProgramme());
        ReponseModale message;
        message.repondra(QStringLiteral("Utiliser le jeu de l'Oracle"));
        verifieLeJeu(menu());
        // With all 57 pictures missing, the check gives one range instead of 57 lines.
        QVERIFY(message.texte.contains(QStringLiteral("« velmira01.gif » à « velmira57.gif » sont absentes")));
        // The current path comes back with its links resolved, so the expected one is resolved
        // too.
        QCOMPARE(QDir::currentPath(), QDir(VELMIRA_DEMO_DIR).canonicalPath());
        QCOMPARE(defautsDuJeu(QDir::currentPath()), QStringList());
    }

    // The program's own deck, from the menu's context menu: offered while
    // another deck is in use.
    void leJeuDeLOracleDuMenu()
    {
        DossierDeTest vide;
        FAIT(demarreLeProgramme());
        // Found by its visible text, the same as that of the button in the start-up message.
        QAction* action = nullptr;
        for (QAction* a : menu()->actions())
            if (a->text() == QStringLiteral("Utiliser le jeu de l'Oracle"))
                action = a;
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(QDir::currentPath(), QDir(VELMIRA_DEMO_DIR).canonicalPath());
        QCOMPARE(dossierMemorise(), QDir::currentPath());
        QVERIFY(menu()->toolTip().contains(QDir::toNativeSeparators(QDir::currentPath())));
        // Once this deck is in use there is nothing left to switch to, so the entry is greyed out.
        QVERIFY(!action->isEnabled());
    }

    // Code 0 goes with text on standard output, code 2 with a message on standard error. `sortie`
    // and `erreur` are pieces to be found, not the whole text.
    void ligneDeCommande_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << "Usage : velmira [--choisir-dossier] [DOSSIER]\nL'Oracle de la Velmira"
                                << "";
        // Help wins over a folder, even one given before it.
        QTest::newRow("-h, with a folder") << QStringList{"/", "-h"} << 0 << "Options :\n"
                                           << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "L'Oracle de la Velmira V.1.0a\n"
                                   << "";
        QTest::newRow("an unknown option") << QStringList{"--bof"} << 2 << ""
                                           << "velmira : option inconnue « --bof »\nUsage : velmira";
        QTest::newRow("no such folder") << QStringList{"/pas/de/dossier"} << 2 << ""
                                        << "velmira : « /pas/de/dossier » n'existe pas";
        QTest::newRow("two folders") << QStringList{"/", "/tmp"} << 2 << ""
                                     << "velmira : un seul dossier à la fois";
    }
    // Each refusal says what is wrong with the name given.
    void dossierRefuse_data()
    {
        // The arguments are raw bytes here, since a folder name on Unix need not be valid UTF-8
        // and a QString could not carry such a name unchanged.
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QString>("message");
        const QByteArray long5000 = "/" + QByteArray(5000, 'a');
        // After "--" the name is no longer read as an option, so the complaint is about a folder
        // that does not exist.
        QTest::newRow("after --, a name that looks like an option")
            << QByteArrayList{"--", "--bof"} << "velmira : « --bof » n'existe pas\n";
        QTest::newRow("a file") << QByteArrayList{VELMIRA_DEMO_DIR "/velmira1.dir"}
                                << "velmira : « " VELMIRA_DEMO_DIR "/velmira1.dir » n'est pas un dossier\n";
        // Each lone E9 byte is invalid in UTF-8 and shows as U+FFFD, while the "t" between them is
        // kept.
        QTest::newRow("a name the system's encoding cannot spell")
            << QByteArrayList{"/tmp/jeu-\xe9t\xe9"}
            << "velmira : le nom « /tmp/jeu-\uFFFDt\uFFFD » n'est pas écrit dans l'encodage du système (UTF-8) ; "
               "donnez à ce dossier un nom en UTF-8\n";
        // The path is "/" and 5000 letters, 5001 bytes against the 4095 allowed. The message shows
        // its first 100 characters, "/" and 99 letters, then an ellipsis.
        QTest::newRow("a path longer than the system takes")
            << QByteArrayList{long5000}
            << "velmira : le chemin « /" + QString(99, u'a') +
                   "… » est trop long (5001 octets ; le système en admet "
                   "4095)\n";
        // The parent is a file, so the message says why the path cannot exist instead of only that
        // it does not.
        QTest::newRow("below a file") << QByteArrayList{VELMIRA_DEMO_DIR "/velmira1.dir/jeu"}
                                      << "velmira : « " VELMIRA_DEMO_DIR
                                         "/velmira1.dir/jeu » n'existe pas : une partie du chemin n'est pas un "
                                         "dossier\n";
    }
    void dossierRefuse()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QString, message);
        // The parser is called directly, without starting the program, so the whole message can be
        // compared.
        const LigneDeCommande ligne = litLigneDeCommande(arguments);
        QCOMPARE(ligne.demande, LigneDeCommande::Erreur);
        QCOMPARE(ligne.message, message + QStringLiteral("Usage : velmira [--choisir-dossier] [DOSSIER]\n"));
        // After "--", a folder is a folder whatever its name.
        const QByteArrayList apresDeuxTirets{"--", VELMIRA_DEMO_DIR};
        QCOMPARE(litLigneDeCommande(apresDeuxTirets).dossier, QStringLiteral(VELMIRA_DEMO_DIR));
    }

    void ligneDeCommande()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QProcess velmira;
        // Help and version need no display at all.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        // Rows that end in code 0 lose the Qt platform as well as DISPLAY, so help and version
        // must be answered before any window system is asked for. The refusals keep the platform
        // setting.
        if (code == 0)
            environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environnement.remove(QStringLiteral("DISPLAY"));
        velmira.setProcessEnvironment(environnement);
        velmira.start(QStringLiteral(VELMIRA_EXECUTABLE), arguments);
        QVERIFY(velmira.waitForFinished(20000));
        // Checked before the code, which means nothing after a crash.
        QCOMPARE(velmira.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmira.exitCode(), code);
        const QString dit = QString::fromUtf8(velmira.readAllStandardOutput());
        const QString erreurDite = QString::fromUtf8(velmira.readAllStandardError());
        // An empty `sortie` demands that nothing was printed.
        QVERIFY2(sortie.isEmpty() ? dit.isEmpty() : dit.contains(sortie), qPrintable(dit));
        // An empty `erreur` demands nothing, so a stray warning on standard error does not fail
        // the help and version rows.
        QVERIFY2(erreur.isEmpty() || erreurDite.contains(erreur), qPrintable(erreurDite));
    }
};

// Supplies main() with the application object the windows need and runs the slots. The .moc file
// is included after it because the class with Q_OBJECT is defined in a source file, not in a
// header.
QTEST_MAIN(TestDossier)
#include "tst_dossier.moc"
