// The triangle spread, end to end from the menu.

#include "app/mainVelmira.h"
#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "spreads/frmTriangle.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Looks the window up again on each call, so no test keeps a stale pointer across a close. The
// cast gives null when the lookup finds nothing or finds another type, and carteAgrandie relies on
// that to see that the spread has gone.
frmTriangle* triangle()
{
    return qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
}

// Returns captions in the fixed order Command2, Command3, Command1, whatever the layout, so
// "Tirage" is expected before "Fin". The spread must be open, since the lookup result is
// dereferenced. isVisible also needs the form itself to be shown.
QStringList boutonsVisibles()
{
    QStringList vus;
    for (const char* nom : {"Command2", "Command3", "Command1"})
        if (triangle()->findChild<QPushButton*>(QLatin1String(nom))->isVisible())
            vus << triangle()->findChild<QPushButton*>(QLatin1String(nom))->text();
    return vus;
}

// True only if all five decor items, 6 to 10, are visible. The negated form therefore means that
// at least one is hidden, not that all are.
bool plateauCouvert()
{
    for (int i = 6; i <= 10; ++i)
        if (!triangle()->decor[i]->isVisible())
            return false;
    return true;
}

// Gives the picture names in slot order, 1 to 4. It ignores visibility, so it also reads cards
// lying behind the cover.
QStringList images()
{
    QStringList noms;
    for (int k = 1; k <= 4; ++k)
        noms << triangle()->lames[k]->fileName();
    return noms;
}

}  // namespace

