// The spread choice and the draw-mode dialog.

#include "app/frmWait.h"
#include "app/mainVelmira.h"
#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/OptionButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Null when no frmWait is open, since qobject_cast passes null through. Each call looks the window
// up again, so QTRY_VERIFY(!dialogue()) can wait for it to close.
frmWait* dialogue()
{
    return qobject_cast<frmWait*>(fenetre(QStringLiteral("frmWait")));
}

// Keeps the order of `noms`, so the result compares directly with an expected list. A name that no
// child bears is left out just as a hidden one is. isVisible() also needs the dialog itself on
// screen, so calling this before it is shown gives an empty list.
QStringList visibles(QWidget* f, const QStringList& noms)
{
    QStringList vus;
    for (const QString& nom : noms)
        if (const QWidget* w = f->findChild<QWidget*>(nom); w && w->isVisible())
            vus << nom;
    return vus;
}

// Numbering starts at 1, as the boxes' does: numerotes("lblLame", 4) gives lblLame1 to lblLame4. A
// bound of 0 gives an empty list.
QStringList numerotes(const char* debut, int jusqua = 14)
{
    QStringList noms;
    for (int i = 1; i <= jusqua; ++i)
        noms << QLatin1String(debut) + QString::number(i);
    return noms;
}

QStringList cases()
{
    return numerotes("txtLame");
}

// Every caption name looked for. Label3 belongs to no row's expected list, so a dialog that showed
// it would fail the comparison.
const QStringList etiquettes = QStringList{"Label2", "Label3"} + numerotes("lblLame");

// -1, 0 or 1: whether a comes before b, at the same place, or after it.
int signe(int a, int b)
{
    // Compares instead of subtracting, so the result is exactly -1, 0 or 1 and two signs can be
    // tested for equality.
    return (a > b) - (a < b);
}

// How a card's place on its board stands to another's along one axis: before
// it only when its middle is past the other's near edge, so that cards the
// board lays roughly in one row or column stand level.
int ordreSurLaPlanche(int debutA, int finA, int debutB, int finB)
{
    // With A from 0 to 100 and B from 60 to 160, A's middle 50 falls short of 60, so A is before
    // B. With B from 40 to 140 neither middle clears the other's near edge, and the two stand
    // level.
    if ((debutA + finA) / 2 < debutB)
        return -1;
    if ((debutB + finB) / 2 < debutA)
        return 1;
    return 0;
}

// Where the cards of a manual reading of every place lie on the spread's
// board, by place, in twips.
QMap<int, QRect> placesSurLaPlanche(const FenetreTirage* planche)
{
    // Keyed by place, so two cards given the same place would leave one entry. The caller's check
    // on the map's size therefore catches a doubled place as well as a missing one.
    QMap<int, QRect> places;
    for (const LameDeLecture& lame : planche->lecture().lames)
        places[lame.place] = lame.dessin;
    return places;
}

}  // namespace

// Each test drives the running program as a user does: a choice in the menu opens the dialog,
// Option1 shows the boxes, Command1 validates them, and a spread window opens or a box is refused.
// What the program keeps is read from seance(), which outlives the dialog, so tests that depend on
// its earlier content set it themselves before opening.
class TestDialogue : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

    // `type` is the spread's number, from which the tables give the name of its menu button. A
    // failed QVERIFY leaves this helper and not the test that called it, so calls go through FAIT.
    void ouvre(int type)
    {
        FAIT(clique(menu(), QLatin1String(presentationDe(tirageNumero(short(type))).choixDuMenu)));
        QVERIFY(dialogue());
        // The tests look at focus and visibility straight after this, and neither is settled until
        // the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dialogue()));
    }
    // Entries are typed; a very long one is pasted, as a user would.
    void remplis(const QStringList& entrees)
    {
        // entrees counts from 0 and the boxes from 1, so entrees[0] goes to txtLame1. An empty
        // entry leaves its box untouched, and a list shorter than the spread leaves the last boxes
        // as they were.
        for (int i = 0; i < entrees.size(); ++i) {
            if (entrees[i].size() > 100)
                dialogue()->cases[i + 1]->insert(entrees[i]);
            else if (!entrees[i].isEmpty())
                FAIT(tape(dialogue(), QStringLiteral("txtLame%1").arg(i + 1), entrees[i]));
        }
    }

