// The database tool, its deck checker, and the deck that comes with the program.

#include "tests/fixture.h"
#include "texts/baseTextes.h"
#include "texts/cles.h"
#include "texts/clesLues.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "tools/sourceTextes.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>

namespace {

struct Resultat {
    int code;
    QByteArray sortie, erreurs;
};

Resultat outil(const QStringList& arguments)
{
    QProcess processus;
    processus.start(QStringLiteral(VELMIRA_DB_TOOL), arguments);
    processus.waitForFinished(60000);
    return {processus.exitCode(), processus.readAllStandardOutput(), processus.readAllStandardError()};
}

QString demo(const QString& nom)
{
    return QDir(QStringLiteral(VELMIRA_DEMO_DIR)).filePath(nom);
}

QByteArray lis(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestOutils : public QObject {
    Q_OBJECT

private slots:
    // The deck that comes with the program: its sources build the database
    // it carries, which dumps to a source that builds it again.
    void allerRetourSurLeJeuFourni()
    {
        DossierDeTest dossier;
        const QDir oracle(QStringLiteral(VELMIRA_SOURCE_DIR "/data/oracle"));
        QStringList sources = {oracle.filePath("textes.txt")};
        for (const QString& carte : QDir(oracle.filePath("cartes")).entryList({"*.txt"}, QDir::Files, QDir::Name))
            sources << oracle.filePath("cartes/" + carte);
        auto r = outil(QStringList{"build"} + sources + QStringList{"a.dir"});
        QVERIFY2(r.code == 0, r.erreurs);
        QCOMPARE(lis("a.dir"), lis(demo("velmira1.dir")));
        r = outil({"dump", "a.dir"});
        QVERIFY2(r.code == 0, r.erreurs);
        FAIT(dossier.ecrisFichier("a.txt", r.sortie));
        r = outil({"build", "a.txt", "b.dir"});
        QVERIFY2(r.code == 0, r.erreurs);
        QCOMPARE(lis("b.dir"), lis("a.dir"));
    }

    void source()
    {
        // Keys sorted and line numbers counted by the tool; markers kept; a
        // long line split at spaces; escapes and a lone space.
        const QString longue = QString("mot ").repeated(25) + "fin";  // 103 bytes
        const QByteArray texte =
            ("# commentaire\n[0900]\nneuf\n\n[807]\r\n µ dedans\nµParagraphe\n" + longue + "\n\\[pas une clé]\n \n")
                .toUtf8();
        TextesParCle textes;
        QString erreur;
        QVERIFY2(lisSource("t.txt", texte, textes, &erreur), qPrintable(erreur));
        const QByteArray base = compileBase(textes);
        QCOMPARE(base.size(), 7 * tailleLigne);
        const QList<std::tuple<qint32, float, QByteArray>> attendu = {
            {807, 1, " \xB5 dedans"},
            {807, 2, "\xB5Paragraphe"},
            {807, 3, QString("mot ").repeated(20).trimmed().toLatin1()},
            {807, 4, QString("mot ").repeated(5).append("fin").toLatin1()},
            {807, 5, "[pas une cl\xE9]"},
            {807, 6, ""},
            {900, 1, "neuf"}};
        for (int i = 0; i < attendu.size(); ++i) {
            const ligneTexte l = lisLigneTexte(base.constData() + i * tailleLigne);
            QCOMPARE(l.cle, std::get<0>(attendu[i]));
            QCOMPARE(l.numLigne, std::get<1>(attendu[i]));
            QCOMPARE(l.texte, std::get<2>(attendu[i]).leftJustified(tailleTexte, ' '));
        }
        QByteArray rendue;
        QVERIFY2(sourceDeBase(base, &rendue, &erreur), qPrintable(erreur));
        TextesParCle relus;
        QVERIFY(lisSource("r.txt", rendue, relus, &erreur));
        QCOMPARE(compileBase(relus), base);
    }

    void erreursDeSource_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QString>("message");
        QTest::newRow("character outside Windows-1252")
            << QByteArray("[1]\nok\nΩmega\n") << "s.txt:3: caractère impossible en Windows-1252 : « Ω »";
        QTest::newRow("bad key") << QByteArray("[1]\nok\n[12a]\n") << "s.txt:3: en-tête de clé mal formé";
        QTest::newRow("key out of range") << QByteArray("[99999999999]\n") << "s.txt:1: clé hors des limites";
        QTest::newRow("duplicate key") << QByteArray("[0807]\na\n[807]\nb\n") << "s.txt:3: clé en double : 807";
        QTest::newRow("text before any key") << QByteArray("texte\n") << "s.txt:1: texte avant";
        QTest::newRow("word too long") << ("[1]\n" + QByteArray(80, 'x') + "\n") << "s.txt:2: un mot de plus";
        // A CR left in a record would come back from the database as a line end.
        QTest::newRow("CR CR LF line ends") << QByteArray("[1]\nok\r\r\n") << "s.txt:2: caractère de contrôle U+000D";
        QTest::newRow("a CR before trailing spaces")
            << QByteArray("[1]\r\nok\r \r\n") << "s.txt:2: caractère de contrôle U+000D";
        QTest::newRow("a NUL inside a text") << QByteArray("[1]\na\0b\n", 8) << "s.txt:2: caractère de contrôle U+0000";
        // Every space is followed by "µ": the only cuts would start paragraphs.
        QTest::newRow("a long line cut only before paragraph marks")
            << "[1]\n" + QString("µab ").repeated(30).toUtf8() + "\n"
            << "s.txt:2: cette ligne de plus de 79 octets ne peut être coupée qu'avant un « µ »";
        // Megabytes of letters with one impossible at the end, and a header
        // line of megabytes: named at once, and quoted short.
        QTest::newRow("an 8 MB line, one impossible letter at its end")
            << "[1]\n" + QString(4000000, u'é').toUtf8() + "Ω\n"
            << "s.txt:2: caractère impossible en Windows-1252 : « Ω » (U+03a9)\n";
        QTest::newRow("an 8 MB header line") << "[1]\n[" + QString(4000000, u'é').toUtf8() + "\n"
                                             << "s.txt:2: en-tête de clé mal formé : [" + QString(59, u'é') + "…\n";
    }
    void erreursDeSource()
    {
        QFETCH(QByteArray, texte);
        QFETCH(QString, message);
        DossierDeTest dossier;
        FAIT(dossier.ecrisFichier("s.txt", texte));
        const auto r = outil({"build", "s.txt", "s.dir"});
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromUtf8(r.erreurs).contains(message), r.erreurs);
        QVERIFY(!QFile::exists("s.dir"));
    }

