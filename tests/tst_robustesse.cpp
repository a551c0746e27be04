// Bad input of every kind, through the real windows: damaged pictures and
// databases, files standing under the report names, a working folder that
// disappears, and every way of closing every window.

#include "app/controleJeu.h"
#include "app/mainVelmira.h"
#include "browser/frmCarte.h"
#include "browser/frmDefil.h"
#include "deck/jeu.h"
#include "spreads/FenetreTirage.h"
#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "tools/gifWriter.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/decodeCarte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace {

// Heading the viewer puts before the help text. Expected values prepend it to the database's
// lines, and when key 2 yields nothing the box holds this heading alone.
const QString titreAide = QStringLiteral("\r\nAides pour l'Oracle de la Velmira.\r\n\r\n");

// Looks the window up by object name, then the box inside it. The result is null when the window
// is not open or holds no box of that name, which is why bases() tests the pointer before asking
// whether the box is visible.
TextBox* boite(const char* nomFenetre, const char* nomBoite = "Text1")
{
    QWidget* f = fenetre(QLatin1String(nomFenetre));
    return f ? f->findChild<TextBox*>(QLatin1String(nomBoite)) : nullptr;
}

// An empty result means that no warning is on screen: one that is missing and one that exists but
// is hidden read the same. Comparing with QString() therefore asserts that the user is being told
// nothing.
QString message()
{
    QWidget* m = fenetre(QStringLiteral("avertissement"));
    return m && m->isVisible() ? m->property("text").toString() : QString();
}

// Counts the warnings among the top-level windows, hidden ones included, so that a second message
// shows up here although message() looks at a single window.
int nombreDeMessages()
{
    int n = 0;
    for (QWidget* f : QApplication::topLevelWidgets())
        n += f->objectName() == QLatin1String("avertissement");
    return n;
}

// These dimensions, 201 x 349, are also the ones behind the clear-code count in
// carteExaminee_data.
QImage imageSaine()
{
    QImage image(201, 349, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Takes the image by value and paints over the copy, so only its dimensions matter: a caller may
// pass a QImage whose pixels were never set. The bytes are read into memory before the temporary
// folder goes away with the file.
QByteArray gifDe(QImage image)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("carte.gif");
    image.fill(Qt::darkGreen);
    ecritGif(image, nom);
    QFile f(nom);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray gifValide()
{
    return gifDe(imageSaine());
}

// A GIF that declares a 65535 x 65535 picture in a few dozen bytes.
QByteArray gifEnorme()
{
    QByteArray octets("GIF89a");
    octets += QByteArray::fromHex("ffffffff"
                                  "00"
                                  "00"
                                  "00");  // screen 65535 x 65535, no colour table
    // GIF stores sizes as 16-bit little-endian numbers, so ffff is 65535 in each direction, for
    // the frame as for the screen above.
    octets += QByteArray::fromHex("2c"
                                  "00000000"
                                  "ffffffff"
                                  "00");  // image 65535 x 65535
    octets += QByteArray::fromHex("02"
                                  "02"
                                  "4c01"
                                  "00"
                                  "3b");  // a scrap of LZW data, trailer
    return octets;
}

// 35 bytes that declare 8 x 8 and decode to 65280 x 8 (found by fuzzing).
QByteArray gifTrompeur()
{
    return QByteArray::fromHex("47494638f00000ff000000000021f90400000000002c0000000008000800000207848f");
}

// Thirteen entries, cards 1 to 13, typed as the reading of the Velmira spread. The tests that use
// the list write the pictures of the same thirteen cards, so that no missing picture adds a
// message of its own.
const QStringList douze = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};

}  // namespace

