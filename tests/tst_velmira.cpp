// The Velmira spread and its analysis, end to end from the menu.

#include "app/mainVelmira.h"
#include "deck/jeu.h"
#include "spreads/frmVelmira.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"

#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

namespace {

// The window is looked up again on each call, since closing a reading destroys it. The result is
// null when no window of that name exists or when it has another type.
frmVelmira* velmira()
{
    return qobject_cast<frmVelmira*>(fenetre(QStringLiteral("frmVelmira")));
}

// Turns a deck position into the random value that makes the draw land on it: queued first for the
// deal, v(20) gives the cut card 20.
double v(int p)
{
    return valeurPour(p);
}

// A database where each card's texts name the card: G general, H second
// part, U/D/T bands 1/2/3, R result, C cut card. Card 9's band-1 text
// begins a new line; card 8's general meaning begins a paragraph. Key 0812,
// the heading of band 2, is missing.
QByteArray baseDeLecture()
{
    // The fixed phrases of the report, which appear in it whether or not the cards have texts.
    QList<Enregistrement> e = {{808, "Fin."},          {809, "Analyse."},    {810, "La coupe :"},  {811, "Bande un :"},
                               {813, "Bande trois :"}, {814, "Résultats :"}, {815, "Précision :"}, {816, "Résultat :"}};
    // The thirteen cards typed for the places, plus 20 for the cut. Each key is built from the
    // card number: card 7 gets 1070 and 1076, then 2071, 2072, 2074 and 2075, then 3071.
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20}) {
        const QString n = QString::number(c);
        // The expected report shows what the two marks become: the leading space of card 9 gives
        // one line break before U9, and the µ of card 8 gives three before G8.
        e.append({{1000 + 10 * c, (c == 8 ? "µG" : "G") + n},
                  {1000 + 10 * c + 6, "H" + n},
                  {2000 + 10 * c + 1, (c == 9 ? " U" : "U") + n},
                  {2000 + 10 * c + 2, "D" + n},
                  {2000 + 10 * c + 4, "R" + n},
                  {2000 + 10 * c + 5, "T" + n},
                  {3000 + 10 * c + 1, "C" + n}});
    }
    // The loop appends card by card, so the keys go from 3011 for card 1 back to 1020 for card 2.
    // Sorting hands baseDe a list in ascending key order.
    std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.cle < b.cle; });
    return baseDe(e);
}

const QString sectionCoupe = QStringLiteral("La coupe : \r\nG20 C20 \r\n");
const QString debut = QStringLiteral("Analyse. \r\n");
// The report follows the places, not the card numbers. Places 1 to 3 hold 7, 9 and 3 with result
// 10, places 4 to 6 hold 4, 8 and 6 with result 11, places 7 to 9 hold 13, 1 and 2 with result 12,
// and place 13 holds 5. The missing heading of band 2 leaves an empty line after the separating
// one.
const QString suite = QStringLiteral("\r\n"
                                     "Bande un : \r\n"
                                     "G7 U7 H7 \r\n"
                                     "G9 \r\nU9 H9 \r\n"
                                     "G3 U3 H3 \r\n"
                                     "Résultat : G10 H10 \r\n"
                                     "\r\n"
                                     "\r\n"
                                     "G4 D4 H4 \r\n"
                                     "\r\n\r\nG8 D8 H8 \r\n"
                                     "G6 D6 H6 \r\n"
                                     "Résultat : G11 H11 \r\n"
                                     "\r\n"
                                     "Bande trois : \r\n"
                                     "G13 T13 H13 \r\n"
                                     "G1 T1 H1 \r\n"
                                     "G2 T2 H2 \r\n"
                                     "Résultat : G12 H12 \r\n"
                                     "\r\n"
                                     "Résultats : \r\n"
                                     "\r\n"
                                     "G10 R10 H10 \r\n"
                                     "G11 R11 H11 \r\n"
                                     "G12 R12 H12 \r\n"
                                     "\r\n"
                                     "Précision : \r\n"
                                     "G5 T5 H5 \r\n"
                                     "Fin. \r\n");

// What the user can see or choose at one step of the reading. The tests fill it by position, so
// moving a field changes the meaning of each expected state, and swapping two of the same type
// still compiles.
struct Etat {
    QList<int> couvertures;  // bands still covered
    QList<int> cartes;       // places whose pictures show
    bool coupe;
    bool ultime;          // "Ultime précision."
    QStringList options;  // enabled
    QStringList boutons;  // shown
    bool analyse;
};