    void restitutionImpossible_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QString>("message");
        const QByteArray bon = enregistrementBrut(1, 1, "a");
        QTest::newRow("short tail") << bon + "xy"
                                    << "n'est pas un multiple de 87";
        QTest::newRow("keys out of order") << bon + enregistrementBrut(0, 1, "b") << "enregistrement 1 ";
        QTest::newRow("line numbers out of step") << bon + enregistrementBrut(1, 3, "b") << "enregistrement 2 ";
        QTest::newRow("line break inside a text") << bon + enregistrementBrut(2, 1, "c\nd") << "enregistrement 2 ";
    }
    void restitutionImpossible()
    {
        QFETCH(QByteArray, base);
        QFETCH(QString, message);
        DossierDeTest dossier;
        FAIT(dossier.ecrisFichier("x.dir", base));
        const auto r = outil({"dump", "x.dir"});
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromUtf8(r.erreurs).contains(message), r.erreurs);
    }

    // The checker passes the deck that comes with the program: every key the
    // program reads (20 fixed, 16 for each card), every picture, every name.
    void leJeuFourniEstComplet()
    {
        const auto r = outil({"verifie", demo("")});
        QVERIFY2(r.code == 0, r.sortie + r.erreurs);
        QCOMPARE(
            QString::fromUtf8(r.sortie).section(" : ", 1),
            QStringLiteral(
                "le jeu est complet (932 clés lues sur 932, 57 images sur 57, 57 dessins, 57 figures nommées).\n"));
    }

    // An empty folder: no database, no picture, and the tool says so.
    void dossierVide()
    {
        DossierDeTest dossier;
        const auto r = outil({"verifie", "."});
        QCOMPARE(r.code, 1);
        const QStringList lignes = QString::fromUtf8(r.sortie).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lignes.value(0), QStringLiteral("velmira1.dir : absente"));
        QCOMPARE(lignes.value(1), QStringLiteral("image « velmira01.gif », lame 01 : absente"));
        QCOMPARE(lignes.last(), QStringLiteral(". : 58 défauts (0 clés lues sur 932, 0 images sur 57)."));
    }

    // A hostile folder: whatever stands under a file's name, the checker
    // reads it as the program does (a regular file only, never blocking,
    // within a bound, a picture's codes weighed before decoding), names the
    // right reason, and ends.
    void dossierHostile()
    {
        DossierDeTest dossier;
        QList<int> cartes;
        for (int carte = 7; carte <= 57; ++carte)
            cartes << carte;
        FAIT(dossier.ecrisImages(cartes));
        QCOMPARE(::mkfifo("velmira1.dir", 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("figures.txt")));
        QCOMPARE(::mkfifo("velmira01.gif", 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("velmira02.gif"), QStringLiteral("velmira02.gif")));
        QVERIFY(QDir().mkdir(QStringLiteral("velmira03.gif")));
        FAIT(dossier.ecrisFichier("velmira04.gif", gifDEffacements(3000000)));
        FAIT(dossier.ecrisFichier("velmira05.gif", "GIF89a" + QByteArray(17 * 1024 * 1024, '\0')));
        FAIT(dossier.ecrisFichier("velmira06.gif", gifBombe(80000)));
        const QString special =
            QStringLiteral("un fichier spécial (un tube, un périphérique), pas un fichier ordinaire");
        const auto r = outil({"verifie", "."});
        QCOMPARE(r.code, 1);
        const QStringList lignes = QString::fromUtf8(r.sortie).split(u'\n');
        QCOMPARE(lignes.mid(0, 2), (QStringList{"figures.txt : " + special, "velmira1.dir : " + special}));
        QCOMPARE(lignes.mid(2, 6),
                 (QStringList{"image « velmira01.gif », lame 01 : " + special,
                              "image « velmira02.gif », lame 02 : un lien symbolique qui tourne en rond",
                              "image « velmira03.gif », lame 03 : un dossier, pas un fichier",
                              "image « velmira04.gif », lame 04 : anormalement lourde à décoder",
                              "image « velmira05.gif », lame 05 : bien trop grande, plus de 16 Mo",
                              "image « velmira06.gif », lame 06 : anormalement lourde à décoder"}));
    }

    // A deck with one fault of each kind: each named on its own line, the card
    // and its place spelled out, and the tool fails.
    void chaqueDefautDuJeuNomme()
    {
        DossierDeTest dossier;
        // Every key the program reads but card 7's second cross place, one key
        // it never reads, a byte no Windows-1252 text holds, and a cut tail.
        QByteArray source = "[0000]\nIntroduction\n[2073]\nJamais lue\n";
        for (const CleLue& cle : clesLues())
            if (cle.valeur != 0 && cle.valeur != 1072)
                source += QStringLiteral("[%1]\nTexte\n").arg(cle.valeur).toUtf8();
        TextesParCle textes;
        QString erreur;
        QVERIFY2(lisSource("s.txt", source, textes, &erreur), qPrintable(erreur));
        QByteArray base = compileBase(textes);
        base[8 + 5] = char(0x81);
        FAIT(dossier.ecrisBase(base + QByteArray(20, ' ')));
        QList<int> cartes;
        for (int carte = 1; carte <= 57; ++carte)
            if (carte < 5 || carte > 7)
                cartes << carte;
        FAIT(dossier.ecrisImages(cartes));
        FAIT(dossier.ecrisFichier("velmira06.gif", lis(demo("velmira06.gif")).left(13) + QByteArray(400, 0)));
        QImage petite(100, 100, QImage::Format_RGB32);
        petite.fill(Qt::red);
        QVERIFY(petite.save("velmira07.png"));
        QVERIFY(QFile::rename("velmira07.png", "velmira07.gif"));
        FAIT(dossier.ecrisFichier("figures.txt", "# noms\n05\tLe Soleil\n"));

        const auto r = outil({"verifie", "."});
        QCOMPARE(r.code, 1);
        QCOMPARE(
            QString::fromUtf8(r.sortie).split(u'\n'),
            (QStringList{
                "figures.txt : les lames 01 à 04 et 06 à 57 n'ont pas de nom",
                "velmira1.dir : le fichier finit par un enregistrement incomplet de 20 octets",
                "velmira1.dir, enregistrement 1 (clé 0) : l'octet 0x81 n'est pas un caractère du codage Windows-1252",
                "clé 1072 absente : lame 07, Croix, place 2 « ce qui s'oppose à vous »",
                "clé 2073 présente, mais le programme ne la lit jamais",
                "image « velmira05.gif », lame 05 (Le Soleil) : absente",
                "image « velmira06.gif », lame 06 : illisible, l'image est endommagée ou tronquée",
                "image « velmira07.gif », lame 07 : ce n'est pas une image GIF",
                ". : 8 défauts (931 clés lues sur 932, 54 images sur 57, 1 figure nommée).", ""}));
    }
};

QTEST_MAIN(TestOutils)
#include "tst_outils.moc"