// Each test works in a folder of its own, with a small sound database. It puts the damage in
// place, starts the program, clicks through the real windows, then compares the text in the boxes,
// the warning shown and the files left on disk. Relative file names resolve in that folder.
// Functions ending in _data supply the rows for the test of the same name, and the folder must be
// prepared before demarreLeProgramme where the damage is meant to be there from the start.
class TestRobustesse : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    // Qt Test calls this before each test and again before each data row, so damage done by one
    // row never reaches the next.
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        // Six one-line texts, keys in ascending order. Key 0 is the introduction, 2 the help and
        // 1010 the general meaning of card 1. No picture is written here: a test that needs some
        // adds them itself.
        FAIT(dossier->ecrisBase(baseDe(
            {{0, "Bienvenue."}, {2, "Aide."}, {801, "Gauche :"}, {808, "Fin."}, {809, "Analyse."}, {1010, "Un."}})));
    }
    void cleanup()
    {
        // The folder is released last, so that remetAZero still runs with it in place.
        remetAZero();
        dossier.reset();
    }

    // What a card file promises is told from its codes, before the decoder
    // would spend its time on them.
    void carteExaminee_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<EtatCarte>("etat");
        const QByteArray saine = gifValide();
        QTest::newRow("a sound card") << saine << EtatCarte::Saine;
        // Bytes after the GIF trailer do not count against a card: the verdict rests on what comes
        // before them.
        QTest::newRow("a sound card with bytes after its end") << saine + "junk" << EtatCarte::Saine;
        QTest::newRow("cut inside its picture's codes") << saine.left(saine.size() / 2) << EtatCarte::Abimee;
        // Eight bytes hold the six of the signature and two of the seven that describe the screen,
        // so the cut falls before any size is complete.
        QTest::newRow("cut inside its header") << saine.left(8) << EtatCarte::Abimee;
        // The six-byte signature, a seven-byte screen description of 1 x 1 and the trailer make 14
        // bytes. The length is passed because the literal holds NULs, which would otherwise end
        // the array early.
        QTest::newRow("no picture before its end") << QByteArray("GIF89a\1\0\1\0\0\0\0;", 14) << EtatCarte::Abimee;
        // The frame declared is a modest 8 x 8, so the expected verdict is damage, not excess
        // size.
        QTest::newRow("GIF8 and anything") << gifTrompeur() << EtatCarte::Abimee;
        QTest::newRow("a frame of 65535 x 65535") << gifEnorme() << EtatCarte::Demesuree;
        QTest::newRow("8 million pixels in 6 kB") << gifBombe() << EtatCarte::Demesuree;
        QTest::newRow("330 million pixels in 121 kB") << gifBombe(80000) << EtatCarte::Demesuree;
        // Clear codes produce no pixels, so a bound on pixels alone would let this file through.
        // The codes themselves have to be counted.
        QTest::newRow("3 million clear codes in 1 MB, no pixel") << gifDEffacements(3000000) << EtatCarte::Demesuree;
        // A frame of 201 x 349 has 70149 pixels. Twice that is 140298, and 4097 more gives 144395
        // codes. The row holds the bound from above: loosening it beyond this count makes the test
        // fail.
        QTest::newRow("clear codes just past what its frame allows")
            << gifDEffacements(2 * 201 * 349 + 4097) << EtatCarte::Demesuree;
    }
    void carteExaminee()
    {
        QFETCH(QByteArray, octets);
        QFETCH(EtatCarte, etat);
        // The verdict is checked on the bytes alone, then the same bytes go through a file and the
        // decoder. Both kinds of refusal, Abimee and Demesuree, must give a null image, and a
        // sound card must not, so the two functions cannot drift apart.
        QCOMPARE(examineCarte(octets), etat);
        FAIT(dossier->ecrisFichier(QStringLiteral("velmira01.gif"), octets));
        QCOMPARE(decodeCarte(QStringLiteral("velmira01.gif"), {}).isNull(), etat != EtatCarte::Saine);
    }
    // The counterweight to the refusals above: bounds made too strict would reject cards of the
    // supplied deck, and this test would show it. Numbers are padded to two digits, so card 7 is
    // velmira07.gif.
    void cartesDuJeuFourni()
    {
        for (int carte = 1; carte <= nombreDeLames; ++carte) {
            QFile f(QStringLiteral(VELMIRA_DEMO_DIR "/velmira%1.gif").arg(carte, 2, 10, QLatin1Char('0')));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(examineCarte(f.readAll()), EtatCarte::Saine);
        }
    }

    // Pictures: the browser opens on card 1, whose file is damaged in turn.
    void images_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("remplacant");
        // images() has no branch for "absente": the file is simply never written.
        QTest::newRow("missing") << "absente" << true;
        QTest::newRow("zero bytes") << "vide" << true;
        QTest::newRow("truncated after its header") << "tronquee" << true;
        QTest::newRow("not a GIF") << "texte" << true;
        QTest::newRow("declares an enormous picture") << "enorme" << true;
        QTest::newRow("a directory in its place") << "dossier" << true;
        QTest::newRow("a pipe in its place, nobody writing") << "tube" << true;
        // Qt could decode this picture, but a card has to be a GIF by its content, whatever its
        // name says.
        QTest::newRow("a PNG under a card's name") << "png" << true;
        // Here the file is well formed and keeps its promises. It is refused for its size alone.
        QTest::newRow("a true GIF of 4096 x 4096") << "geante" << true;
        QTest::newRow("a GIF that decodes far wider than it declares") << "trompeuse" << true;
        QTest::newRow("a card whose codes unpack to 330 million pixels") << "bombe" << true;
        QTest::newRow("a sound picture, for contrast") << "saine" << false;
    }
    void images()
    {
        QFETCH(QString, genre);
        QFETCH(bool, remplacant);
        const QString nom = QStringLiteral("velmira01.gif");
        if (genre == "vide")
            FAIT(dossier->ecrisFichier(nom, {}));
        else if (genre == "tronquee")
            FAIT(dossier->ecrisFichier(nom, gifValide().left(20)));
        else if (genre == "texte")
            FAIT(dossier->ecrisFichier(nom, "Ceci n'est pas une image."));
        else if (genre == "enorme")
            FAIT(dossier->ecrisFichier(nom, gifEnorme()));
        else if (genre == "dossier")
            QVERIFY(QDir(dossier->chemin()).mkdir(nom));
        else if (genre == "tube")
            QCOMPARE(::mkfifo(qPrintable(nom), 0600), 0);
        else if (genre == "png")
            QVERIFY(imageSaine().save(nom, "PNG"));
        else if (genre == "trompeuse")
            FAIT(dossier->ecrisFichier(nom, gifTrompeur()));
        else if (genre == "geante")
            FAIT(dossier->ecrisFichier(nom, gifDe(QImage(4096, 4096, QImage::Format_RGB32))));
        else if (genre == "bombe")
            FAIT(dossier->ecrisFichier(nom, gifBombe(80000)));
        else if (genre == "saine")
            FAIT(dossier->ecrisFichier(nom, gifValide()));
        // Card 2 is always sound, so that paging on from the damaged card 1 can prove that the
        // browser recovers.
        FAIT(dossier->ecrisImages({2}));
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), "Option4"));
        auto* navigateur = qobject_cast<frmDefil*>(fenetre(QStringLiteral("frmDefil")));
        QVERIFY(navigateur);
        // A refused picture must not cost the reader the text: the meaning below comes from the
        // database and is the same in all rows.
        QCOMPARE(navigateur->lame->estRemplacee(), remplacant);
        QCOMPARE(navigateur->sens->text(), QStringLiteral("Sens général de la lame :\r\n\r\nUn. \r\n"));
        if (remplacant) {
            // The message has to name both the file and the folder, since the user needs the two
            // to find what to repair.
            QVERIFY2(message().contains(QStringLiteral("« velmira01.gif » est absente ou illisible")),
                     qPrintable(message()));
            QVERIFY(message().contains(QDir::toNativeSeparators(dossier->chemin())));
        } else {
            QCOMPARE(message(), QString());
        }
        // The browser pages on, and the damaged file is left as it was.
        FAIT(clique(navigateur, "Command1"));
        QCOMPARE(navigateur->lame->fileName(), QStringLiteral("velmira02.gif"));
        QVERIFY(!navigateur->lame->estRemplacee());
        // Checks that a directory under the card's name is still one, and that nothing else has
        // been turned into one.
        QCOMPARE(QFileInfo(nom).isDir(), genre == "dossier");
        // Whatever a picture was, the program still ends at "Fin".
        FAIT(clique(navigateur, "Command2"));
        QVERIFY(termineLeProgramme([&] { FAIT(clique(menu(), "Command1")); }));
    }

    // Databases: the help, read from a database damaged in turn.
    void bases_data()
    {
        // "aide" is the whole text expected in the viewer. "avis" is only the part of the message
        // that follows the file's name.
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("aide");
        QTest::addColumn<QString>("avis");  // the message's words, or empty for none
        const QByteArray aide = enregistrementBrut(2, 1, "Aide.");
        // Without a usable database the help says what is wrong and what the
        // folder must hold; the message comes with the first reading.
        const auto secours = [](const QString& defaut) {
            // The folder does not exist yet when the rows are built, so its place is held by
            // %DOSSIER%, which bases() replaces. The three arguments go to a single arg() call,
            // which fills the markers in one pass, so a percent sign in an inserted text is not
            // taken for another marker.
            return titreAide + QStringLiteral("Ce texte est dans la base de textes de l'Oracle, or la base de textes "
                                              "« velmira1.dir » %1 dans le dossier « %2 ».\r\n\r\n%3\r\n")
                                   .arg(defaut, QStringLiteral("%DOSSIER%"), ceQueDoitContenirLeJeu());
        };
        QTest::newRow("missing") << QByteArray() << "absente" << secours("est absente") << "est introuvable";
        QTest::newRow("a directory in its place")
            << QByteArray() << "dossier" << secours("est illisible") << "ne peut pas être lu";
        QTest::newRow("unreadable") << aide << "illisible" << secours("est illisible") << "ne peut pas être lu";
        QTest::newRow("a pipe in its place, nobody writing")
            << QByteArray() << "tube" << secours("est illisible") << "ne peut pas être lu";
        const QString incomplete = secours("ne contient aucun enregistrement complet");
        QTest::newRow("empty") << QByteArray() << "fichier" << incomplete << "ne contient aucun texte";
        // A record takes 87 bytes, so 86 is the longest file that holds none. It must be treated
        // as the empty file is.
        QTest::newRow("shorter than a record")
            << QByteArray(86, 'x') << "fichier" << incomplete << "ne contient aucun texte";
        // 87 + 40 = 127 bytes: one whole record, which is still read, and a tail of 40, which is
        // told.
        QTest::newRow("a last record cut short, told")
            << aide + QByteArray(40, '\xFF') << "fichier" << titreAide + "Aide.\r\n"
            << QStringLiteral("paraît endommagé");
        // Damage that the structure shows is told; what can still be read is.
        const QString endommage = QStringLiteral("paraît endommagé");
        // Any comparison with NaN is false, so a plain test on the line number could go either
        // way. The text is expected all the same, with a warning.
        QTest::newRow("NaN line number") << enregistrementBrut(2, std::numeric_limits<float>::quiet_NaN(), "Aide.")
                                         << "fichier" << titreAide + "Aide.\r\n"
                                         << endommage;
        // The keys 1, 2, 3 are in order and only the line numbers are wrong. Unlike the NaN row,
        // the text of key 2 is not expected: the heading stands alone.
        QTest::newRow("negative and huge line numbers")
            << enregistrementBrut(1, -5, "x") + enregistrementBrut(2, 1e30f, "Aide.") + enregistrementBrut(3, 1, "y")
            << "fichier" << titreAide << endommage;
        // No record has key 2, so the missing help is normal. What must be told is the order of
        // the keys, 9, 1, 5.
        QTest::newRow("unsorted keys") << enregistrementBrut(9, 1, "neuf") + enregistrementBrut(1, 1, "un") +
                                              enregistrementBrut(5, 1, "cinq")
                                       << "fichier" << titreAide << endommage;
        QTest::newRow("a run off the end") << enregistrementBrut(2, 7, "Aide.") << "fichier" << titreAide + "Aide.\r\n"
                                           << endommage;
        QTest::newRow("a line number out of step")
            << enregistrementBrut(1, 1, "un") + enregistrementBrut(1, 3, "trois") + enregistrementBrut(2, 1, "Aide.")
            << "fichier" << titreAide + "Aide.\r\n"
            << endommage;
        // A large file is looked at by samples: none may cry wolf on a sound
        // file, and a damaged half is seen.
        QList<Enregistrement> grande = {{2, "Aide."}};
        // 5000 keys, 3 to 5002, follow the help, so the file holds 5001 records and key 2 is the
        // first of them.
        for (int cle = 3; cle < 5003; ++cle)
            grande.append({cle, "x"});
        const QByteArray saine = baseDe(grande);
        QTest::newRow("a large sound database") << saine << "fichier" << titreAide + "Aide.\r\n"
                                                << "";
        // The first 2500 records are kept and as many records' worth of '7' follows. The size is
        // still a multiple of 87, so only the contents can give the damage away. Key 2 lies in the
        // intact half and is still read.
        QTest::newRow("a large database, its second half in another layout")
            << saine.left(2500 * 87) + QByteArray(2500 * 87, '7') << "fichier" << titreAide + "Aide.\r\n"
            << endommage;
        // Read as a binary number, the four characters "0002" are not 2, so the help is not found
        // and the heading stands alone.
        QTest::newRow("another program's text layout, keys in ASCII digits")
            << QByteArray("0002 1 Aide d'un autre programme, en texte, une ligne de 87 octets tout rond.........\r\n")
                   .repeated(4)
            << "fichier" << titreAide << endommage;
        // Both ends of the key range are legal and must raise no warning. A search that compared
        // keys by subtracting them would overflow on the smallest one and could miss key 2.
        QTest::newRow("keys at the ends of the range")
            << enregistrementBrut(std::numeric_limits<qint32>::min(), 1, "min") + aide +
                   enregistrementBrut(std::numeric_limits<qint32>::max(), 1, "max")
            << "fichier" << titreAide + "Aide.\r\n"
            << "";
        // Five bytes between A and B become five blanks. The literal is cut in two before the B
        // because a hexadecimal escape takes all the hex digits that follow: \x9D joined to B
        // would be one number too large for a char.
        QTest::newRow("control bytes in a text, read as blanks")
            << enregistrementBrut(2, 1,
                                  QByteArray("A\x01\x07\x7F\x81\x9D"
                                             "B",
                                             7))
            << "fichier" << titreAide + QStringLiteral("A     B\r\n") << "";
        // The NUL becomes one blank and CR LF two, hence "Ai de  fin", while the padding and the
        // NULs at the end vanish. The length of 15 takes in the literal's own closing NUL as well
        // as the one written out.
        QTest::newRow("NUL, CR and LF in a text, a NUL after its padding")
            << enregistrementBrut(2, 1, QByteArray("Ai\0de\r\nfin   \0", 15)) << "fichier"
            << titreAide + QStringLiteral("Ai de  fin\r\n") << "";
        // 10050 records share key 2 and the viewer is expected to show 10000 lines of them. The 50
        // left out are why a message is due.
        QList<Enregistrement> sansFin(10050, {2, "Aide."});
        QTest::newRow("a run without end, cut and told")
            << baseDe(sansFin) << "fichier" << titreAide + QStringLiteral("Aide.\r\n").repeated(10000)
            << "paraît endommagé";
    }
    void bases()
    {
        QFETCH(QByteArray, base);
        QFETCH(QString, genre);
        QFETCH(QString, aide);
        QFETCH(QString, avis);
        // init() has already written a sound database. It has to go first, so that "absente" means
        // missing and a directory or a pipe can take its name.
        QFile::remove(QStringLiteral("velmira1.dir"));
        if (genre == "dossier")
            QVERIFY(QDir(dossier->chemin()).mkdir(QStringLiteral("velmira1.dir")));
        else if (genre == "tube")
            QCOMPARE(::mkfifo("velmira1.dir", 0600), 0);
        else if (genre != "absente")
            FAIT(dossier->ecrisBase(base));
        // All the cards of the reading below are present, so a message counted at the end can only
        // concern the database.
        FAIT(dossier->ecrisImages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
        // Held in optionals because a single row needs them, and declared at this level so that
        // they outlive the branch and stay in force while the program reads.
        std::optional<DroitsProvisoires> illisible;
        std::optional<SansPasseDroit> sansPasseDroit;
        if (genre == "illisible") {
            illisible.emplace(QStringLiteral("velmira1.dir"), QFile::WriteOwner);
            QVERIFY(illisible->faits());
            sansPasseDroit.emplace();
        }
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), "Option6"));
        // Must be worked out before the marker is replaced, since the marker is what tells the
        // rows with a fallback text from the others.
        const bool secours = aide.contains(QStringLiteral("%DOSSIER%"));
        aide.replace(QStringLiteral("%DOSSIER%"), QDir::toNativeSeparators(dossier->chemin()));
        QCOMPARE(boite("frmAide")->text(), aide);
        // An empty "avis" demands silence. Otherwise the message must carry the expected words
        // right after the file's name, and the folder too.
        const auto verifieAvis = [&] {
            if (avis.isEmpty()) {
                QCOMPARE(message(), QString());
            } else {
                QVERIFY2(message().contains(QStringLiteral("« velmira1.dir » ") + avis), qPrintable(message()));
                QVERIFY(message().contains(QDir::toNativeSeparators(dossier->chemin())));
            }
        };
        // With no usable database the viewer itself explains the trouble and the message waits for
        // the first reading, so in that case the check is made after ouvreLecture.
        if (!secours)
            FAIT(verifieAvis());
        // A whole reading on the same database ends normally.
        FAIT(ouvreLecture(tirageDeLaVelmira, douze));
        QVERIFY(boite("frmVelmira") && boite("frmVelmira")->isVisible());
        if (secours)
            FAIT(verifieAvis());
        sansPasseDroit.reset();
        // The help and a whole reading have both used the database, yet the fault may be told once
        // at most.
        QCOMPARE(nombreDeMessages(), avis.isEmpty() ? 0 : 1);
    }

    // The database changed under the program, renamed over, rewritten in
    // place or cut: the next text read says so once, as a damaged database
    // is told, and comes from the file as it is now.
    void baseChangeeEnCoursDeRoute_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("aide");   // the help, read again after the change
        QTest::addColumn<QString>("suite");  // what the message says after the change itself
        // Ending of the message when the new file is sound in itself: the change is told, but no
        // damage.
        const QString autre = QStringLiteral(".\nLes textes sont désormais lus dans le fichier tel qu'il est\u00a0; "
                                             "s'il n'est pas celui du jeu, des textes peuvent manquer.");
        QTest::newRow("renamed over") << "renommee" << titreAide + "Autre aide.\r\n" << autre;
        QTest::newRow("rewritten in place") << "reecrite" << titreAide + "Autre aide.\r\n" << autre;
        // The six records of init() make 522 bytes. Cut by 40, 482 are left: five whole records,
        // 435 bytes, and 47 bytes of the sixth. Key 2 is the second record, so the help does not
        // change.
        QTest::newRow("cut") << "coupee" << titreAide + "Aide.\r\n"
                             << QStringLiteral(", et il paraît endommagé\u00a0: le dernier enregistrement est tronqué "
                                               "(47 octets sur 87).\nDes textes peuvent manquer.");
    }
    void baseChangeeEnCoursDeRoute()
    {
        QFETCH(QString, comment);
        QFETCH(QString, aide);
        QFETCH(QString, suite);
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), "Option6"));
        // This first reading matters: the change has to happen to a database already in use, not
        // to one the program meets afterwards.
        QCOMPARE(boite("frmAide")->text(), titreAide + "Aide.\r\n");
        QFile base(QStringLiteral("velmira1.dir"));
        const QByteArray autre = baseDe({{2, "Autre aide."}});
        // A rename puts another file under the same name, while the branches below alter the very
        // file the program has been reading. A check on one of these signs alone would miss the
        // other.
        if (comment == "renommee") {
            dossier->ecrisFichier(QStringLiteral("velmira1.neuf"), autre);
            QCOMPARE(::rename("velmira1.neuf", "velmira1.dir"), 0);
        } else if (comment == "reecrite") {
            QVERIFY(base.open(QIODevice::WriteOnly) && base.write(autre) == autre.size());
            base.close();
        } else {
            QVERIFY(base.resize(base.size() - 40));
        }
        // The change alone raises nothing: it is noticed at the next reading.
        QCOMPARE(message(), QString());
        // The second round reads the changed file again. It must give the same text without a
        // second message, which the count at the end confirms.
        for (int fois = 0; fois < 2; ++fois) {
            FAIT(clique(menu(), "Option6"));
            QCOMPARE(boite("frmAide")->text(), aide);
        }
        QCOMPARE(message(), QStringLiteral("Le fichier de textes «\u00a0velmira1.dir\u00a0» a changé dans le dossier "
                                           "«\u00a0%1\u00a0» pendant que l'Oracle s'en servait (remplacé, réécrit ou "
                                           "raccourci)")
                                    .arg(QDir::toNativeSeparators(dossier->chemin())) +
                                suite);
        QCOMPARE(nombreDeMessages(), 1);
    }

    // Whatever stands under a report's name is left untouched, and the
    // report still reaches its box.
    void nomsDeRapports_data()
    {
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<int>("rang");  // in the table of spreads; -1 for the texts
        QTest::addColumn<QString>("obstacle");
        QList<std::pair<QString, int>> rapports = {{"intro.txt", -1}, {"aide.txt", -1}, {"signif.txt", -1}};
        // The spreads' report names come from the program's own table, so a spread added there
        // gets its three rows here without a change to this test.
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            rapports.append({fichierDuRapport(tirages()[rang]->tirage.rapport), rang});
        for (const auto& [rapport, rang] : rapports)
            for (const char* obstacle : {"fichier", "dossier", "lien"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(rapport, obstacle)))
                    << rapport << rang << obstacle;
    }
    // A spread's reading on the cards 1, 2, 3… in its required boxes: its report.
    static void lectureManuelle(const Tirage& tirage, QString& vu)
    {
        // The result goes out through a reference because Qt's test macros leave with a bare
        // return, which requires a void function. A spread with four required boxes is given "1"
        // to "4".
        QStringList entrees;
        for (int i = 1; i <= tirage.casesRequises; ++i)
            entrees << QString::number(i);
        FAIT(ouvreLecture(tirage, entrees));
        // The pointer becomes null when the window is destroyed. Waiting for that keeps a second
        // reading from finding the window of the first.
        QPointer<FenetreTirage> f = fenetreDuTirage();
        vu = f->reponse->text();
        f->close();
        QTRY_VERIFY(f.isNull());
    }
    void nomsDeRapports()
    {
        QFETCH(QString, rapport);
        QFETCH(int, rang);
        QFETCH(QString, obstacle);
        // The length is explicit because the bytes hold a NUL. Text conversion or truncation by
        // the program would alter them.
        const QByteArray precieux("à ne pas perdre\r\n\x00\xFF", 19);
        FAIT(dossier->ecrisFichier(QStringLiteral("cible.dat"), precieux));
        if (obstacle == "fichier")
            FAIT(dossier->ecrisFichier(rapport, precieux));
        else if (obstacle == "dossier")
            QVERIFY(QDir(dossier->chemin()).mkdir(rapport));
        else
            QVERIFY(QFile::link(QStringLiteral("cible.dat"), rapport));
        // Taken once the obstacle is in place, so the comparison after the reading reveals any
        // file added, temporary ones included.
        const QStringList avant = dossier->fichiers();
        FAIT(demarreLeProgramme());

        QString vu;
        // Each report is produced by the action that normally writes it: the introduction or the
        // help from the menu, the meaning of a card from the browser, the others from a reading of
        // their spread.
        if (rapport == "intro.txt" || rapport == "aide.txt") {
            FAIT(clique(menu(), rapport == "intro.txt" ? "Option5" : "Option6"));
            vu = boite("frmAide")->text();
        } else if (rapport == "signif.txt") {
            FAIT(clique(menu(), "Option4"));
            vu = boite("frmDefil")->text();
        } else {
            FAIT(lectureManuelle(tirages()[rang]->tirage, vu));
        }
        const QMap<QString, QString> debuts = {
            {"intro.txt", "\r\nIntroduction à l'Oracle de la Velmira.\r\n\r\nBienvenue.\r\n"},
            {"aide.txt", titreAide + "Aide.\r\n"},
            {"signif.txt", "Sens général de la lame :\r\n\r\nUn. \r\n"}};
        if (rang < 0)
            QVERIFY2(vu.startsWith(debuts[rapport]), qPrintable(vu));
        QCOMPARE(dossier->fichiers(), avant);
        // In the "lien" rows this is the main check: a report written through the link would have
        // overwritten its target.
        QCOMPARE(dossier->lisFichier(QStringLiteral("cible.dat")), precieux);
        if (obstacle == "fichier")
            QCOMPARE(dossier->lisFichier(rapport), precieux);
        if (obstacle == "dossier")
            QVERIFY(QFileInfo(rapport).isDir() && QDir(rapport).isEmpty());
        if (obstacle == "lien")
            QCOMPARE(QFileInfo(rapport).symLinkTarget(), QDir(dossier->chemin()).filePath("cible.dat"));
        // The fixed texts were compared with their known openings. A spread's report has none in
        // this test, so it is compared below with the one obtained when nothing is in the way.
        if (rang < 0)
            return;
        // The same reading with the name free gives the same report.
        QVERIFY(QDir(dossier->chemin()).rmdir(rapport) || QFile::remove(rapport));
        QString libre;
        FAIT(lectureManuelle(tirages()[rang]->tirage, libre));
        // Two empty reports would be equal too, so the comparison needs this first.
        QVERIFY(!vu.isEmpty());
        QCOMPARE(vu, libre);
    }

    // A disk that fills up while a report is written (here a file size
    // limit, which fails the writes the same way): the reading still reaches
    // its box whole, the user is told once, and no report file is left.
    void rapportSurDisquePlein()
    {
        // The text is long on purpose. The heading alone, with its line ends, is 44 characters,
        // already past the limit of 40 set below.
        FAIT(dossier->ecrisBase(
            baseDe({{0, "Bienvenue dans l'Oracle, dont l'introduction ne tient pas dans la place."}, {808, "Fin."}})));
        FAIT(demarreLeProgramme());
        {
            // The limit lasts as long as this block: the introduction is written under it, and the
            // help further down no longer is.
            const DisquePleinProvisoire plein(40);
            QVERIFY(plein.faite());
            FAIT(clique(menu(), "Option5"));
        }
        QCOMPARE(boite("frmAide")->text(),
                 QStringLiteral("\r\nIntroduction à l'Oracle de la Velmira.\r\n\r\n"
                                "Bienvenue dans l'Oracle, dont l'introduction ne tient pas dans la place.\r\n"));
        QVERIFY2(message().contains(QStringLiteral("n'a pas pu être écrit")), qPrintable(message()));
        QVERIFY(message().contains(QDir::toNativeSeparators(QDir(dossier->chemin()).filePath("intro.txt"))));
        // No half-written introduction may stay behind, under its own name or a temporary one.
        QCOMPARE(dossier->fichiers(), QStringList{"velmira1.dir"});
        // The next report, with room again, goes its ordinary way, without a word.
        FAIT(clique(menu(), "Option6"));
        // This database has no key 2, so the heading alone is the right answer here, not a sign of
        // trouble.
        QCOMPARE(boite("frmAide")->text(), titreAide);
        QCOMPARE(nombreDeMessages(), 1);
    }

    // A folder that can be read but not written to: reports cannot be created, yet both the viewer
    // and a spread must still show their text.
    void dossierSansCreationPossible()
    {
        {
            // The owner may list and enter the folder but create nothing in it. The inner block
            // gives the rights back before the files are listed and before cleanup() has to remove
            // the folder.
            const DroitsProvisoires lectureSeule(dossier->chemin(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(lectureSeule.faits());
            SansPasseDroit sansPasseDroit;
            FAIT(demarreLeProgramme());
            FAIT(clique(menu(), "Option5"));
            QCOMPARE(boite("frmAide")->text(), QStringLiteral("\r\nIntroduction à l'Oracle de la Velmira.\r\n\r\n"
                                                              "Bienvenue.\r\n"));
            FAIT(ouvreLecture(tirageEnTriangle, {"1", "2", "3", "4"}));
            QVERIFY(boite("frmTriangle")->text().startsWith(QStringLiteral("VOICI")));
        }
        QCOMPARE(dossier->fichiers(), QStringList{"velmira1.dir"});
    }

    // The working folder vanishes between two readings. The first one succeeds, so whatever the
    // program kept from it must not hide the loss.
    void dossierSupprimeEnCoursDeRoute()
    {
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), "Option6"));
        QCOMPARE(boite("frmAide")->text(), titreAide + "Aide.\r\n");
        QVERIFY(QDir(dossier->chemin()).removeRecursively());
        FAIT(clique(menu(), "Option5"));
        // A folder that has been removed has no path left to show, so "(supprimé)" stands where
        // the path would be.
        QVERIFY(boite("frmAide")->text().startsWith(QStringLiteral(
            "\r\nIntroduction à l'Oracle de la Velmira.\r\n\r\nCe texte est dans la base de textes "
            "de l'Oracle, or la base de textes « velmira1.dir » est absente dans le dossier « (supprimé) ».")));
        FAIT(clique(menu(), "Option4"));
        QVERIFY(message().contains(QStringLiteral("« velmira1.dir » est introuvable")));
        auto* navigateur = qobject_cast<frmDefil*>(fenetre(QStringLiteral("frmDefil")));
        QVERIFY(navigateur->lame->estRemplacee());
        QCOMPARE(navigateur->sens->text(), QStringLiteral("Sens général de la lame :\r\n\r\n\r\n"));
        QCOMPARE(nombreDeMessages(), 2);  // the database, then the pictures
    }

    // Every way of closing every window leaves the menu on screen.
    void fermetures_data()
    {
        // "comment" is either the word "fermeture", for a plain close(), or the names of the
        // buttons to press, in order and separated by spaces.
        QTest::addColumn<QString>("fenetreFermee");
        QTest::addColumn<QString>("comment");
        QTest::newRow("viewer, close box") << "frmAide"
                                           << "fermeture";
        QTest::newRow("dialog, window manager") << "frmWait"
                                                << "fermeture";
        QTest::newRow("browser, Fin") << "frmDefil"
                                      << "Command2";
        QTest::newRow("browser, close box") << "frmDefil"
                                            << "fermeture";
        QTest::newRow("triangle, OK then Fin") << "frmTriangle"
                                               << "Command3 Command1";
        QTest::newRow("triangle, window manager") << "frmTriangle"
                                                  << "fermeture";
        QTest::newRow("cross, window manager") << "frmCroix"
                                               << "fermeture";
        QTest::newRow("Velmira, window manager") << "frmVelmira"
                                                 << "fermeture";
        QTest::newRow("Velmira, OK of a typed reading") << "frmVelmira"
                                                        << "Command1";
        QTest::newRow("card window, window manager") << "frmCarte"
                                                     << "fermeture";
    }
    void fermetures()
    {
        QFETCH(QString, fenetreFermee);
        QFETCH(QString, comment);
        // Complete pictures for the longest reading, so that no warning comes between the test and
        // the window it closes.
        FAIT(dossier->ecrisImages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
        FAIT(demarreLeProgramme());
        if (fenetreFermee == "frmAide")
            FAIT(clique(menu(), "Option5"));
        else if (fenetreFermee == "frmWait")
            FAIT(clique(menu(), "Option1"));
        else if (fenetreFermee == "frmDefil" || fenetreFermee == "frmCarte")
            FAIT(clique(menu(), "Option4"));
        else if (fenetreFermee == "frmTriangle")
            FAIT(ouvreLecture(tirageEnTriangle, {"1", "2", "3", "4"}));
        else if (fenetreFermee == "frmCroix")
            FAIT(ouvreLecture(tirageEnCroix, {"1", "2", "3", "4", "5"}));
        else
            FAIT(ouvreLecture(tirageDeLaVelmira, douze));
        // The card window opens on top of the browser already started above, which is why both
        // have to be dealt with at the end.
        if (fenetreFermee == "frmCarte")
            montreCarte(seance().jeu, 3);
        QPointer<QWidget> f = fenetre(fenetreFermee);
        QVERIFY(f && f->isVisible());
        // "Command3 Command1" becomes two clicks on the same window, in that order. The first must
        // therefore leave it open.
        if (comment == "fermeture")
            f->close();
        else
            for (const QString& bouton : comment.split(u' '))
                FAIT(clique(f, bouton));
        if (fenetreFermee == "frmCarte") {
            // The card window is kept, hidden, for the next card.
            QTRY_VERIFY(f && !f->isVisible());
            FAIT(clique(fenetre(QStringLiteral("frmDefil")), "Command2"));
        } else {
            // The other windows are destroyed when closed, not just hidden. The destruction may
            // wait for the event loop, hence a check that retries.
            QTRY_VERIFY(f.isNull());
        }
        QTRY_VERIFY(menu() && menu()->isVisible());
        for (const char* reste : {"frmWait", "frmDefil"})
            QTRY_VERIFY2(!fenetre(QLatin1String(reste)), reste);
        // Searches by type, not by name, so one test covers the windows of all the spreads.
        const auto uneFenetreDeTirage = [] {
            const auto fenetres = QApplication::topLevelWidgets();
            return std::any_of(fenetres.begin(), fenetres.end(),
                               [](QWidget* w) { return qobject_cast<FenetreTirage*>(w) != nullptr; });
        };
        QTRY_VERIFY(!uneFenetreDeTirage());
    }

    // The menu closed while hidden (a session ending, say) ends the program
    // as "Fin" does, the windows it opened with it.
    void menuFermeAvecUneFenetreOuverte_data()
    {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QString>("ouverte");
        QTest::newRow("the browser") << "Option4"
                                     << "frmDefil";
        QTest::newRow("the viewer") << "Option6"
                                    << "frmAide";
    }
    // Closes the menu directly, not through its button, while another window is in front. The
    // program must end, not wait for that window to be closed.
    void menuFermeAvecUneFenetreOuverte()
    {
        QFETCH(QString, choix);
        QFETCH(QString, ouverte);
        FAIT(dossier->ecrisImages({1}));
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), choix));
        QPointer<QWidget> f = fenetre(ouverte);
        QVERIFY(f && f->isVisible());
        QVERIFY(termineLeProgramme([] { menu()->close(); }));
        // Destroyed or merely hidden, either will do: what counts is that the window is no longer
        // on screen once the program has ended.
        QVERIFY(!f || !f->isVisible());
    }
};

QTEST_MAIN(TestRobustesse)
#include "tst_robustesse.moc"