// Reads the state from the widgets themselves, so the Velmira window must be open. isVisible also
// depends on the parents: in a hidden window nothing counts as shown.
Etat etat()
{
    frmVelmira* f = velmira();
    Etat e{};
    // Bands and covers are numbered in opposite directions; for band 2 the indices are 4 - 2 = 2
    // and 18 - 2 = 16.
    for (int bande = 1; bande <= 3; ++bande) {
        // Band 1 is covered by Shape3 and Image17, band 3 by Shape1 and Image15.
        const bool rectangle = f->cachesDesBandes[4 - bande]->isVisible();
        const bool logo = f->images[18 - bande]->isVisible();
        if (rectangle != logo)
            qWarning("band %d half covered", bande);
        // The rectangle alone decides whether the band counts as covered; a logo that disagrees
        // only produces the warning.
        if (rectangle)
            e.couvertures << bande;
    }
    for (int n = 1; n <= 13; ++n)
        if (f->images[n]->isVisible())
            e.cartes << n;
    e.coupe = f->images[14]->isVisible();
    e.ultime = f->legendePrecision->isVisible();
    // The order of this list is the order expected in Etat::options, for instance "Complément"
    // before "Analyse".
    for (OptionButton* o : {f->choixTirage, f->choixExterieur, f->choixConseil, f->choixComplement, f->choixAnalyse})
        if (o->isEnabled())
            e.options << o->text();
    for (QPushButton* b : {f->boutonFin, f->boutonOK})
        if (b->isVisible())
            e.boutons << b->text();
    e.analyse = f->reponse->isVisible();
    return e;
}

// A macro rather than a function, so that a failing QCOMPARE returns from the test itself and
// reports the caller's line. Callers wrap Etat{...} in a second pair of parentheses because braces
// do not protect commas from the preprocessor. The argument is evaluated once per field, so it
// must have no side effects.
#define VERIFIE_ETAT(attendu)                                                                                          \
    do {                                                                                                               \
        const Etat vu = etat();                                                                                        \
        QCOMPARE(vu.couvertures, (attendu).couvertures);                                                               \
        QCOMPARE(vu.cartes, (attendu).cartes);                                                                         \
        QCOMPARE(vu.coupe, (attendu).coupe);                                                                           \
        QCOMPARE(vu.ultime, (attendu).ultime);                                                                         \
        QCOMPARE(vu.options, (attendu).options);                                                                       \
        QCOMPARE(vu.boutons, (attendu).boutons);                                                                       \
        QCOMPARE(vu.analyse, (attendu).analyse);                                                                       \
    } while (false)

}  // namespace

