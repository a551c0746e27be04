// The deck, the draw rule and the card window.

#include "app/mainVelmira.h"
#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"

#include <QTest>
#include <algorithm>
#include <cmath>

namespace {
// Gives null when no such window is found or when it is of another type, since qobject_cast yields
// null in both cases; positionHorsDuJeu relies on that.
frmCarte* fenetreCarte()
{
    return qobject_cast<frmCarte*>(fenetre(QStringLiteral("frmCarte")));
}
}  // namespace

class TestJeu : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this after every test function, even a failed one. positionHorsDuJeu expects no
    // card window at all, so one opened by an earlier test must not linger.
    void cleanup() { remetAZero(); }

    void ordreDesCartes()
    {
        Jeu jeu;
        jeu.prepare(false);
        // Positions count from 1 to 57, so slot 0 of the arrays is left out here and in the sort
        // below.
        for (int p = 1; p <= 57; ++p)
            QCOMPARE(jeu.jeuOrdre[p], p);
        QCOMPARE(jeu.jeuCode[9], QStringLiteral("09"));
        QCOMPARE(jeu.jeuImage[9], QStringLiteral("velmira09.gif"));
        QCOMPARE(jeu.jeuCode[10], QStringLiteral("10"));
        QCOMPARE(jeu.jeuImage[10], QStringLiteral("velmira10.gif"));
        QCOMPARE(jeu.jeuImage[57], QStringLiteral("velmira57.gif"));
    }

    void jeuMelangeAvecRepetitions()
    {
        // Card 1 three times, then every card from 57 down: the repeats are
        // drawn again and the deck is 1, 57, 56, ..., 2.
        installeSuiteHasard(suiteDuJeu());
        Jeu jeu;
        jeu.prepare(true);
        QCOMPARE(jeu.jeuOrdre[1], 1);
        for (int p = 2; p <= 57; ++p) {
            // The order runs backwards from the second position: p = 2 holds card 57 and p = 57
            // holds card 2.
            QCOMPARE(jeu.jeuOrdre[p], 59 - p);
            QCOMPARE(jeu.jeuCode[p], codeDeLame(59 - p));
            QCOMPARE(jeu.jeuImage[p], "velmira" + codeDeLame(59 - p) + ".gif");
        }
    }

    void jeuMelangeDeLHorloge()
    {
        Jeu jeu;
        jeu.prepare(true);
        std::array<int, 58> trie = jeu.jeuOrdre;
        std::sort(trie.begin() + 1, trie.end());
        for (int p = 1; p <= 57; ++p)
            QCOMPARE(trie[p], p);
        // A fair shuffle could come out in ascending order, but only once in 57! deals.
        QVERIFY(!std::is_sorted(jeu.jeuOrdre.begin() + 1, jeu.jeuOrdre.end()));
    }

    void regleDeTirage()
    {
        QCOMPARE(positionTiree(0.0), 1);
        QCOMPARE(positionTiree(std::nextafter(1.0, 0.0)), 57);
        QCOMPARE(positionTiree(double(std::nextafter(1.0f, 0.0f))), 57);
        // The boundary between two positions belongs to the upper one: 1/57 itself gives 2, and
        // the nearest double below it still gives 1.
        QCOMPARE(positionTiree(1.0 / 57), 2);
        QCOMPARE(positionTiree(std::nextafter(1.0 / 57, 0.0)), 1);
        // The clock's source gives every position, and nothing else.
        amorceHasard();
        std::array<int, 59> vues{};
        for (int i = 0; i < 20000; ++i) {
            const int p = tireLame();
            // QVERIFY leaves the function on failure, so an out-of-range p never reaches the index
            // below. With 20000 draws, each position expects about 350 hits.
            QVERIFY(p >= 1 && p <= 57);
            ++vues[p];
        }
        for (int p = 1; p <= 57; ++p)
            QVERIFY(vues[p] > 0);
    }

    void deuxAmorcesDeSuite()
    {
        amorceHasard();
        const double a = hasard();
        amorceHasard();
        // Seeding twice within the same instant must not restart the same sequence, as a seed read
        // from a coarse clock alone would.
        QVERIFY(hasard() != a);
    }

    void montreCarteDeuxFois()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({4, 9}));
        Jeu jeu;
        jeu.prepare(false);
        montreCarte(jeu, 4);
        montreCarte(jeu, 9);
        int fenetres = 0;
        // topLevelWidgets lists hidden windows too, so a second frmCarte would be counted even if
        // it were not showing.
        for (QWidget* f : QApplication::topLevelWidgets())
            fenetres += f->objectName() == QLatin1String("frmCarte");
        QCOMPARE(fenetres, 1);
        frmCarte* carte = fenetreCarte();
        QVERIFY(QTest::qWaitForWindowExposed(carte));
        QCOMPARE(carte->windowTitle(), QStringLiteral("Cliquer pour fermer"));
        QVERIFY(!(carte->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(carte->lame->fileName(), QStringLiteral("velmira09.gif"));
        // The file name alone would not prove that the picture was painted, so a pixel of the
        // rendered widget is compared as well.
        QCOMPARE(carte->lame->grab().toImage().pixel(100, 100), couleurDeCarte(9));

        QTest::mouseClick(carte->lame, Qt::LeftButton);
        QTRY_VERIFY(!carte->isVisible());
        // The next card comes up in the same window.
        montreCarte(jeu, 4);
        QCOMPARE(fenetreCarte(), carte);
        QVERIFY(QTest::qWaitForWindowExposed(carte));
        QCOMPARE(carte->lame->fileName(), QStringLiteral("velmira04.gif"));
        QCOMPARE(carte->lame->grab().toImage().pixel(100, 100), couleurDeCarte(4));
    }

    void survitASonOuvreur()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({5}));
        Jeu jeu;
        jeu.prepare(false);
        auto* ouvreur = new QWidget;
        // Qt deletes the widget itself after close(), hence the plain new and no use of the
        // pointer afterwards.
        ouvreur->setAttribute(Qt::WA_DeleteOnClose);
        ouvreur->show();
        montreCarte(jeu, 5);
        ouvreur->close();
        QApplication::processEvents();
        QVERIFY(fenetreCarte() && fenetreCarte()->isVisible());
    }

    void positionHorsDuJeu()
    {
        Jeu jeu;
        jeu.prepare(false);
        // The values just outside 1 to 57, and a negative one, must open nothing; 58 would already
        // be past the end of the 58-slot order array.
        montreCarte(jeu, 0);
        montreCarte(jeu, 58);
        montreCarte(jeu, -1);
        QVERIFY(!fenetreCarte());
    }
};

QTEST_MAIN(TestJeu)
#include "tst_jeu.moc"
