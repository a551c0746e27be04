// The database tool and the demo folder.

#include "tests/fixture.h"
#include "texts/baseTextes.h"
#include "texts/cles.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "tools/sourceTextes.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTest>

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
    void allerRetourSurLaDemo()
    {
        DossierDeTest dossier;
        const QString source = QStringLiteral(VELMIRA_SOURCE_DIR "/data/demo/velmira1.txt");
        auto r = outil({"build", source, demo("cartes.txt"), "a.dir"});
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
            << QByteArray("[1]\nok\nΩmega\n") << "s.txt:3: caractère impossible en Windows-1252 : « Ω »";
        QTest::newRow("bad key") << QByteArray("[1]\nok\n[12a]\n") << "s.txt:3: en-tête de clé mal formé";
        QTest::newRow("key out of range") << QByteArray("[99999999999]\n") << "s.txt:1: clé hors des limites";
        QTest::newRow("duplicate key") << QByteArray("[0807]\na\n[807]\nb\n") << "s.txt:3: clé en double : 807";
        QTest::newRow("text before any key") << QByteArray("texte\n") << "s.txt:1: texte avant";
        QTest::newRow("word too long") << ("[1]\n" + QByteArray(80, 'x') + "\n") << "s.txt:2: un mot de plus";
        // A CR left in a record would come back from the database as a line end.
        QTest::newRow("CR CR LF line ends") << QByteArray("[1]\nok\r\r\n") << "s.txt:2: caractère de contrôle U+000D";
        QTest::newRow("a CR before trailing spaces")
            << QByteArray("[1]\r\nok\r \r\n") << "s.txt:2: caractère de contrôle U+000D";
        QTest::newRow("a NUL inside a text") << QByteArray("[1]\na\0b\n", 8) << "s.txt:2: caractère de contrôle U+0000";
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

    void dossierDeDemoComplet()
    {
        for (int carte = 1; carte <= 57; ++carte) {
            const QString code = QStringLiteral("%1").arg(carte, 2, 10, QLatin1Char('0'));
            QImageReader image(demo("velmira" + code + ".gif"));
            QCOMPARE(image.format(), QByteArray("gif"));
            QCOMPARE(image.size(), QSize(201, 349));
        }
        // Every key the program reads: the fixed ones and those of each card.
        QStringList cles = {"0000", "0002", "807"};
        for (int k = 801; k <= 816; ++k)
            if (k != 807)
                cles << QStringLiteral("0%1").arg(k);
        for (int carte = 1; carte <= 57; ++carte) {
            const QString code = QStringLiteral("%1").arg(carte, 2, 10, QLatin1Char('0'));
            for (auto [prefixe, suffixe] : {std::pair{1, 0},
                                            {1, 1},
                                            {1, 2},
                                            {1, 3},
                                            {1, 4},
                                            {1, 5},
                                            {1, 6},
                                            {2, 1},
                                            {2, 2},
                                            {2, 4},
                                            {2, 5},
                                            {3, 1},
                                            {3, 2},
                                            {3, 3},
                                            {3, 4}})
                cles << cleCarte(prefixe, code, suffixe);
        }
        const QString precedent = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(VELMIRA_DEMO_DIR));
        for (const QString& cle : cles) {
            TextBox boite(nullptr);
            enregistreBoite("signif.txt", &boite);
            ouvreRapport("signif.txt");
            chercheTexte("velmira1", cle);
            afficheRapport("signif.txt");
            QVERIFY2(!boite.text().trimmed().isEmpty(), qPrintable(cle));
            if (cle[0] >= u'1' && cle[0] <= u'3')
                QVERIFY2(boite.text().contains(QStringLiteral("clé ") + cle), qPrintable(boite.text()));
        }
        QDir::setCurrent(precedent);
    }
};

QTEST_MAIN(TestOutils)
#include "tst_outils.moc"
