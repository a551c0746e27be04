// Report files: what reaches the text box, and the files left behind (none,
// and never one that the program did not create).

#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "tests/fixture.h"
#include "texts/rapport.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Writes reports through FichierRapport, hands them to a TextBox with afficheRapport, and checks
// both the text that reached the box and the files left behind. Each test makes its DossierDeTest
// before the report, because report names such as triangl.txt are relative and must land in that
// folder. A report's life runs one way: constructing it claims its file when the name is free, the
// write calls fill it, and afficheRapport or termine() ends it with that file gone.
class TestRapport : public QObject {
    Q_OBJECT

private slots:
    // In the second row "L:un" gives "un\r\n" and "T:deux" gives "deux" without a break, yet the
    // box must get "un\r\ndeux\r\n": a last line left open is closed on display. A report without
    // any write adds nothing, not even a break.
    void contenu_data()
    {
        QTest::addColumn<QStringList>("ecritures");  // "L:text" line, "T:text" no break, "S" break
        QTest::addColumn<QString>("attendu");
        QTest::newRow("lines") << QStringList{"L:un", "S", "L:deux "} << "un\r\n\r\ndeux \r\n";
        QTest::newRow("last write without line break") << QStringList{"L:un", "T:deux"} << "un\r\ndeux\r\n";
        QTest::newRow("empty report") << QStringList{} << "";
        QTest::newRow("only a line break") << QStringList{"S"} << "\r\n";
        QTest::newRow("Windows-1252 text")
            << QStringList{"T:Ultime précision. « µ » 5 €"} << "Ultime précision. « µ » 5 €\r\n";
    }
    void contenu()
    {
        QFETCH(QStringList, ecritures);
        QFETCH(QString, attendu);
        DossierDeTest dossier;
        TextBox boite(nullptr);
        // Text already in the box shows that a report is added after it and does not replace it.
        boite.setText(QStringLiteral("avant\r\n"));
        FichierRapport rapport(tirageEnTriangle.rapport);
        QCOMPARE(rapport.chemin(), QStringLiteral("triangl.txt"));
        // The file exists from construction on, before the first write.
        QVERIFY(QFile::exists(QStringLiteral("triangl.txt")));
        for (const QString& e : ecritures) {
            if (e.startsWith(QLatin1String("L:")))
                rapport.ecrireLigne(e.mid(2));
            else if (e.startsWith(QLatin1String("T:")))
                rapport.ecrireTexte(e.mid(2));
            else
                rapport.sautLigne();
        }
        afficheRapport(rapport, &boite);
        QCOMPARE(boite.text(), QStringLiteral("avant\r\n") + attendu);
        // The report object is still alive here, so it is the display that removes the file, not
        // the destructor.
        QCOMPARE(dossier.fichiers(), QStringList());
    }

    void fichierEnCoursEnCp1252()
    {
        DossierDeTest dossier;
        FichierRapport rapport(tirageEnCroix.rapport);
        rapport.ecrireLigne(QStringLiteral("é"));
        rapport.ecrireTexte(QStringLiteral("€"));
        auto* fichier = qobject_cast<QFileDevice*>(rapport.fichier());
        QVERIFY(fichier);
        // Writes are buffered; without the flush, the separate read below could find the file
        // short or empty.
        fichier->flush();
        // One byte for each letter: é is E9 and € is 80 in Windows-1252, where UTF-8 would take
        // two and three.
        QCOMPARE(dossier.lisFichier(QStringLiteral("croixl.txt")), QByteArray("\xE9\r\n\x80"));
        rapport.termine();
        QCOMPARE(dossier.fichiers(), QStringList());
    }

    // Whatever stands under a report's name is left exactly as it was, and
    // the report still reaches its box.
    void nomDejaPris_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("user's file") << "fichier";
        QTest::newRow("directory") << "dossier";
        QTest::newRow("link to another file") << "lien";
        QTest::newRow("dangling link") << "lienMort";
    }
    void nomDejaPris()
    {
        QFETCH(QString, genre);
        DossierDeTest dossier;
        const QByteArray precieux("mes notes\r\nà garder\x01\xFF", 21);
        FAIT(dossier.ecrisFichier(QStringLiteral("cible.dat"), precieux));
        const QString nom = fichierDuRapport(tirageDeLaVelmira.rapport);
        QCOMPARE(nom, QStringLiteral("velmiral.txt"));
        if (genre == QLatin1String("fichier"))
            FAIT(dossier.ecrisFichier(nom, precieux));
        else if (genre == QLatin1String("dossier"))
            QVERIFY(QDir(dossier.chemin()).mkdir(nom));
        else if (genre == QLatin1String("lien"))
            QVERIFY(QFile::link(QStringLiteral("cible.dat"), nom));
        else
            QVERIFY(QFile::link(QStringLiteral("absente.dat"), nom));
        // Taken once the obstacle is in place, so the later comparison catches a file added as
        // well as one removed.
        const QStringList avant = dossier.fichiers();

        TextBox boite(nullptr);
        FichierRapport rapport(tirageDeLaVelmira.rapport);
        rapport.ecrireLigne(QStringLiteral("Le rapport passe."));
        afficheRapport(rapport, &boite);

        QCOMPARE(boite.text(), QStringLiteral("Le rapport passe.\r\n"));
        QCOMPARE(dossier.fichiers(), avant);
        // A write that followed the link would show up here, in its target.
        QCOMPARE(dossier.lisFichier(QStringLiteral("cible.dat")), precieux);
        if (genre == QLatin1String("fichier"))
            QCOMPARE(dossier.lisFichier(nom), precieux);
        // Opening a dangling link for writing would create its target.
        if (genre == QLatin1String("lienMort"))
            QVERIFY(!QFile::exists(QStringLiteral("absente.dat")));
    }

    void dossierSansEcriture()
    {
        DossierDeTest dossier;
        {
            // The inner block ends both guards before the folder is listed again.
            const DroitsProvisoires lectureSeule(dossier.chemin(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(lectureSeule.faits());
            SansPasseDroit sansPasseDroit;
            QFile essai(QStringLiteral("essai"));
            // Checks the test itself: if the folder still took new files, the lines below would
            // prove nothing.
            QVERIFY2(!essai.open(QIODevice::WriteOnly), "the folder should refuse new files for this test");
            TextBox boite(nullptr);
            FichierRapport rapport(rapportSignification);
            rapport.ecrireLigne(QStringLiteral("Sens général de la lame :"));
            afficheRapport(rapport, &boite);
            QCOMPARE(boite.text(), QStringLiteral("Sens général de la lame :\r\n"));
        }
        QCOMPARE(dossier.fichiers(), QStringList());
    }
};

QTEST_MAIN(TestRapport)
#include "tst_rapport.moc"
