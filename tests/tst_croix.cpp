// The cross spread, end to end from the menu.

#include "app/mainVelmira.h"
#include "deck/jeu.h"
#include "spreads/frmCroix.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Plays the cross spread through its window, with typed cards and with dealt ones, and checks what
// is shown after each button. The helpers read the live window: its visible commands, its visible
// cards and its placeholders. Chance is scripted with installeSuiteHasard(), so a test can name
// the deck positions it expects. The state in croixEnCours() outlives the window, and several
// tests depend on that: one clears it first, others check what the next opening takes from it. A
// dealt reading runs through Tirage, up to two complements, Analyse, OK and then FIN.
frmCroix* croix()
{
    return qobject_cast<frmCroix*>(fenetre(QStringLiteral("frmCroix")));
}

// Gives the random value that makes a draw land on deck position p, so scripted draws read as
// positions.
double v(int p)
{
    return valeurPour(p);
}

// What the user sees: the controls shown and usable, front to back.
QStringList commandes()
{
    // The names are listed from front to back, so where two buttons share a place the one the user
    // can reach comes first in the result.
    QStringList vues;
    for (const char* nom : {"Command1", "Option3", "Option2", "Option1", "Command2"}) {
        auto* c = croix()->findChild<QAbstractButton*>(QLatin1String(nom));
        if (c->isVisible())
            vues << c->text() + (c->isEnabled() ? "" : " (disabled)");
    }
    return vues;
}

QStringList cartesVisibles()
{
    // Indices 1 to 5 are the places of the cross, 6 and 7 the complements; the result keeps that
    // order, not the order in which cards appeared.
    QStringList vues;
    for (int i = 1; i <= 7; ++i)
        if (croix()->lames[i]->isVisible())
            vues << croix()->lames[i]->fileName();
    return vues;
}

// Asks whether all five placeholders are in the given state. A half-covered board gives false for
// true and for false alike, so one call is not the negation of the other.
bool placesCouvertes(bool couvertes)
{
    for (int i = 1; i <= 5; ++i)
        if (croix()->caches[i]->isVisible() != couvertes)
            return false;
    return true;
}

// What the report says for cards 3, 9, 20, 4 and 41. A place has its heading, the card's general
// text and its text for that place, each followed by a space and a line break.
const QString base = QStringLiteral("Gauche : \r\nTrois. \r\nTrois à gauche. \r\n"
                                    "Droite : \r\nNeuf. \r\nNeuf à droite. \r\n"
                                    "Haut : \r\nVingt. \r\nVingt en haut. \r\n"
                                    "Bas : \r\nQuatre. \r\nQuatre en bas. \r\n"
                                    "Centre : \r\nQuarante et un. \r\nQuarante et un au centre. \r\n");
const QString premier = QStringLiteral("Premier complément : \r\nDouze. \r\nDouze en complément. \r\n");
// No line break ends this one: the closing text follows on the same line.
const QString second = QStringLiteral("Second complément : \r\nTrente-trois. \r\nTrente-trois en complément. ");

}  // namespace