// Drives the window through its options and buttons as a user would, then compares the widgets,
// the session and the report. Each test gets its own folder, database, pictures and freshly
// started program, so no reading carries over from one test to the next.
class TestVelmira : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    // The database and the pictures are written before the program starts, so that it finds them
    // in place.
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDeLecture()));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
    }
    // The program is reset while its folder still exists; only then is the folder released.
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    // An empty cut card must drop the whole section, heading included, and leave the rest of the
    // report unchanged.
    void lectureManuelle_data()
    {
        QTest::addColumn<QString>("coupeSaisie");
        QTest::addColumn<QString>("rapport");
        QTest::newRow("with a cut card") << "20" << debut + sectionCoupe + suite;
        QTest::newRow("without a cut card") << "" << debut + suite;
    }
    void lectureManuelle()
    {
        QFETCH(QString, coupeSaisie);
        QFETCH(QString, rapport);
        // The first thirteen entries fill places 1 to 13 in order; the last is the cut card.
        FAIT(ouvreLecture(tirageDeLaVelmira,
                          {"7", "9", "3", "4", "8", "6", "13", "1", "2", "10", "11", "12", "5", coupeSaisie}));
        frmVelmira* f = velmira();
        QVERIFY(f->isMaximized());
        QCOMPARE(f->reponse->text(), rapport);
        // A typed reading opens directly on its analysis: all bands uncovered, no option left to
        // choose, and the cut card hidden even when one was typed.
        VERIFIE_ETAT((Etat{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false, true, {}, {"OK"}, true}));
        QVERIFY(f->choixAnalyse->isChecked());
        QCOMPARE(f->images[1]->fileName(), QStringLiteral("velmira07.gif"));
        QCOMPARE(f->images[7]->fileName(), QStringLiteral("velmira13.gif"));
        QCOMPARE(f->images[13]->fileName(), QStringLiteral("velmira05.gif"));
        QCOMPARE(dossier->fichiers().filter(".txt"), QStringList());

        // A click on a card shows the card typed for that place.
        QTest::mouseClick(f->images[11], Qt::LeftButton);
        QCOMPARE(fenetre(QStringLiteral("frmCarte"))->findChild<Picture*>("Image1")->fileName(),
                 QStringLiteral("velmira11.gif"));

        // "OK" of a typed reading returns to the menu with the choice cleared.
        QPointer<frmVelmira> garde(f);
        // The QPointer turns null once the window is destroyed, and QTRY_VERIFY keeps the event
        // loop running until then.
        FAIT(clique(f, "Command1"));
        QTRY_VERIFY(garde.isNull());
        QVERIFY(menu()->isVisible());
        auto* choix = menu()->findChild<OptionButton*>(QStringLiteral("Option3"));
        // The option must be unchecked to be usable again, since a click on an already selected
        // option runs nothing.
        QVERIFY(choix->isEnabled() && !choix->isChecked());
    }

    // What is shown first is drawn first: on one worker, held until the
    // deal has asked for every card, the cut card and the first band are
    // decoded before the two bands still covered.
    void lesLamesMontreesDAbord()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageDeLaVelmira));
        frmVelmira* f = velmira();
        QMutex verrou;
        QStringList ordre;
        QSemaphore retenue;
        // The callback notes each file as its decoding begins. The first one blocks on the
        // semaphore and so occupies the only worker while the other requests pile up. The mutex is
        // released before that wait, so it is not held while the worker sleeps.
        Picture::fixeLesDecodeurs(1, [&](const QString& chemin) {
            QMutexLocker garde(&verrou);
            ordre << QFileInfo(chemin).fileName();
            const bool premiere = ordre.size() == 1;
            garde.unlock();
            if (premiere)
                retenue.acquire();
        });
        // The callback refers to local variables. Being declared after them, this guard runs first
        // on any exit, a failed comparison included, and replaces the callback before they are
        // destroyed.
        const auto remet = qScopeGuard([] { Picture::fixeLesDecodeurs(0); });
        // Selected from code, the option deals at once, with no click that
        // would paint the board while the worker is held.
        f->choixTirage->setChecked(true);
        retenue.release();
        // Once the decodings are done, ordre can be read here without the mutex.
        Picture::attendsLesDecodages();
        // Names are sorted because only the group a card belongs to matters, not its rank inside
        // the group.
        const auto fichiers = [f](std::initializer_list<int> places) {
            QStringList noms;
            for (int place : places)
                noms << f->images[place]->fileName();
            noms.sort();
            return noms;
        };
        // Twelve places and the cut card; the complementary card of place 13 is not loaded by the
        // deal.
        QCOMPARE(ordre.size(), 13);
        QCOMPARE(ordre.first(), f->images[14]->fileName());
        QStringList montrees = ordre.mid(1, 4), couvertes = ordre.mid(5);
        montrees.sort();
        couvertes.sort();
        QCOMPARE(montrees, fichiers({1, 2, 3, 10}));
        QCOMPARE(couvertes, fichiers({4, 5, 6, 7, 8, 9, 11, 12}));
    }

    void lectureAutomatique()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageDeLaVelmira));
        frmVelmira* f = velmira();
        // A copy taken before the first deal, to compare with the deck of the second reading.
        const auto deck = seance().jeu.jeuOrdre;
        const QStringList progression = {"Tirage"};
        VERIFIE_ETAT((Etat{{1, 2, 3}, {}, true, false, progression, {"Fin"}, false}));
        QCOMPARE(f->images[14]->fileName(), QStringLiteral("velmira01.gif"));  // cut card drawn at load

        // Repeated positions force new draws. After the cut 20, place 1 takes 3; the second 3 is
        // refused and place 2 takes 1; 1 and 3 are refused and place 3 takes 2; place 4 takes 4
        // and the next 4 is refused; 5 to 12 fill the rest. For the complement, 5 and 12 are
        // already placed, so 20 is kept.
        const QList<double> tirages = {v(20), v(3),  v(3), v(1), v(1), v(3),  v(2),  v(4),  v(4),
                                       v(5),  v(6),  v(7), v(8), v(9), v(10), v(11), v(12),  // the deal
                                       v(5),  v(12), v(20)};                                 // the complement
        installeSuiteHasard(tirages);
        FAIT(clique(f, "Tirage"));
        QCOMPARE(seance().coupe, 20);
        QCOMPARE(QList<int>(seance().lame.begin() + 1, seance().lame.begin() + 13),
                 (QList<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // The session holds positions in the shuffled deck, not card numbers: position 20 shows
        // card 39, position 3 card 56 and position 1 card 01.
        QCOMPARE(f->images[14]->fileName(), QStringLiteral("velmira39.gif"));  // a new cut card
        QCOMPARE(f->images[2]->fileName(), QStringLiteral("velmira01.gif"));
        QCOMPARE(f->images[1]->fileName(), QStringLiteral("velmira56.gif"));
        // Each step uncovers one band with its result card, here places 1 to 3 and 10, and enables
        // only what may follow.
        VERIFIE_ETAT((Etat{{2, 3}, {1, 2, 3, 10}, true, false, {"L'extérieur"}, {"Fin"}, false}));

        FAIT(clique(f, "Exterieur"));
        VERIFIE_ETAT((Etat{{3}, {1, 2, 3, 4, 5, 6, 10, 11}, true, false, {"Conseils"}, {"Fin"}, false}));
        FAIT(clique(f, "Conseil"));
        VERIFIE_ETAT((
            Etat{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, false, {"Complément", "Analyse"}, {"Fin"}, false}));
        FAIT(clique(f, "Complement"));
        QCOMPARE(seance().lame[13], 20);  // differs from the twelve, equals the cut card
        VERIFIE_ETAT((Etat{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true, true, {"Analyse"}, {"Fin"}, false}));
        FAIT(clique(f, "Analyse"));
        VERIFIE_ETAT((Etat{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false, true, {}, {"OK"}, true}));
        QVERIFY(f->reponse->text().startsWith(QStringLiteral("Analyse. \r\nLa coupe : \r\n")));
        QVERIFY(f->reponse->text().contains(QStringLiteral("\r\nPrécision : \r\n")));

        FAIT(clique(f, "Command1"));
        // After an automatic reading, "OK" keeps the window open and brings it back to its first
        // step, ready for another deal.
        VERIFIE_ETAT((Etat{{1, 2, 3}, {}, false, false, progression, {"Fin"}, false}));
        QVERIFY(f->reponse->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f->choixTirage);
        QVERIFY(!f->choixTirage->isChecked());

        // A second reading from the same deck, analysed without a complement:
        // the earlier reading's complementary card is not written.
        FAIT(clique(f, "Tirage"));
        QCOMPARE(seance().jeu.jeuOrdre, deck);
        FAIT(clique(f, "Exterieur"));
        FAIT(clique(f, "Conseil"));
        FAIT(clique(f, "Analyse"));
        QVERIFY(!f->choixComplement->isEnabled());
        // The session still holds the old card, so its value alone does not tell whether a
        // complement was drawn. The ending checked below has one blank line and three empty
        // results before "Fin.", with no "Précision" section.
        QCOMPARE(seance().lame[13], 20);
        // (The cards drawn here have no texts in this database: each result
        // line is empty.)
        QVERIFY(f->reponse->text().endsWith(QStringLiteral("Résultats : \r\n\r\n\r\n\r\n\r\nFin. \r\n")));
    }

    // No sequence of random values is installed here, so the draws vary and the test checks rules
    // rather than given cards, over twenty readings in the same window.
    void douzePlacesDistinctesDeLHorloge()
    {
        FAIT(ouvreLecture(tirageDeLaVelmira));
        for (int lecture = 0; lecture < 20; ++lecture) {
            FAIT(clique(velmira(), "Tirage"));
            FAIT(clique(velmira(), "Exterieur"));
            FAIT(clique(velmira(), "Conseil"));
            FAIT(clique(velmira(), "Complement"));
            // Element 0 is skipped because places are numbered from 1. The complement is included,
            // so thirteen positions are compared.
            QList<int> places(seance().lame.begin() + 1, seance().lame.end());
            std::sort(places.begin(), places.end());
            // Sorting brings equal positions side by side, so finding no equal neighbours proves
            // them all distinct.
            QVERIFY(std::adjacent_find(places.begin(), places.end()) == places.end());
            // After the sort, the lowest and highest positions bound the others. The cut card is
            // checked only for its range, since the complement may equal it.
            QVERIFY(estPosition(places.first()) && estPosition(places.last()) && estPosition(seance().coupe));
            FAIT(clique(velmira(), "Analyse"));
            FAIT(clique(velmira(), "Command1"));
        }
    }

    // Two ways out that skip "OK", one in mid-reading and one during the analysis. Both must
    // destroy the window, show the menu and clear its option, so that the spread can be opened
    // again.
    void finEtFermetureParAilleurs()
    {
        FAIT(ouvreLecture(tirageDeLaVelmira));
        FAIT(clique(velmira(), "Tirage"));
        QPointer<frmVelmira> f = velmira();
        FAIT(clique(f, "Command2"));
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
        QVERIFY(!menu()->findChild<OptionButton*>(QStringLiteral("Option3"))->isChecked());

        FAIT(ouvreLecture(tirageDeLaVelmira));
        f = velmira();
        FAIT(clique(f, "Tirage"));
        FAIT(clique(f, "Exterieur"));
        FAIT(clique(f, "Conseil"));
        FAIT(clique(f, "Analyse"));  // "Fin" is hidden now; the window manager closes it anyway
        f->close();
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
        QVERIFY(!menu()->findChild<OptionButton*>(QStringLiteral("Option3"))->isChecked());
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// here, after the class.
QTEST_MAIN(TestVelmira)
#include "tst_velmira.moc"