// Qt runs init before and cleanup after each of the other private slots, so each test starts from
// a newly written folder and a newly started program. A failed QVERIFY or QCOMPARE leaves only the
// current test function.
class TestTriangle : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        // Keys for card n in slot k, as the expected text shows: 1000 + 10n opens the passage,
        // 3000 + 10n + k is specific to the slot, and 1000 + 10n + 6 ends it. Card 57 in slot 4
        // thus uses 1570, 3574 and 1576. Key 808 closes the whole reading.
        FAIT(dossier->ecrisBase(baseDe({{808, "µQue la Velmira vous guide."},
                                        {1050, "Cinq,"},
                                        {1050, " sens général."},
                                        {1056, "Suite de cinq."},
                                        {1080, "Huit,"},
                                        {1080, " sens général."},
                                        {1086, "Suite de huit."},
                                        {1120, "Douze."},
                                        {1570, "Cinquante-sept."},
                                        {1576, "Fin de 57."},
                                        {3051, "Cinq en un."},
                                        {3083, "Huit en trois."},
                                        {3122, "Douze en deux."},
                                        {3574, "57 en quatre."}})));
        // Covers the cards whose pictures are compared: 5, 12, 8 and 57 in the manual reading, 1
        // to 8 over the two scripted deals.
        FAIT(dossier->ecrisImages({1, 2, 3, 4, 5, 6, 7, 8, 12, 57}));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        // The program is reset while the folder object still exists; only then is the folder
        // released.
        remetAZero();
        dossier.reset();
    }

    void lectureManuelle()
    {
        // The entries also check input clean-up: "08" must be read as 8, and " 57 " as 57 despite
        // its spaces.
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "12", "08", " 57 "}));
        QVERIFY(!fenetre(QStringLiteral("frmWait")));
        QVERIFY(triangle()->isMaximized());
        QCOMPARE(boutonsVisibles(), QStringList{"OK"});
        QVERIFY(!plateauCouvert());
        QCOMPARE(images(), (QStringList{"velmira05.gif", "velmira12.gif", "velmira08.gif", "velmira57.gif"}));
        // Slot 1 holds card 5: both 1050 entries are joined, with a line break after the one
        // ending in a comma, then come 3051 and 1056. Card 12 has no 1126 entry, so its passage
        // simply stops after 3122. The leading µ of 808 must not appear.
        QCOMPARE(triangle()->reponse->text(),
                 QStringLiteral("VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.\r\n"
                                "\r\n"
                                "Première lame, les forces en présence, l'objet de la question :\r\n"
                                "Cinq, \r\nsens général. Cinq en un. Suite de cinq. \r\n"
                                "\r\n"
                                "Deuxième Lame, le futur immédiat, l'attitude favorable à l'avancement de la "
                                "question :\r\n"
                                "Douze. Douze en deux. \r\n"
                                "\r\n"
                                "Troisième lame, l'issue possible en ce qui concerne la question :\r\n"
                                "Huit, \r\nsens général. Huit en trois. Suite de huit. \r\n"
                                "\r\n"
                                "Quatrième lame, synthèse des lames précédentes, éclairage sur la solution de la "
                                "question :\r\n"
                                "Cinquante-sept. 57 en quatre. Fin de 57. \r\n"
                                "\r\n"
                                "Que la Velmira vous guide. \r\n"));
        QCOMPARE(dossier->fichiers().filter(".txt"), QStringList());

        FAIT(clique(triangle(), "Command3"));
        // With cards entered by hand there is nothing to deal again, so "Tirage" stays hidden and
        // only "Fin" is offered.
        QCOMPARE(boutonsVisibles(), QStringList{"Fin"});
        QCOMPARE(triangle()->reponse->text(), QString());
        QVERIFY(plateauCouvert());

        // QPointer becomes null when the form is destroyed, which lets the test wait for the
        // deletion without touching a dead object.
        QPointer<frmTriangle> f = triangle();
        FAIT(clique(f, "Command1"));
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
        for (const char* nom : {"Option1", "Option2", "Option3"})
            QVERIFY(!menu()->findChild<QRadioButton*>(QLatin1String(nom))->isChecked());
    }

    void lectureAutomatique()
    {
        // The deck: card 1, then 57 down to 2 (repeats of card 1 drawn
        // again). The deals then meet repeats of position 1 at every turn.
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnTriangle));
        QCOMPARE(boutonsVisibles(), (QStringList{"Tirage", "Fin"}));
        QVERIFY(plateauCouvert());
        for (int k = 1; k <= 4; ++k)
            QVERIFY(triangle()->lames[k]->isHidden());
        QCOMPARE(triangle()->reponse->text(), QString());
        // Kept for comparison after the second deal, to show that dealing does not reorder the
        // deck.
        const auto deck = seance().jeu.jeuOrdre;

        FAIT(clique(triangle(), "Command2"));
        // The session's lame values are positions in the deck, not card numbers. Position 1 holds
        // card 1, and from there position p holds card 59 - p, so 57, 56 and 55 give cards 2, 3
        // and 4.
        QCOMPARE((std::array<int, 4>{seance().lame[1], seance().lame[2], seance().lame[3], seance().lame[4]}),
                 (std::array<int, 4>{1, 57, 56, 55}));
        QCOMPARE(images(), (QStringList{"velmira01.gif", "velmira02.gif", "velmira03.gif", "velmira04.gif"}));
        QCOMPARE(boutonsVisibles(), QStringList{"OK"});
        QVERIFY(!plateauCouvert());
        QVERIFY(triangle()->reponse->text().startsWith(
            QStringLiteral("VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.\r\n\r\nPremière lame")));

        FAIT(clique(triangle(), "Command3"));
        QCOMPARE(triangle()->reponse->text(), QString());
        QVERIFY(plateauCouvert());
        for (int k = 1; k <= 4; ++k)
            QVERIFY(triangle()->lames[k]->isVisible());  // loaded, behind the cover
        QCOMPARE(images(), (QStringList{"velmira01.gif", "velmira02.gif", "velmira03.gif", "velmira04.gif"}));
        QCOMPARE(boutonsVisibles(), (QStringList{"Tirage", "Fin"}));

        // The second deal draws from the deck built at load.
        FAIT(clique(triangle(), "Command2"));
        QCOMPARE(seance().jeu.jeuOrdre, deck);
        // By the same rule, positions 54 to 51 give cards 5 to 8, none of them seen in the first
        // deal.
        QCOMPARE((std::array<int, 4>{seance().lame[1], seance().lame[2], seance().lame[3], seance().lame[4]}),
                 (std::array<int, 4>{54, 53, 52, 51}));
        QCOMPARE(images(), (QStringList{"velmira05.gif", "velmira06.gif", "velmira07.gif", "velmira08.gif"}));
        // A single heading proves that the second reading replaced the first instead of being
        // added to it.
        QCOMPARE(triangle()->reponse->text().count(QStringLiteral("VOICI")), 1);
    }

    // Runs without a scripted sequence, so deals can land on cards that have no text or picture in
    // the fixture and must still go through.
    void lamesDistinctesDeLHorloge()
    {
        FAIT(ouvreLecture(tirageEnTriangle));
        for (int deal = 0; deal < 50; ++deal) {
            FAIT(clique(triangle(), "Command2"));
            QList<int> vues{seance().lame[1], seance().lame[2], seance().lame[3], seance().lame[4]};
            // Sorting puts equal positions side by side, which is what adjacent_find needs to
            // detect a duplicate.
            std::sort(vues.begin(), vues.end());
            QVERIFY(std::adjacent_find(vues.begin(), vues.end()) == vues.end());
            for (int p : vues)
                QVERIFY(estPosition(p));
            // Clears the table and brings back the deal button, which is hidden after each deal,
            // ready for the next round.
            FAIT(clique(triangle(), "Command3"));
        }
    }

    void carteAgrandie()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "12", "7", "57"}));
        // Slot 2 was given card 12, so the enlarged picture must be velmira12.gif.
        QTest::mouseClick(triangle()->lames[2], Qt::LeftButton);
        auto* carte = qobject_cast<frmCarte*>(fenetre(QStringLiteral("frmCarte")));
        QVERIFY(carte && carte->isVisible());
        QCOMPARE(carte->lame->fileName(), QStringLiteral("velmira12.gif"));
        // The card window outlives the spread.
        FAIT(clique(triangle(), "Command3"));
        FAIT(clique(triangle(), "Command1"));
        QTRY_VERIFY(!triangle());
        QVERIFY(carte->isVisible());
    }

    // Closing the window directly, without the "Fin" button, must still destroy the form, show the
    // menu and clear the selected option.
    void fermetureParAilleurs()
    {
        FAIT(ouvreLecture(tirageEnTriangle));
        QPointer<frmTriangle> f = triangle();
        f->close();
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
        QVERIFY(!menu()->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    }
};

// Supplies main with a QApplication and runs the slots. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTriangle)
#include "tst_triangle.moc"