class TestCroix : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        // A card's texts are numbered 1000 + 10 * card + place, with 0 for the general text: 1203
        // is card 20 at the top. Left is 1, right 2, top 3, bottom 4, and the centre and both
        // complements share 5, as 1415 and 1125 show. 801 to 807 are headings, 808 the closing
        // text.
        FAIT(dossier->ecrisBase(baseDe({
            {801, "Gauche :"},
            {802, "Droite :"},
            {803, "Haut :"},
            {804, "Bas :"},
            {805, "Centre :"},
            {806, "Premier complément :"},
            {807, "Second complément :"},
            {808, "Fin de la croix."},
            {1030, "Trois."},
            {1031, "Trois à gauche."},
            {1040, "Quatre."},
            {1044, "Quatre en bas."},
            {1090, "Neuf."},
            {1092, "Neuf à droite."},
            {1120, "Douze."},
            {1125, "Douze en complément."},
            {1200, "Vingt."},
            {1203, "Vingt en haut."},
            {1330, "Trente-trois."},
            {1335, "Trente-trois en complément."},
            {1410, "Quarante et un."},
            {1415, "Quarante et un au centre."},
        })));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    void lectureManuelle_data()
    {
        QTest::addColumn<QString>("compl1");
        QTest::addColumn<QString>("compl2");
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<QStringList>("complements");
        QTest::newRow("no complement") << ""
                                       << "" << base + "Fin de la croix. \r\n"
                                       << QStringList{};
        QTest::newRow("one complement") << "12"
                                        << "" << base + premier + "Fin de la croix. \r\n"
                                        << QStringList{"velmira12.gif"};
        QTest::newRow("two complements") << "12"
                                         << "33" << base + premier + second + "Fin de la croix. \r\n"
                                         << QStringList{"velmira12.gif", "velmira33.gif"};
        // An empty first box must not move the second card up: it keeps the heading "Second
        // complément".
        QTest::newRow("second complement only") << ""
                                                << "33" << base + second + "Fin de la croix. \r\n"
                                                << QStringList{"velmira33.gif"};
    }
    void lectureManuelle()
    {
        QFETCH(QString, compl1);
        QFETCH(QString, compl2);
        QFETCH(QString, rapport);
        QFETCH(QStringList, complements);
        // The entries go left, right, top, bottom, centre, then the complements, which may be
        // empty.
        FAIT(ouvreLecture(tirageEnCroix, {"3", "9", "20", "4", "41", compl1, compl2}));
        frmCroix* f = croix();
        QVERIFY(f->isMaximized());
        QCOMPARE(f->reponse->text(), rapport);
        QVERIFY(f->reponse->isVisible());
        QCOMPARE(commandes(), (QStringList{"FIN", "OK (disabled)"}));
        // FIN stands in front of the disabled OK, in the same place.
        QCOMPARE(f->childAt(f->boutonFin->geometry().center()), f->boutonFin);
        QCOMPARE(cartesVisibles(),
                 QStringList({"velmira03.gif", "velmira09.gif", "velmira20.gif", "velmira04.gif", "velmira41.gif"}) +
                     complements);
        QVERIFY(placesCouvertes(false));
        // The featured card, its placeholder and the instructions belong to a dealt reading and
        // stay hidden when the cards were typed.
        QVERIFY(!f->lameVedette->isVisible() && !f->caches[6]->isVisible() && !f->consignes->isVisible());
        // Showing a reading must leave no text file behind in the program's folder.
        QCOMPARE(dossier->fichiers().filter(".txt"), QStringList());

        QPointer<frmCroix> garde(f);
        FAIT(clique(f, "Command1"));
        QTRY_VERIFY(garde.isNull());
        // Back in the menu, the cross is no longer checked but still has the focus, so the
        // keyboard user is where they left off.
        auto* choixDeLaCroix = menu()->findChild<QRadioButton*>(QStringLiteral("Option2"));
        QVERIFY(menu()->isVisible());
        QVERIFY(!choixDeLaCroix->isChecked());
        QCOMPARE(menu()->focusWidget(), choixDeLaCroix);
    }

    void lectureAutomatique()
    {
        croixEnCours().croix.fill(0);  // a fresh run: no earlier cross reading
        // With this sequence, position 1 of the deck holds card 01 and position p from 2 on holds
        // card 59 - p: position 2 shows 57 and position 57 shows 02. The file names expected below
        // follow from it.
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnCroix));
        frmCroix* f = croix();
        // Waiting: the featured card, the placeholders, Tirage and FIN.
        QCOMPARE(croixEnCours().croix[5], 1);
        QCOMPARE(f->lameVedette->fileName(), QStringLiteral("velmira01.gif"));
        QVERIFY(f->lameVedette->isVisible() && f->caches[6]->isVisible());
        QVERIFY(placesCouvertes(true));
        QCOMPARE(cartesVisibles(), QStringList());
        QVERIFY(!f->reponse->isVisible());
        QCOMPARE(f->consignes->text(), QStringLiteral("Posez mentalement votre question et\r\ncliquez sur le bouton "
                                                      "Tirage\r\nou cliquez sur Fin pour terminer."));
        QCOMPARE(commandes(), (QStringList{"FIN", "Tirage"}));

        // Draws full of repeats: every place, then each complement, differs.
        installeSuiteHasard({v(1), v(1), v(2), v(1), v(2), v(3), v(3), v(4), v(1), v(5),  // the deal
                             v(5), v(1), v(6),                                            // first complement
                             v(6), v(1), v(7),                                            // second complement
                             v(2), v(3), v(9)});                                          // featured after OK
        FAIT(clique(f, "Option1"));
        QCOMPARE((std::array<int, 5>{croixEnCours().croix[1], croixEnCours().croix[2], croixEnCours().croix[3],
                                     croixEnCours().croix[4], croixEnCours().croix[5]}),
                 (std::array<int, 5>{1, 2, 3, 4, 5}));
        QCOMPARE(cartesVisibles(),
                 (QStringList{"velmira01.gif", "velmira57.gif", "velmira56.gif", "velmira55.gif", "velmira54.gif"}));
        QVERIFY(placesCouvertes(false));
        QVERIFY(f->lameVedette->isVisible());
        // The deal has put 5 into croix[5], yet the featured picture still shows the card chosen
        // before it.
        QCOMPARE(f->lameVedette->fileName(), QStringLiteral("velmira01.gif"));
        QCOMPARE(f->consignes->text(), QStringLiteral("Demandez éventuellement 1 lame complémentaire en cliquant  sur "
                                                      "le bouton complément ou cliquez sur Analyse."));
        QCOMPARE(commandes(), (QStringList{"Analyse", "Complément"}));

        FAIT(clique(f, "Option2"));
        QCOMPARE(croixEnCours().compl1, 6);
        // The choice releases itself after a draw, so that a second click can ask for the other
        // complement.
        QVERIFY(!f->choixComplement->isChecked());
        QCOMPARE(f->consignes->text(),
                 QStringLiteral("Demandez une autre lame complémentaire ou\r\nappuyez sur le bouton Analyse."));
        QCOMPARE(commandes(), (QStringList{"Analyse", "Complément"}));
        QCOMPARE(cartesVisibles().size(), 6);

        FAIT(clique(f, "Option2"));
        QCOMPARE(croixEnCours().compl2, 7);
        QCOMPARE(f->consignes->text(), QStringLiteral("Appuyez sur le bouton Analyse."));
        // With two complements drawn there is no third to ask for, and Analyse is left alone.
        QCOMPARE(commandes(), QStringList{"Analyse"});
        QCOMPARE(cartesVisibles().mid(5), (QStringList{"velmira53.gif", "velmira52.gif"}));

        FAIT(clique(f, "Option3"));
        QCOMPARE(commandes(), QStringList{"OK"});
        QVERIFY(f->reponse->isVisible() && !f->consignes->isVisible());
        QVERIFY(!f->lameVedette->isVisible() && !f->caches[6]->isVisible());
        // None of the dealt cards has a text in the base, so a heading is followed by two empty
        // lines. The second complement has one break fewer before the closing text.
        QVERIFY(f->reponse->text().startsWith(QStringLiteral("Gauche : \r\n\r\n\r\nDroite : ")));
        QVERIFY(f->reponse->text().endsWith(QStringLiteral("Premier complément : \r\n\r\n\r\n"
                                                           "Second complément : \r\n\r\nFin de la croix. \r\n")));
        // The hidden instructions already hold the wording for the next deal, which "OK" will
        // bring into view.
        QCOMPARE(f->consignes->text(), QStringLiteral("Posez mentalement votre question.\r\nAppuyez sur le bouton "
                                                      "Tirage\r\nou cliquez sur Fin pour terminer."));

        FAIT(clique(f, "Command2"));
        QCOMPARE(commandes(), (QStringList{"FIN", "Tirage"}));
        QVERIFY(!f->reponse->isVisible() && f->reponse->text().isEmpty() && f->consignes->isVisible());
        QVERIFY(placesCouvertes(true));
        QCOMPARE(cartesVisibles(), QStringList{"velmira54.gif"});  // the old centre, behind its placeholder
        QCOMPARE(croixEnCours().croix[5], 9);
        // Position 9 holds card 59 - 9 = 50.
        QCOMPARE(f->lameVedette->fileName(), QStringLiteral("velmira50.gif"));
        QVERIFY(f->lameVedette->isVisible() && f->caches[6]->isVisible());
    }

    void analyseJusteApresLeTirage()
    {
        // Cards 12 and 33, read at the centre, say "complément": the deals
        // must not put them there.
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnCroix));
        frmCroix* f = croix();
        // The first round takes both complements and the second none, so a complement left over
        // from the first would show up in the second report.
        for (int deal = 0; deal < 2; ++deal) {
            FAIT(clique(f, "Option1"));
            // croix[5] is a deck position; jeuOrdre[] gives the card's number, which is what the
            // texts are filed under.
            const int centre = seance().jeu.jeuOrdre[croixEnCours().croix[5]];
            QVERIFY(centre != 12 && centre != 33);
            if (deal == 0) {
                FAIT(clique(f, "Option2"));
                FAIT(clique(f, "Option2"));
                QVERIFY(f->choixComplement->isHidden());
            }
            FAIT(clique(f, "Option3"));
            // The word comes from the complements' headings and from the texts of cards 12 and 33
            // at place 5. With those cards kept out of the centre, finding it means that a
            // complement was reported.
            QCOMPARE(f->reponse->text().contains(QStringLiteral("complément")), deal == 0);
            FAIT(clique(f, "Command2"));
        }
    }

    void vedetteDifferenteDuTirageDUneAutreOuverture()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnCroix));
        // Set after the opening, so the deal takes positions 1 to 5 with no refusals.
        installeSuiteHasard({v(1), v(2), v(3), v(4), v(5)});
        FAIT(clique(croix(), "Option1"));
        FAIT(clique(croix(), "Option3"));
        FAIT(clique(croix(), "Command2"));
        FAIT(clique(croix(), "Command1"));
        QTRY_VERIFY(!croix());
        // The next opening's featured card: the draws run into positions
        // 1 to 4 of that deal before reaching a free one.
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnCroix));
        // With the state cleared, the same sequence gave position 1 in lectureAutomatique(). Here
        // the earlier deal is remembered although its window is gone, so the draws go on to 57,
        // which holds card 02.
        QCOMPARE(croixEnCours().croix[5], 57);
        QCOMPARE(croix()->lameVedette->fileName(), QStringLiteral("velmira02.gif"));
        QVERIFY(croix()->lames[5]->isHidden());
    }

    void centreCliqueApresLeTirage()
    {
        FAIT(ouvreLecture(tirageEnCroix));
        FAIT(clique(croix(), "Option1"));
        QTest::mouseClick(croix()->lames[5], Qt::LeftButton);
        QWidget* carte = fenetre(QStringLiteral("frmCarte"));
        QVERIFY(carte && carte->isVisible());
        // The enlarged picture must be the card just dealt to the centre, found through the
        // current croix[5], and not the featured card that used the same slot before the deal.
        QCOMPARE(carte->findChild<Picture*>(QStringLiteral("Image1"))->fileName(),
                 seance().jeu.jeuImage[croixEnCours().croix[5]]);
    }

    void fermetureParAilleurs()
    {
        FAIT(ouvreLecture(tirageEnCroix));
        FAIT(clique(croix(), "Option1"));
        FAIT(clique(croix(), "Option2"));  // FIN is hidden here; the window manager closes it anyway
        QPointer<frmCroix> f = croix();
        f->close();
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
        QVERIFY(!menu()->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
        // The next reading starts afresh: its first "Complément" is the first.
        FAIT(ouvreLecture(tirageEnCroix));
        FAIT(clique(croix(), "Option1"));
        FAIT(clique(croix(), "Option2"));
        // Had the complement of the abandoned reading still counted, this click would have been
        // the second and the button would be hidden.
        QVERIFY(croix()->choixComplement->isVisible());
        QCOMPARE(croixEnCours().compl2, 0);
    }
};

// The tests need a QApplication, which this main() creates; the .moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCroix)
#include "tst_croix.moc"