private slots:
    // Runs before every test and every data row. The folder and its base are written first, so
    // they are there when the program starts.
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDe({{808, "Fin."}})));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        // The program is reset while its folder's object still exists; the other order would take
        // the folder's object away from under it.
        remetAZero();
        dossier.reset();
    }

    // Rows come from the program's own table, so a spread added there is tested without a change
    // here. A spread of four boxes expects Label2 and lblLame1 to lblLame4.
    void etatsDuDialogue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("casesMontrees");
        QTest::addColumn<QStringList>("etiquettesMontrees");
        // Label2 asks for the entries; each box of the spread has its caption.
        for (const Presentation* ligne : tirages()) {
            QStringList montrees = QStringList{"Label2"} + numerotes("lblLame", ligne->tirage.cases);
            QTest::newRow(qPrintable(ligne->tirage.nom))
                << int(ligne->tirage.numero) << ligne->tirage.cases << montrees;
        }
    }
    void etatsDuDialogue()
    {
        QFETCH(int, type);
        QFETCH(int, casesMontrees);
        QFETCH(QStringList, etiquettesMontrees);
        // Set to the opposite of what is expected, so that the check for Automatique below proves
        // that opening the dialog sets the mode and does not merely inherit it.
        seance().modeTirage = ModeTirage::Manuel;
        FAIT(ouvre(type));
        frmWait* d = dialogue();
        // Compares addresses: the session must point at the table's own entry for this spread, not
        // at a copy of it.
        QCOMPARE(seance().typeTirage, &tirageNumero(short(type)));
        QVERIFY(!menu()->isVisible());
        QCOMPARE(seance().modeTirage, ModeTirage::Automatique);
        // The session already says Automatique, yet neither button is checked: the user still has
        // to choose. The keyboard waits on the automatic choice.
        QVERIFY(!d->choixManuel->isChecked() && !d->choixAutomatique->isChecked());
        QCOMPARE(QApplication::focusWidget(), d->choixAutomatique);
        QCOMPARE(visibles(d, cases()), QStringList());
        QCOMPARE(visibles(d, etiquettes), QStringList());
        QVERIFY(!d->boutonOK->isVisible());
        QCOMPARE(d->erreur->text(), QStringLiteral("Saisie erronée, vérifiez svp..."));

        FAIT(clique(d, "Option1"));
        QCOMPARE(visibles(d, cases()), cases().mid(0, casesMontrees));
        QCOMPARE(visibles(d, etiquettes), etiquettesMontrees);
        QVERIFY(d->boutonOK->isVisible());
        QCOMPARE(seance().modeTirage, ModeTirage::Manuel);
        // The keyboard in the plan's first box: the top row's leftmost.
        QWidget* premiere = d->cases[1];
        // Pairs compare the height first and the left edge only on a tie: a box at y 40, x 90
        // comes before one at y 60, x 10. Null and hidden entries of the array are passed over.
        // The first box by number need not be the first by position.
        for (QWidget* c : d->cases)
            if (c && c->isVisible() && std::pair(c->y(), c->x()) < std::pair(premiere->y(), premiere->x()))
                premiere = c;
        QCOMPARE(QApplication::focusWidget(), premiere);
        // Choosing it again changes nothing.
        FAIT(tape(d, "txtLame1", "9"));
        // The 9 typed just before would be gone if a second click on the same choice emptied or
        // rebuilt the boxes.
        FAIT(clique(d, "Option1"));
        QCOMPARE(d->cases[1]->text(), QStringLiteral("9"));
        QCOMPARE(visibles(d, cases()), cases().mid(0, casesMontrees));
    }

    // `fautive` is the number of the box that must be refused, counted from 1. The cross can do
    // without boxes 6 and 7, even with 7 filled and 6 empty, and the Velmira spread without box 14
    // alone.
    void casesRequises_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("entrees");
        QTest::addColumn<int>("fautive");  // 0: accepted
        QTest::newRow("triangle complete") << 1 << QStringList{"1", "2", "3", "4"} << 0;
        QTest::newRow("triangle, box 4 empty") << 1 << QStringList{"1", "2", "3"} << 4;
        QTest::newRow("cross without complements") << 2 << QStringList{"1", "2", "3", "4", "5"} << 0;
        QTest::newRow("cross, box 5 empty") << 2 << QStringList{"1", "2", "3", "4", "", "6"} << 5;
        QTest::newRow("cross, second complement only") << 2 << QStringList{"1", "2", "3", "4", "5", "", "7"} << 0;
        QTest::newRow("Velmira without cut card")
            << 3 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"} << 0;
        QTest::newRow("Velmira, complementary box empty")
            << 3 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "", "14"} << 13;
        QTest::newRow("Velmira, first box empty")
            << 3 << QStringList{"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"} << 1;
    }
    void casesRequises()
    {
        QFETCH(int, type);
        QFETCH(QStringList, entrees);
        QFETCH(int, fautive);
        FAIT(ouvre(type));
        FAIT(clique(dialogue(), "Option1"));
        FAIT(remplis(entrees));
        FAIT(clique(dialogue(), "Command1"));
        // Checked before the outcome is looked at: Command1 stores the entries in the session
        // whether or not they are accepted. Places past the end of the list must read empty, so a
        // triangle given three entries expects nothing at 4 to 14.
        for (int i = 1; i <= 14; ++i)
            QCOMPARE(seance().saisie[i], i <= entrees.size() ? entrees[i - 1] : QString());
        if (fautive == 0) {
            // The dialog may go only once the event loop runs, hence the retrying check rather
            // than an immediate one.
            QTRY_VERIFY(!dialogue());
            QCOMPARE(seance().modeTirage, ModeTirage::Manuel);
            return;
        }
        frmWait* d = dialogue();
        QVERIFY(d && d->isVisible());
        QVERIFY(d->erreur->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->cases[fautive]);
        // A refusal keeps all that was typed, so the user mends one box and need not start over.
        for (int i = 1; i <= entrees.size(); ++i)
            QCOMPARE(d->cases[i]->text(), entrees[i - 1]);
    }

    void refusPuisCorrection()
    {
        FAIT(ouvre(1));
        FAIT(clique(dialogue(), "Option1"));
        // 58 is one past the last card, 57, so box 2 alone is at fault.
        FAIT(remplis({"1", "58", "3", "4"}));
        FAIT(clique(dialogue(), "Command1"));
        frmWait* d = dialogue();
        QVERIFY(d && d->erreur->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->cases[2]);
        // The refused entry must be selected: the keys sent next are 5 and 7 with nothing erased
        // first, and would otherwise be added to the 58.
        QCOMPARE(d->cases[2]->selectedText(), QStringLiteral("58"));
        // Typing replaces the selected entry; the error label stays until the dialog closes.
        QTest::keyClicks(d->cases[2], "57");
        QVERIFY(d->erreur->isVisible());
        // Return in a box validates the dialog as Command1 does.
        QTest::keyClick(d->cases[2], Qt::Key_Return);
        QTRY_VERIFY(!dialogue());
        QVERIFY(fenetre(QStringLiteral("frmTriangle")));
        QCOMPARE(seance().saisie[2], QStringLiteral("57"));
    }

    // A physical deck holds each card once: a card typed twice is refused
    // at its second place, whichever boxes and spellings, complements and
    // the cut card included, and the box names the place that has it.
    void memeLameDeuxFois_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("entrees");
        QTest::addColumn<int>("fautive");
        QTest::addColumn<QString>("attendu");
        const QStringList velmira = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
        QTest::newRow("triangle") << 1 << QStringList{"5", "12", "5", "40"} << 3
                                  << "La lame 5 est déjà à la place « 1ère Lame »";
        // Both " 7 " and "07" are read as card 7, so cards are compared as numbers and not as
        // text. The message gives the number, not either spelling.
        QTest::newRow("two spellings of one card")
            << 1 << QStringList{" 7 ", "12", "33", "07"} << 4 << "La lame 7 est déjà à la place « 1ère Lame »";
        QTest::newRow("cross, a complement")
            << 2 << QStringList{"1", "2", "3", "4", "5", "3"} << 6 << "La lame 3 est déjà à la place « Lame du haut »";
        QTest::newRow("cross, both complements") << 2 << QStringList{"1", "2", "3", "4", "5", "9", "09"} << 7
                                                 << "La lame 9 est déjà à la place « Premier complément »";
        // The bands take three boxes each, so box 4 is the first card of band 2. The 4 typed again
        // in box 12 is refused there, and the message names the earlier place.
        QTest::newRow("Velmira, a band") << 3 << QStringList{"1", "2", "3",  "4",  "5", "6", "7",
                                                             "8", "9", "10", "11", "4", "13"}
                                         << 12 << "La lame 4 est déjà à la place « Bande 2, lame 1 »";
        QTest::newRow("Velmira, the cut card")
            << 3 << velmira + QStringList{"13"} << 14 << "La lame 13 est déjà à la place « Ultime précision »";
    }
    void memeLameDeuxFois()
    {
        QFETCH(int, type);
        QFETCH(QStringList, entrees);
        QFETCH(int, fautive);
        QFETCH(QString, attendu);
        FAIT(ouvre(type));
        FAIT(clique(dialogue(), "Option1"));
        FAIT(remplis(entrees));
        FAIT(clique(dialogue(), "Command1"));
        frmWait* d = dialogue();
        QVERIFY(d && d->isVisible() && d->erreur->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->cases[fautive]);
        // The reason is given twice, to the mouse as a tooltip and to assistive tools as the
        // accessible description, and the two must agree.
        QCOMPARE(d->cases[fautive]->toolTip(), attendu);
        QCOMPARE(d->cases[fautive]->accessibleDescription(), attendu);
        QVERIFY(!fenetre(QStringLiteral("frmTriangle")) && !fenetre(QStringLiteral("frmCroix")) &&
                !fenetre(QStringLiteral("frmVelmira")));
        // Mended, the reading opens.
        QTest::keyClicks(d->cases[fautive], "50");
        QTest::keyClick(d->cases[fautive], Qt::Key_Return);
        QTRY_VERIFY(!dialogue());
        QCOMPARE(seance().saisie[fautive], QStringLiteral("50"));
    }

    void entreesRefusees_data()
    {
        // Besides plain words and numbers out of range, these are forms a lenient reader might
        // take for a card: a sign, a decimal point, an exponent, a trailing letter, numerals of
        // other scripts.
        QTest::addColumn<QString>("entree");
        for (const char* mauvaise : {"abc", "0", "58", "3.5", "-1", "1e1", "+7", "7a", "١٢", "七"})
            QTest::newRow(mauvaise) << QString::fromUtf8(mauvaise);
        // Far too many digits for an integer type: it must be refused and not wrap round to some
        // card.
        QTest::newRow("very long") << QString(5000, u'7');
        // Leading zeros are accepted elsewhere, as in "07", so this one is refused for its value,
        // 58, and not for its zeros.
        QTest::newRow("long zeros then 58") << QString(300, u'0') + "58";
    }
    void entreesRefusees()
    {
        QFETCH(QString, entree);
        // In a required box of each spread, and in the optional boxes: the
        // cross's second complement and the Velmira cut card.
        // The faulty box then says what it wants.
        const QList<std::tuple<int, int, QString>> cas = {
            {1, 3, QStringLiteral("3ème Lame : un nombre de 1 à 57")},
            {2, 3, QStringLiteral("Lame du haut : un nombre de 1 à 57")},
            {2, 7, QStringLiteral("Second complément : un nombre de 1 à 57, ou rien")},
            {3, 3, QStringLiteral("Bande 1, lame 3 : un nombre de 1 à 57")},
            {3, 14, QStringLiteral("La Coupe : un nombre de 1 à 57, ou rien")}};
        for (const auto& [type, boite, attendu] : cas) {
            FAIT(ouvre(type));
            FAIT(clique(dialogue(), "Option1"));
            QStringList entrees;
            // The first bound is the number of boxes and the second how many must be filled: 4 of
            // 4, 5 of 7, 13 of 14. Box i gets card i, so no duplicate can be the cause of the
            // refusal, and the optional boxes start empty.
            for (int i = 1; i <= (type == 1 ? 4 : type == 2 ? 7 : 14); ++i)
                entrees << (i <= (type == 1 ? 4 : type == 2 ? 5 : 13) ? QString::number(i) : QString());
            entrees[boite - 1] = entree;
            QLineEdit* cible = dialogue()->cases[boite];
            // Without this the box's own limit could cut the long entries short, and something
            // other than the intended text would be tested.
            cible->setMaxLength(100000);
            FAIT(remplis(entrees));
            // Read back from the box, so the later check compares with what the box really took.
            // From here on the name hides the helper `tape`, which is why the boxes are filled
            // before it.
            const QString tape = cible->text();
            FAIT(clique(dialogue(), "Command1"));
            frmWait* d = dialogue();
            // One data row goes through five cases, so a failure has to say which spread and box
            // it came from.
            const QByteArray ou = QStringLiteral("spread %1, box %2").arg(type).arg(boite).toUtf8();
            QVERIFY2(d && d->erreur->isVisible(), ou);
            QVERIFY2(QApplication::focusWidget() == d->cases[boite], ou);
            QCOMPARE(d->cases[boite]->text(), tape);
            QCOMPARE(d->cases[boite]->toolTip(), attendu);
            QCOMPARE(d->cases[boite]->accessibleDescription(), attendu);
            QCOMPARE(d->cases[1]->text(), QStringLiteral("1"));
            QVERIFY(!fenetre(QStringLiteral("frmTriangle")) && !fenetre(QStringLiteral("frmCroix")) &&
                    !fenetre(QStringLiteral("frmVelmira")));
            // The next case begins from the menu of a fresh program, on the same test folder.
            remetAZero();
            FAIT(demarreLeProgramme());
        }
    }

    // Each box names the place of the spread it fills, as the spread's
    // window names it.
    void placesNommees_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("triangle") << 1 << QStringList{"1ère Lame", "2ème Lame", "3ème Lame", "4ème Lame"};
        QTest::newRow("cross") << 2
                               << QStringList{"Lame de gauche", "Lame de droite",     "Lame du haut",     "Lame du bas",
                                              "Lame du centre", "Premier complément", "Second complément"};
        // Box order for this spread: three bands of three, three results, the complement, then the
        // cut card, which makes 14.
        QTest::newRow("Velmira") << 3 << QStringList{"Bande 1, lame 1",  "Bande 1, lame 2", "Bande 1, lame 3",
                                                     "Bande 2, lame 1",  "Bande 2, lame 2", "Bande 2, lame 3",
                                                     "Bande 3, lame 1",  "Bande 3, lame 2", "Bande 3, lame 3",
                                                     "Résultat 1",       "Résultat 2",      "Résultat 3",
                                                     "Ultime précision", "La Coupe"};
    }
    void placesNommees()
    {
        QFETCH(int, type);
        QFETCH(QStringList, places);
        FAIT(ouvre(type));
        FAIT(clique(dialogue(), "Option1"));
        for (int i = 1; i <= places.size(); ++i) {
            QVERIFY(dialogue()->cases[i]->isVisible());
            // Before any refusal the tooltip is the bare name of the place. A refusal replaces it
            // with a message.
            QCOMPARE(dialogue()->cases[i]->toolTip(), places[i - 1]);
            QCOMPARE(dialogue()->cases[i]->accessibleDescription(), places[i - 1]);
        }
    }

    // Manual entry shows the spread's board in small: each box where the
    // board lays its place's card, right under the short name of that place,
    // all of it inside the dialog and nothing over anything else.
    void planDuTirage_data()
    {
        // The row carries an index into tirages(), not the spread's number; the test takes the
        // number from the entry it finds there.
        QTest::addColumn<int>("rang");
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            QTest::newRow(qPrintable(tirages()[rang]->tirage.nom)) << rang;
    }
    void planDuTirage()
    {
        QFETCH(int, rang);
        const Presentation& ligne = *tirages()[rang];
        const int n = ligne.tirage.cases;
        // Checked first because the loops below read plan[i - 1] for every box.
        QCOMPARE(ligne.plan.size(), n);
        FAIT(ouvre(ligne.tirage.numero));
        FAIT(clique(dialogue(), "Option1"));
        frmWait* d = dialogue();
        QCOMPARE(d->consigne->text(),
                 QStringLiteral("Tapez le numéro de chaque lame à sa place, comme sur le plan du tirage."));
        // Holds the boxes and captions already passed. Each new pair is compared with all of them,
        // so every two places are compared once. A box and its own caption are kept apart by the
        // check on their edges instead.
        QList<QRect> occupees;
        for (int i = 1; i <= n; ++i) {
            const QRect boite = d->cases[i]->geometry(), legende = d->legendes[i]->geometry();
            QVERIFY(d->legendes[i]->isVisible());
            QCOMPARE(d->legendes[i]->text(), ligne.plan[i - 1].legende);
            // QRect::bottom() is the last row inside the rectangle. A caption at y 20 with height
            // 15 ends on row 34, so its box may start at 35, touching it, and at 37 at the latest.
            QVERIFY(legende.bottom() < boite.top() && boite.top() - legende.bottom() <= 3);
            // One pixel is allowed for the rounding of centres when one width is odd and the other
            // even.
            QVERIFY(qAbs(legende.center().x() - boite.center().x()) <= 1);
            QVERIFY(d->rect().contains(boite) && d->rect().contains(legende));
            for (const QRect& autre : occupees)
                QVERIFY2(!autre.intersects(boite) && !autre.intersects(legende), qPrintable(QString::number(i)));
            occupees << boite << legende;
        }
        // The optional boxes are filled too, each with a different card: a place left blank would
        // have no card on the board to compare with.
        for (int i = 1; i <= n; ++i)
            FAIT(tape(d, QStringLiteral("txtLame%1").arg(i), QString::number(i)));
        FAIT(clique(d, "Command1"));
        QTRY_VERIFY(fenetreDuTirage());
        const QMap<int, QRect> planche = placesSurLaPlanche(fenetreDuTirage());
        QCOMPARE(planche.size(), n);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const CaseDuPlan &a = ligne.plan[i - 1], &b = ligne.plan[j - 1];
                const QPoint ca = d->cases[i]->geometry().center(), cb = d->cases[j]->geometry().center();
                const QByteArray paire = QStringLiteral("boxes %1 and %2").arg(i).arg(j).toUtf8();
                // The dialog draws the plan as it is written...
                QVERIFY2(signe(ca.x(), cb.x()) == signe(a.colonne, b.colonne), paire);
                QVERIFY2(signe(ca.y(), cb.y()) == signe(a.ligne, b.ligne), paire);
                // ...and the plan never lays two places the other way round
                // from the board.
                const QRect &pa = planche[i], &pb = planche[j];
                const int x = ordreSurLaPlanche(pa.left(), pa.right(), pb.left(), pb.right());
                const int y = ordreSurLaPlanche(pa.top(), pa.bottom(), pb.top(), pb.bottom());
                // Only a true reversal fails. If the board puts A left of B, x is -1: columns 2
                // and 2 give 0 and pass, columns 3 and 2 give 1 and fail. Cards level on the board
                // leave the plan free.
                QVERIFY2(x == 0 || signe(a.colonne, b.colonne) != -x, paire);
                QVERIFY2(y == 0 || signe(a.ligne, b.ligne) != -y, paire);
            }
    }

    // A box that holds only spaces looks empty: where a box may stay empty
    // it names no card, where a card is needed it is refused as empty.
    void casesDEspaces_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("entrees");
        QTest::addColumn<int>("fautive");  // 0: accepted
        // The number of spaces varies from row to row, and in the accepted rows the blank box is
        // the last, where an empty one is allowed.
        QTest::newRow("cross, second complement") << 2 << QStringList{"1", "2", "3", "4", "5", "6", "   "} << 0;
        QTest::newRow("Velmira, cut card")
            << 3 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", " "} << 0;
        QTest::newRow("triangle, a required box") << 1 << QStringList{"1", "2", "  ", "4"} << 3;
        QTest::newRow("Velmira, the complement")
            << 3 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", " "} << 13;
    }
    void casesDEspaces()
    {
        QFETCH(int, type);
        QFETCH(QStringList, entrees);
        QFETCH(int, fautive);
        FAIT(ouvre(type));
        FAIT(clique(dialogue(), "Option1"));
        FAIT(remplis(entrees));
        FAIT(clique(dialogue(), "Command1"));
        if (fautive) {
            QVERIFY(dialogue() && dialogue()->erreur->isVisible());
            QCOMPARE(QApplication::focusWidget(), dialogue()->cases[fautive]);
            // The message has no "ou rien" at its end, since these boxes must hold a card.
            QCOMPARE(dialogue()->cases[fautive]->toolTip(),
                     nomDeLaPlace(*seance().typeTirage, fautive) + QStringLiteral(" : un nombre de 1 à 57"));
            return;
        }
        QTRY_VERIFY(fenetreDuTirage());
        // The reading holds every card typed, and nothing at the blank place.
        const Lecture lue = fenetreDuTirage()->lecture();
        // One entry of each accepted row is blank, hence one card fewer than entries. The loop
        // then finds each card's entry by its place, so a card that slid into another place would
        // fail.
        QCOMPARE(lue.lames.size(), entrees.size() - 1);
        for (const LameDeLecture& lame : lue.lames)
            QCOMPARE(QString::number(lame.carte), entrees[lame.place - 1]);
    }

    void entreesAcceptees_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<int>("carte");
        QTest::newRow("spaces around") << " 7 " << 7;
        QTest::newRow("leading zero") << "07" << 7;
        QTest::newRow("first card") << "1" << 1;
        QTest::newRow("last card") << "57" << 57;
    }
    void entreesAcceptees()
    {
        QFETCH(QString, entree);
        QFETCH(int, carte);
        FAIT(ouvre(1));
        FAIT(clique(dialogue(), "Option1"));
        // Box 1 holds 3 and not 1, because one row enters card 1 in box 3 and would otherwise be
        // refused as a duplicate.
        FAIT(remplis({"3", "2", entree, "4"}));
        FAIT(clique(dialogue(), "Command1"));
        QTRY_VERIFY(!dialogue());
        // The session keeps both forms: the text as typed, spaces and zeros included, and the
        // card's number read from it.
        QCOMPARE(seance().saisie[3], entree);
        QCOMPARE(seance().lame[3], carte);
    }

    void manuelPuisAutomatique()
    {
        // A marker in every place: if the automatic choice stored the boxes' content, or emptied
        // the old entries, it would show.
        seance().saisie.fill(QStringLiteral("avant"));
        FAIT(ouvre(1));
        FAIT(clique(dialogue(), "Option1"));
        FAIT(remplis({"1", "2", "3", "4"}));
        // This choice closes the dialog by itself, without Command1, so the four numbers typed
        // never reach the session.
        FAIT(clique(dialogue(), "Option2"));
        QTRY_VERIFY(!dialogue());
        QCOMPARE(seance().modeTirage, ModeTirage::Automatique);
        for (int i = 1; i <= 14; ++i)
            QCOMPARE(seance().saisie[i], QStringLiteral("avant"));
        QWidget* triangle = fenetre(QStringLiteral("frmTriangle"));
        QVERIFY(triangle && triangle->isVisible());
        QVERIFY(triangle->findChild<QPushButton*>(QStringLiteral("Command2"))->isVisible());
    }

    void modeAutomatiqueApresLeNavigateur()
    {
        // The browser leaves the session in manual mode. Opening a spread afterwards must not
        // inherit it, or the dialog would start from the wrong mode.
        FAIT(clique(menu(), "Option4"));
        QCOMPARE(seance().modeTirage, ModeTirage::Manuel);
        FAIT(clique(fenetre(QStringLiteral("frmDefil")), "Command2"));
        QTRY_VERIFY(!fenetre(QStringLiteral("frmDefil")));
        FAIT(ouvre(2));
        QCOMPARE(seance().modeTirage, ModeTirage::Automatique);
    }

    void fermeParLeGestionnaire()
    {
        FAIT(ouvre(3));
        // A QPointer turns null when its object is destroyed, so the wait below proves that the
        // dialog is deleted and not just hidden.
        QPointer<frmWait> d = dialogue();
        d->close();
        QTRY_VERIFY(d.isNull());
        QVERIFY(menu()->isVisible());
        // A radio button left checked would not change state when clicked again, so the spread
        // just closed could not be chosen a second time.
        for (const char* nom : {"Option1", "Option2", "Option3"})
            QVERIFY(!menu()->findChild<QRadioButton*>(QLatin1String(nom))->isChecked());
        // The same spread can be chosen again at once.
        FAIT(ouvre(3));
        QVERIFY(dialogue()->isVisible());
    }
};

// Sets up the QApplication that widgets need, then runs each private slot, with init and cleanup
// around every data row. The moc file is included after it because the Q_OBJECT class is defined
// in this source and not in a header.
QTEST_MAIN(TestDialogue)
#include "tst_dialogue.moc"
