// A good citizen of the desktop: accessible names, keyboard paging, and
// saving or printing a reading.

#include "app/frmWait.h"
#include "app/mainVelmira.h"
#include "browser/frmCarte.h"
#include "browser/frmDefil.h"
#include "deck/jeu.h"
#include "lectures/impression.h"
#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/ecoute.h"
#include "ui/reglages.h"
#include "ui/style.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

// Runs the whole program against a temporary directory and drives its windows with real clicks and
// key presses, then checks what a user or a screen reader would meet. Before a test the files are
// written and the program is started, and afterwards both are undone, so no window or reading
// passes from one test to the next. Windows are fetched by object name or as the open board, and
// where a board must be gone before the test goes on, the test waits for it to disappear. Focus
// checks first wait for their window to be active, because Qt gives keyboard focus within the
// active window. Saved and printed readings are compared with the board they come from.
class TestBureau : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with its own directory and a freshly started program.
    void init()
    {
        // The directory comes first because the database and the card images are written into it,
        // and the program is started last so that it finds them there.
        dossier = std::make_unique<DossierDeTest>();
        // Keys stand in ascending order because the lookup is a binary search. A card's key joins
        // a position, the two-digit card code and a final digit: 1, "05" and 0 give 1050. So card
        // 5 laid in the triangle's first place yields "Cinq.", which the undo test looks for in
        // its report.
        FAIT(dossier->ecrisBase(baseDe({{801, "Gauche :"}, {808, "Fin."}, {1050, "Cinq."}, {1070, "Sept."}})));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
    }
    // Also runs when a test has failed halfway, so whatever windows that test left open are dealt
    // with here.
    void cleanup()
    {
        // The program is reset before its directory is released, so that it is not left running on
        // files that have gone.
        remetAZero();
        dossier.reset();
    }

    void chaqueControleANom()
    {
        // Looks at direct children, and at those with an object name: a nameless child, such as
        // one Qt creates inside a control, is passed over. The message gives window and control,
        // for instance "frmWait/Option2".
        auto verifie = [](QWidget* f) {
            QVERIFY(f);
            const auto controles = f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* c : controles)
                if (!c->objectName().isEmpty())
                    QVERIFY2(!nomAccessible(c).isEmpty(), qPrintable(f->objectName() + "/" + c->objectName()));
        };
        verifie(menu());
        FAIT(clique(menu(), "Option5"));
        verifie(fenetre(QStringLiteral("frmAide")));
        FAIT(clique(menu(), "Option4"));
        verifie(fenetre(QStringLiteral("frmDefil")));
        montreCarte(seance().jeu, 7);
        verifie(fenetre(QStringLiteral("frmCarte")));
        FAIT(clique(fenetre(QStringLiteral("frmDefil")), "Command2"));
        // Goes through the table of spreads rather than a fixed list, so a spread added to the
        // table has its dialog and its board checked as well.
        for (const Presentation* ligne : tirages()) {
            FAIT(clique(menu(), QLatin1String(ligne->choixDuMenu)));
            verifie(fenetre(QStringLiteral("frmWait")));
            FAIT(clique(fenetre(QStringLiteral("frmWait")), "Option2"));
            // A QPointer turns null when its window is destroyed. Waiting for that before the next
            // turn keeps fenetreDuTirage() from handing back the previous board.
            QPointer<QWidget> ouverte = fenetreDuTirage();
            QVERIFY2(ouverte, qPrintable(ligne->tirage.nom));
            verifie(ouverte);
            ouverte->close();
            QTRY_VERIFY(!ouverte);
        }
    }

    // A card's accessible name has two parts, its place and what can be seen there. While a card
    // is face down the second part must be "couverte", or a screen reader would give away a card
    // that the eye cannot see yet.
    void nomsDesLames()
    {
        // The entries fill places 1 to 4 in order, so place 1 holds card 7, read as the two-digit
        // code "07", and place 4 holds card 57.
        FAIT(ouvreLecture(tirageEnTriangle, {"7", "12", "33", "57"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QCOMPARE(nomAccessible(triangle->lames[1]), QStringLiteral("1ère Lame : lame 07"));
        QCOMPARE(nomAccessible(triangle->lames[4]), QStringLiteral("4ème Lame : lame 57"));
        // This step turns the cards face down again, and the name has to follow: the same control
        // goes from "lame 07" to "couverte".
        FAIT(clique(triangle, "Command3"));
        QCOMPARE(nomAccessible(triangle->lames[1]), QStringLiteral("1ère Lame : couverte"));
        FAIT(clique(triangle, "Command1"));
        QTRY_VERIFY(!fenetre(QStringLiteral("frmTriangle")));

        FAIT(ouvreLecture(tirageDeLaVelmira));
        auto* velmira = qobject_cast<frmVelmira*>(fenetre(QStringLiteral("frmVelmira")));
        // Image indices run through the bands first: index 4 is the first card of band 2. The
        // results start at 10, and 14 is the cut.
        QCOMPARE(nomAccessible(velmira->images[4]), QStringLiteral("Bande 2, lame 1 : couverte"));
        FAIT(clique(velmira, "Tirage"));
        // Nothing fixes the draw in this test, so the expected code is looked up from the session:
        // lame[10] is the index of the drawn card and jeuCode turns it into the two-digit code.
        // The result at index 11 stays covered until the "Exterieur" step.
        QCOMPARE(nomAccessible(velmira->images[10]), "Résultat 1 : lame " + seance().jeu.jeuCode[seance().lame[10]]);
        QCOMPARE(nomAccessible(velmira->images[11]), QStringLiteral("Résultat 2 : couverte"));
        QCOMPARE(nomAccessible(velmira->images[14]), "La Coupe : lame " + seance().jeu.jeuCode[seance().coupe]);
        FAIT(clique(velmira, "Exterieur"));
        QCOMPARE(nomAccessible(velmira->images[11]), "Résultat 2 : lame " + seance().jeu.jeuCode[seance().lame[11]]);
        velmira->close();
        QTRY_VERIFY(!fenetre(QStringLiteral("frmVelmira")));

        FAIT(ouvreLecture(tirageEnCroix));
        auto* croix = qobject_cast<frmCroix*>(fenetre(QStringLiteral("frmCroix")));
        // The featured card is entry 5 of the cross and is already named before any step is
        // chosen. The card at the top, entry 3, is checked after the first step has been clicked.
        QCOMPARE(nomAccessible(croix->lameVedette),
                 "Lame vedette : lame " + seance().jeu.jeuCode[croixEnCours().croix[5]]);
        FAIT(clique(croix, "Option1"));
        QCOMPARE(nomAccessible(croix->lames[3]),
                 "Lame du haut : lame " + seance().jeu.jeuCode[croixEnCours().croix[3]]);
    }

    // The arrow keys are sent to a button, not to the window, because a focused control could
    // swallow them before the browser sees them.
    void flechesDuNavigateur()
    {
        FAIT(clique(menu(), "Option4"));
        auto* navigateur = qobject_cast<frmDefil*>(fenetre(QStringLiteral("frmDefil")));
        navigateur->activateWindow();
        QTRY_VERIFY(navigateur->isActiveWindow());
        QTest::keyClick(navigateur->boutonSuivante, Qt::Key_Right);
        QCOMPARE(navigateur->lame->fileName(), QStringLiteral("velmira02.gif"));
        QCOMPARE(nomAccessible(navigateur->lame), QStringLiteral("Lame présentée : lame 02"));
        // Two steps back from card 2 pass card 1 and wrap round to card 57, the last of the deck.
        QTest::keyClick(navigateur->boutonSuivante, Qt::Key_Left);
        QTest::keyClick(navigateur->boutonSuivante, Qt::Key_Left);
        QCOMPARE(navigateur->lame->fileName(), QStringLiteral("velmira57.gif"));
        // The test database holds four keys and none of them gives a text for card 57, so the
        // heading stands alone, followed by its line ends.
        QCOMPARE(navigateur->sens->text(), QStringLiteral("Sens général de la lame :\r\n\r\n\r\n"));
    }

    // Escape closes a secondary window; the menu comes back where closing
    // the window that way brings it back.
    void echapFerme_data()
    {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QString>("nom");
        QTest::newRow("dialog") << "Option2"
                                << "frmWait";
        QTest::newRow("viewer") << "Option6"
                                << "frmAide";
        QTest::newRow("browser") << "Option4"
                                 << "frmDefil";
        QTest::newRow("enlarged card") << ""
                                       << "frmCarte";
    }
    // An empty menu choice marks the enlarged card, which is opened by a direct call instead of a
    // click on the menu.
    void echapFerme()
    {
        QFETCH(QString, choix);
        QFETCH(QString, nom);
        if (choix.isEmpty()) {
            // No window has been opened that would prepare the deck, so the test sets a mode and
            // prepares it before asking for card 7.
            seance().modeTirage = ModeTirage::Manuel;
            seance().prepareJeu();
            montreCarte(seance().jeu, 7);
        } else {
            FAIT(clique(menu(), choix));
        }
        QWidget* f = fenetre(nom);
        QVERIFY(f && f->isVisible());
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        // The key goes to the focused control when there is one, as it would from a keyboard, so a
        // control that kept Escape for itself would make the test fail. The window receives it
        // when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
        // A window may be destroyed on closing or merely hidden, and either counts as closed. The
        // lookup is repeated at each try, since a kept pointer could outlive its window.
        QTRY_VERIFY(!fenetre(nom) || !fenetre(nom)->isVisible());
        QVERIFY(menu()->isVisible());
        // The "dialog" row has clicked Option2, so a cancelled choice must be released again.
        // Otherwise the menu would go on showing a spread as chosen.
        for (const char* option : {"Option1", "Option2", "Option3"})
            QVERIFY(!menu()->findChild<QAbstractButton*>(QLatin1String(option))->isChecked());
    }

    // Enter and Space on a focused command button press it, as a click does.
    void toucheSurBoutonFocalise_data()
    {
        QTest::addColumn<int>("touche");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // Presses two buttons in a row with the same key. "OK" must empty the report and bring up
    // "Fin", and "Fin" must then close the board and leave the menu in view.
    void toucheSurBoutonFocalise()
    {
        QFETCH(int, touche);
        FAIT(ouvreLecture(tirageEnTriangle, {"7", "12", "33", "57"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QVERIFY(triangle);
        triangle->activateWindow();
        QTRY_VERIFY(triangle->isActiveWindow());
        // "OK" of a manual triangle covers the board again and offers "Fin".
        triangle->boutonOK->setFocus();
        // QTest sends the key straight to the named widget. The focus is set all the same, so that
        // the button is in the state a user would find it in.
        QTest::keyClick(triangle->boutonOK, Qt::Key(touche));
        QVERIFY(triangle->reponse->text().isEmpty());
        QVERIFY(triangle->boutonFin->isVisible());
        triangle->boutonFin->setFocus();
        QTest::keyClick(triangle->boutonFin, Qt::Key(touche));
        QTRY_VERIFY(!fenetre(QStringLiteral("frmTriangle")));
        QVERIFY(menu()->isVisible());
    }

    // Enter on a focused option chooses it, as Space does: the dialog's
    // mode, a board's step.
    void entreeSurUneOption_data()
    {
        QTest::addColumn<int>("touche");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    // Plays a whole cross from the dialog to its report without the mouse. Each focus check
    // matters to the line after it, because the next key is sent to whatever control has the focus
    // by then.
    void entreeSurUneOption()
    {
        QFETCH(int, touche);
        FAIT(clique(menu(), "Option2"));
        auto* d = qobject_cast<frmWait*>(fenetre(QStringLiteral("frmWait")));
        d->activateWindow();
        QTRY_VERIFY(d->isActiveWindow());
        // The dialog opens with the automatic draw focused, so a single Enter chooses it and leads
        // straight to the board, with no "OK" in between.
        QCOMPARE(QApplication::focusWidget(), d->choixAutomatique);
        QTest::keyClick(d->choixAutomatique, Qt::Key(touche));
        auto* croix = qobject_cast<frmCroix*>(fenetreDuTirage());
        QVERIFY(croix);
        croix->activateWindow();
        QTRY_VERIFY(croix->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        QVERIFY(croix->lames[1]->isVisible());
        // The keyboard follows the steps: "Complément", then "Analyse".
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        // From "Complément" one Tab leads to "Analyse". The Tab goes to the control focused after
        // the previous Enter, so this also shows that the step did not send the focus elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        // "Analyse" is the last step: the report is filled and the focus lands on "OK", ready for
        // the next key.
        QVERIFY(croix->reponse->isVisible() && !croix->reponse->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), croix->boutonOK);
    }

    // Each board opens with the keyboard on its next step; Tab never stops
    // in its instructions.
    void premierFocus_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("premier");
        QTest::newRow("triangle") << 1 << "Command2";
        QTest::newRow("cross") << 2 << "Option1";
        QTest::newRow("Velmira") << 3 << "Tirage";
    }
    // The expected control is the first step of each spread, so a user can start at once with
    // Enter.
    void premierFocus()
    {
        QFETCH(int, type);
        QFETCH(QString, premier);
        // Asks the menu for its own focus widget instead of asking the application, because this
        // answer holds even while the menu is not the active window.
        QCOMPARE(menu()->focusWidget()->objectName(), QStringLiteral("Option1"));
        FAIT(ouvreLecture(tirageNumero(short(type))));
        FenetreTirage* f = fenetreDuTirage();
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->objectName(), premier);
        // Tab is pressed twelve times, each time from wherever the previous one led. "Text2" holds
        // the instructions, and a stop there would cost the user a key press on the way to the
        // next step.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget()->objectName() != QLatin1String("Text2"), "Tab dans les consignes");
        }
    }

    // Escape leaves a board as "Fin" does where "Fin" is offered, and
    // leaves a reading on show where it is.
    void echapSurUnePlanche_data()
    {
        QTest::addColumn<QStringList>("entrees");
        QTest::addColumn<bool>("fermee");
        QTest::newRow("covered board, Fin offered") << QStringList{} << true;
        QTest::newRow("reading on show") << QStringList{"7", "12", "33", "57"} << false;
    }
    // An empty entry list opens a covered board, while four entries open a manual triangle with
    // its report showing. The second must survive Escape, or one stray key would lose the reading.
    void echapSurUnePlanche()
    {
        QFETCH(QStringList, entrees);
        QFETCH(bool, fermee);
        FAIT(ouvreLecture(tirageEnTriangle, entrees));
        QPointer<FenetreTirage> f = fenetreDuTirage();
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (fermee) {
            QTRY_VERIFY(!f);
            QVERIFY(menu()->isVisible());
        } else {
            // Pending events are run before the window is checked. Without this a close that was
            // merely queued would go unnoticed and the test would pass too early.
            QApplication::processEvents();
            QVERIFY(f && f->isVisible());
            QVERIFY(!f->reponse->text().isEmpty());
        }
    }

    // After "OK" the keyboard is on the next step, where Enter goes on: a
    // new deal.
    void focusApresOK_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("etapes");  // from the deal to "OK"
        QTest::addColumn<QString>("suivant");
        QTest::newRow("triangle") << 1 << QStringList{"Command2"} << "Command2";
        QTest::newRow("cross") << 2 << QStringList{"Option1", "Option3"} << "Option1";
        QTest::newRow("Velmira") << 3 << QStringList{"Tirage", "Exterieur", "Conseil", "Complement", "Analyse"}
                                 << "Tirage";
    }
    // In each row the control expected after "OK" is the first step again: the cross goes Option1,
    // Option3, "OK", and back to Option1. Its row leaves out Option2, so "OK" is offered without
    // the complement step.
    void focusApresOK()
    {
        QFETCH(int, type);
        QFETCH(QStringList, etapes);
        QFETCH(QString, suivant);
        // The sequence of random numbers is installed before the board is opened, so that the deal
        // that follows already draws from it.
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageNumero(short(type))));
        FenetreTirage* f = fenetreDuTirage();
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        // The order of the steps matters: a later step is not offered until the earlier ones are
        // done, and "OK" is expected once the last has been clicked.
        for (const QString& etape : etapes)
            FAIT(clique(f, etape));
        QVERIFY(f->boutonOK->isVisible());
        f->boutonOK->setFocus();
        QTest::keyClick(f->boutonOK, Qt::Key_Space);
        // "OK" disappears while it still has the focus. Qt then moves the focus along by itself,
        // so the lines below name the control where it must end up and check that it can be seen.
        QVERIFY(!f->boutonOK->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), suivant);
        QVERIFY(QApplication::focusWidget()->isVisible());
    }

    // The focus shows on every ground of the program, the menu's red and
    // green choices, the dialog's white, the night-blue boards and the
    // buttons: a ring in a colour that stands out from the ground, at the
    // control's sides, that leaves every letter as it was.
    void anneauDeFocus()
    {
        // Takes one picture of the control without the focus and one with it, and compares them
        // pixel by pixel. What differs between the two is what the focus draws.
        auto verifie = [](QAbstractButton* controle) {
            QWidget* f = controle->window();
            f->activateWindow();
            QTRY_VERIFY(f->isActiveWindow());
            const QByteArray nom = (f->objectName() + "/" + controle->objectName()).toUtf8();
            // Giving the focus to the window takes it away from the control, which may have had it
            // since the window opened. Otherwise both pictures would show the ring and nothing
            // would differ.
            f->setFocus();
            const QImage sans = controle->grab().toImage();
            // The reason is given as Tab because some styles draw a focus mark only when the focus
            // came from the keyboard.
            controle->setFocus(Qt::TabFocusReason);
            const QImage avec = controle->grab().toImage();
            // From the two right-hand corners inwards, the first pixel the
            // focus changes.
            const int droite = sans.width() - 1, bas = sans.height() - 1;
            // Starts at the top right and bottom right corners and walks diagonally inwards. A
            // step adds 2 to the distance, so the pixels at distances 0, 2, 4, 6 and 8 are
            // compared. Reaching 10 means that no ring was found near that corner.
            for (const auto& [coin, pas] :
                 {std::pair{QPoint(droite, 0), QPoint(-1, 1)}, std::pair{QPoint(droite, bas), QPoint(-1, -1)}}) {
                QPoint p = coin;
                while ((p - coin).manhattanLength() < 10 && sans.pixel(p) == avec.pixel(p))
                    p += pas;
                QVERIFY2((p - coin).manhattanLength() < 10, nom);
                // Compares the same pixel with and without the focus, which sets the ring's colour
                // against the ground it covers. This way no colour has to be written into the
                // test.
                QVERIFY2(contraste(avec.pixelColor(p), sans.pixelColor(p)) >= 3, nom);
            }
            // An option's circle is left whole.
            if (auto* choix = qobject_cast<QRadioButton*>(controle)) {
                // The style itself says where it puts the circle, so the area follows the style in
                // use. A push button fails the cast above and skips this part.
                QStyleOptionButton o;
                o.initFrom(choix);
                const QRect rond = choix->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, choix);
                for (int y = rond.top(); y <= rond.bottom(); ++y)
                    for (int x = rond.left(); x <= rond.right(); ++x)
                        QVERIFY2(sans.pixel(x, y) == avec.pixel(x, y), nom + " (rond)");
            }
            // The letters' ink: pixels of nearly the text's colour.
            const QColor lettre = controle->palette().color(QPalette::ButtonText);
            // Adds up the differences in red, green and blue. A pixel off by 19 in each channel
            // scores 57 and counts as ink; one off by 20 in each scores 60 and does not. Paler
            // pixels at the edge of a letter therefore stay out of the comparison.
            const auto encre = [&lettre](QColor c) {
                return qAbs(c.red() - lettre.red()) + qAbs(c.green() - lettre.green()) +
                           qAbs(c.blue() - lettre.blue()) <
                       60;
            };
            int lettres = 0;
            for (int y = 0; y < sans.height(); ++y)
                for (int x = 0; x < sans.width(); ++x)
                    if (encre(sans.pixelColor(x, y))) {
                        ++lettres;
                        // The check goes one way: a pixel of ink must still be ink with the focus,
                        // while the ring may add pixels of a similar colour elsewhere.
                        QVERIFY2(encre(avec.pixelColor(x, y)), nom);
                    }
            // Without any ink the loop above would have compared nothing and passed, so at least
            // one pixel must have been found.
            QVERIFY2(lettres > 0, nom);
        };
        for (const char* nom : {"Option1", "Option5", "Command1"})
            FAIT(verifie(menu()->findChild<QAbstractButton*>(QLatin1String(nom))));
        FAIT(clique(menu(), "Option2"));
        auto* d = qobject_cast<frmWait*>(fenetre(QStringLiteral("frmWait")));
        // Checked before the click below, because choosing the automatic draw leaves the dialog
        // for the board.
        FAIT(verifie(d->choixAutomatique));
        FAIT(clique(d, "Option2"));
        auto* croix = qobject_cast<frmCroix*>(fenetreDuTirage());
        QVERIFY(croix);
        FAIT(verifie(croix->findChild<QAbstractButton*>(QStringLiteral("Option1"))));
        FAIT(verifie(croix->boutonFin));
    }

    // Every caption reads at 4.5 to 1 on its ground while its control is
    // disabled too: the steps a board does not offer yet, the buttons it
    // holds back.
    void contrasteDesTextesEteints()
    {
        // Finds the colour behind a caption by climbing from the control to the first widget that
        // fills its own background or is a window. A push button that fills itself gives its
        // button colour, while a label without a ground of its own takes that of the widget it
        // lies on.
        const auto sous = [](const QWidget* c) {
            for (const QWidget* w = c; w; w = w->parentWidget())
                if (w->autoFillBackground() || w->isWindow())
                    return w->palette().color(qobject_cast<const QPushButton*>(w) ? QPalette::Button
                                                                                  : w->backgroundRole());
            return c->palette().color(QPalette::Window);
        };
        // Goes through the children at every depth and keeps buttons and labels, the controls that
        // carry captions. Text boxes and plain containers are passed over.
        const auto verifie = [&sous](QWidget* f) {
            for (QWidget* c : f->findChildren<QWidget*>()) {
                if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLabel*>(c))
                    continue;
                // Takes the text colour from the palette's disabled group whatever the control's
                // present state, so a board does not have to be led through its steps to have its
                // disabled captions measured.
                const QColor texte = c->palette().color(QPalette::Disabled, c->foregroundRole());
                const double vu = contraste(texte, sous(c));
                QVERIFY2(vu >= 4.5, qPrintable(QStringLiteral("%1/%2 : %3 sur %4, %5")
                                                   .arg(f->objectName(), c->objectName(), texte.name(), sous(c).name())
                                                   .arg(vu, 0, 'f', 2)));
            }
        };
        FAIT(verifie(menu()));
        for (const Tirage* tirage : {&tirageEnTriangle, &tirageEnCroix, &tirageDeLaVelmira}) {
            FAIT(ouvreLecture(*tirage));
            QPointer<FenetreTirage> f = fenetreDuTirage();
            FAIT(verifie(f));
            f->close();
            // The next board is opened once this one is gone, so that the lookup in the next turn
            // finds the new board.
            QTRY_VERIFY(!f);
        }
        FAIT(clique(menu(), "Option1"));
        FAIT(verifie(fenetre(QStringLiteral("frmWait"))));
    }

    // What the program writes into a box is not the user's edit to undo;
    // what the user types after it is.
    void annulerGardeLaLecture()
    {
        // Card 5 in the first place brings in the record of key 1050, so the report is known to
        // contain "Cinq." and cannot be empty by mistake.
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QVERIFY(triangle);
        const QString lecture = triangle->reponse->toPlainText();
        QVERIFY(lecture.contains(QStringLiteral("Cinq.")));
        triangle->activateWindow();
        QTRY_VERIFY(triangle->isActiveWindow());
        triangle->reponse->setFocus();
        QVERIFY(!triangle->reponse->document()->isUndoAvailable());
        // The cursor is moved to the end so that the typed note follows the report, which is what
        // the comparison below expects.
        triangle->reponse->moveCursor(QTextCursor::End);
        QTest::keyClicks(triangle->reponse, "ma note");
        QCOMPARE(triangle->reponse->toPlainText(), lecture + QStringLiteral("ma note"));
        // "ma note" has 7 characters, so ten undos are more than enough even if each character
        // were a step of its own. The surplus ones would eat into the report if the program's own
        // writing could be undone.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(triangle->reponse, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(triangle->reponse->toPlainText(), lecture);
    }

    // Tab goes over the plan as it is read: row by row from the top, each
    // row from the left.
    void ordreDeTabulationDuDialogue_data()
    {
        QTest::addColumn<QString>("choix");
        QTest::newRow("triangle") << "Option1";
        QTest::newRow("cross") << "Option2";
        QTest::newRow("Velmira") << "Option3";
    }
    // The expected order is worked out from where the boxes stand on screen, not from their
    // numbers, so it holds for the plan of each spread.
    void ordreDeTabulationDuDialogue()
    {
        QFETCH(QString, choix);
        FAIT(clique(menu(), choix));
        auto* d = qobject_cast<frmWait*>(fenetre(QStringLiteral("frmWait")));
        // The manual draw is chosen first because the boxes to fill in belong to it. Boxes that
        // this spread does not use stay hidden and are left out below.
        FAIT(clique(d, "Option1"));
        d->activateWindow();
        QTRY_VERIFY(d->isActiveWindow());
        // Starts from the last control of the expected list, so the loop makes one full round and
        // ends where it began.
        d->choixAutomatique->setFocus();
        QList<QWidget*> cases;
        for (int i = 1; i <= nombreDeCases; ++i)
            if (d->cases[i]->isVisible())
                cases << d->cases[i];
        // Compares the height first and the left edge second: a box at x 300, y 10 comes before
        // one at x 0, y 40, and two boxes at the same height go from left to right.
        std::stable_sort(cases.begin(), cases.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        const QList<QWidget*> attendu =
            QList<QWidget*>{d->choixManuel} + cases + QList<QWidget*>{d->boutonOK, d->choixAutomatique};
        for (QWidget* suivant : attendu) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), suivant);
        }
    }

    // A saved reading says what it is: the date of its draw, however long
    // after it is saved, spread, draw mode and the card at each place, then
    // the report as shown.
    void enregistrementDUneLecture()
    {
        // Replaces the session's clock with a fixed time. It is put forward by two minutes once
        // the reading is open, so a date taken at saving would read 18:03 instead of the 18:01
        // expected in the file.
        seance().horloge = [] { return QDateTime(QDate(2026, 12, 14), QTime(18, 1)); };
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        seance().horloge = [] { return QDateTime(QDate(2026, 12, 14), QTime(18, 3)); };
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        const QString chemin = dossier->chemin() + "/ma lecture.txt";
        // The answer to the file dialog is prepared before the menu entry is chosen, because the
        // dialog opens and has to be answered while that call is still running.
        enregistreSous(chemin);
        choisitDansLeMenu(triangle->reponse, QStringLiteral("Enregistrer la lecture…"));
        QString rapport = triangle->reponse->text();
        // The box separates its lines with "\r\n", while the expected file content is written with
        // "\n", so the report is converted before the two are compared.
        rapport.replace("\r\n", "\n");
        QVERIFY(rapport.startsWith(QStringLiteral("VOICI LA REPONSE")));
        const QString enregistre = QString::fromUtf8(dossier->lisFichier("ma lecture.txt"));
        const QString debut = QStringLiteral("L'Oracle de la Velmira, lecture du ");
        QVERIFY2(enregistre.startsWith(debut), qPrintable(enregistre));
        QCOMPARE(enregistre.section(u'\n', 0, 0).mid(debut.size()), QStringLiteral("14 décembre 2026 à 18:01"));
        QCOMPARE(enregistre.section(u'\n', 1),
                 QStringLiteral("Tirage en Triangle, tirage manuel\n1ère Lame : 5\n2ème Lame : 7\n"
                                "3ème Lame : 12\n4ème Lame : 30\n\n") +
                     rapport);

        // Saving again over it asks first; "Annuler" leaves the file alone
        // and goes back to the file dialog, where another name saves.
        FAIT(dossier->ecrisFichier("ma lecture.txt", "ancienne lecture"));
        enregistreSous(chemin);
        QString question;
        // Registers a condition and what to do once it holds. Refusing to replace the file brings
        // the file dialog back, so the answer for that second dialog is set up within the same
        // callback. The question's text is copied out and checked after the menu call has
        // returned.
        quand([] { return fenetreDeType<QMessageBox>("remplacer"); },
              [this, &question] {
                  auto* boite = fenetreDeType<QMessageBox>("remplacer");
                  question = boite->text();
                  boite->button(QMessageBox::No)->click();
                  enregistreSous(dossier->chemin() + "/autre lecture.txt");
              });
        choisitDansLeMenu(triangle->reponse, QStringLiteral("Enregistrer la lecture…"));
        QVERIFY2(question.contains(QStringLiteral("existe déjà")), qPrintable(question));
        QCOMPARE(dossier->lisFichier("ma lecture.txt"), QByteArray("ancienne lecture"));
        // The second file must equal the first save character for character, its date included,
        // although a refusal and a new name came in between.
        QCOMPARE(QString::fromUtf8(dossier->lisFichier("autre lecture.txt")), enregistre);

        // The next save starts in the folder saved into last.
        QString propose;
        // Notes the folder the dialog proposes and then dismisses it, so this third round writes
        // no file.
        quand([] { return fenetreDeType<QFileDialog>("enregistrement"); },
              [&propose] {
                  auto* dialogue = fenetreDeType<QFileDialog>("enregistrement");
                  propose = dialogue->directory().absolutePath();
                  dialogue->reject();
              });
        choisitDansLeMenu(triangle->reponse, QStringLiteral("Enregistrer la lecture…"));
        QCOMPARE(propose, QDir(dossier->chemin()).absolutePath());
    }

    // On paper: the heading, the cards where the spread lays them, the
    // report. Each card of the fixture is one flat colour, so the colour at
    // the middle of each place tells which card lies there.
    void impressionDUneLecture()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        // The document is built from the data the board hands over, so it can be examined as text
        // and as an image before anything is printed.
        const std::unique_ptr<QTextDocument> document = documentDeLecture(triangle->lecture());
        const QStringList lignes = document->toPlainText().split(u'\n');
        QVERIFY(lignes[0].startsWith(QStringLiteral("L'Oracle de la Velmira, lecture du ")));
        // A document's plain text turns its no-break spaces into spaces.
        QCOMPARE(lignes.mid(1, 5), (QStringList{"Tirage en Triangle, tirage manuel", "1ère Lame : 5", "2ème Lame : 7",
                                                "3ème Lame : 12", "4ème Lame : 30"}));
        QVERIFY(document->toPlainText().contains(QStringLiteral("VOICI LA REPONSE")));

        const QImage cartes =
            document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("velmira:disposition")))
                .value<QImage>();
        // The triangle's places span 600..6855 by 675..8385 twips, drawn at
        // 2/15 of a pixel to the twip.
        QCOMPARE(cartes.size(), QSize(834, 1028));
        // Each place is given as left, top, width and height in twips. The right edge of the whole
        // comes from the third, 4920 + 1935 = 6855, and the bottom from the second, 4815 + 3570 =
        // 8385. The image is therefore 6255 * 2 / 15 = 834 pixels wide and 7710 * 2 / 15 = 1028
        // high.
        const struct {
            QRect place;
            int carte;
        } places[] = {{{2760, 675, 1935, 3570}, 5},
                      {{600, 4815, 1935, 3570}, 7},
                      {{4920, 4770, 1935, 3570}, 12},
                      {{2760, 4410, 1935, 3570}, 30}};
        for (const auto& p : places) {
            // Moves the origin to the corner of the spread and then scales. The first place has
            // its centre at (3727, 2459), which becomes (3127, 1784) and, scaled, pixel (417,
            // 238).
            const QPoint milieu = (p.place.center() - QPoint(600, 675)) * 2 / 15;
            // The mask drops the alpha byte, so just red, green and blue are compared.
            QCOMPARE(cartes.pixel(milieu) & 0xffffff, couleurDeCarte(p.carte) & 0xffffff);
        }

        QPrinter imprimante;
        // PDF output goes to a file and needs no printer on the machine.
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(dossier->chemin() + "/lecture.pdf");
        imprimeLecture(imprimante, triangle->lecture());
        const QByteArray pdf = dossier->lisFichier("lecture.pdf");
        QVERIFY(pdf.startsWith("%PDF"));
        // An image object in the PDF shows that the cards were printed along with the text.
        QVERIFY(pdf.contains("/Subtype /Image"));
    }

    // « Écouter » where no speech engine can speak, as on a build machine:
    // the button says so, and the board and its report stay as they were.
    void ecouterSansVoix()
    {
        // Set before the board is opened and before the button is pressed, so no engine installed
        // on the machine can make the result differ.
        reglages().setValue(cleMoteurDeVoix, QStringLiteral("aucun"));
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QVERIFY(triangle->boutonEcouter->isVisible());
        QCOMPARE(triangle->boutonEcouter->text(), QStringLiteral("Écouter"));
        const QString rapport = triangle->reponse->text();
        QTest::mouseClick(triangle->boutonEcouter, Qt::LeftButton);
        QCOMPARE(triangle->boutonEcouter->text(), QStringLiteral("Sans voix"));
        // Once it is known that nothing can speak, the button is disabled, and its tooltip tells
        // the user what is needed.
        QVERIFY(!triangle->boutonEcouter->isEnabled());
        QCOMPARE(triangle->boutonEcouter->toolTip(),
                 QStringLiteral("Aucune voix de synthèse ne peut parler sur cet ordinateur\u00a0: il y faut un moteur "
                                "de synthèse vocale (speech-dispatcher et espeak-ng)."));
        QCOMPARE(triangle->reponse->text(), rapport);
        QVERIFY(triangle->isVisible());
        // The setting belongs to the program and not to this board, so it is removed for the tests
        // that follow.
        reglages().remove(cleMoteurDeVoix);
    }

    // A reading's sheet, at every length of report: the question and the
    // notes on it, the text at 10.5 points in lines of at most about 80
    // characters, each heading in bold and never the last line of its page,
    // and no last page holding only a line or two.
    void feuilleDUneLecture()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        // Works on a copy of the board's reading. The place names and cards come from a real draw,
        // while the question, the notes and the report are replaced to control the length of the
        // sheet.
        Lecture lecture = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")))->lecture();
        lecture.question = QStringLiteral("Faut-il partir en mai ?");
        lecture.notes = QStringLiteral("Rappeler Paul lundi.\nRevoir la lame 12.");
        const QString paragraphe = QStringLiteral("Une lame posée sur votre chemin vous invite à regarder ce qui "
                                                  "vient avec patience, sans hâte et sans crainte. ")
                                       .repeated(3);
        QPrinter imprimante;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(dossier->chemin() + "/feuille.pdf");
        // Tries 57 lengths, one paragraph more each time, so that page ends fall at many different
        // points of the text. A heading left at the foot of a page shows up at some lengths and
        // not at others.
        for (int paragraphes = 4; paragraphes <= 60; ++paragraphes) {
            QStringList rapport{QStringLiteral("VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.")};
            for (int n = 1; n <= paragraphes; ++n)
                rapport << (n % 4 == 1 ? QStringLiteral("Lame %1, ce qu'elle vous dit :").arg(n)
                                       : paragraphe.left(n * 37 % 330 + 20));
            rapport << QStringLiteral("Que l'Oracle éclaire votre route.");
            lecture.rapport = rapport.join(QStringLiteral("\r\n"));
            const std::unique_ptr<QTextDocument> document = documentDeLecture(lecture);
            const QString texte = document->toPlainText();
            QVERIFY(texte.contains(QStringLiteral("Question : Faut-il partir en mai ?")));
            QVERIFY(texte.endsWith(QStringLiteral("Vos notes :\nRappeler Paul lundi.\nRevoir la lame 12.")));
            // Must come before anything is measured: the page height, the page count and the
            // position of the lines are read from the document after it has been laid out for this
            // printer.
            metEnPage(*document, imprimante);
            const double page = document->pageSize().height();
            // One counter for each page, starting at zero.
            QList<int> lignesParPage(document->pageCount());
            for (QTextBlock bloc = document->firstBlock(); bloc.isValid(); bloc = bloc.next()) {
                const QTextLayout* mise = bloc.layout();
                // The sheet's title aside, the text at 10.5 points.
                const QTextCharFormat format = bloc.begin().fragment().charFormat();
                // Block 0 is the title, which has its own size, and an empty block has no text to
                // measure. A text without an explicit size takes the document's default font, so
                // that size is compared instead.
                if (bloc.blockNumber() > 0 && !bloc.text().isEmpty())
                    QCOMPARE(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                            : document->defaultFont().pointSizeF(),
                             10.5);
                // Any block ending in a colon with another block after it counts as a heading, so
                // "Vos notes :" is held to the same rules as the headings of the report.
                const bool intitule = bloc.text().endsWith(u':') && bloc.next().isValid();
                for (int n = 0; n < mise->lineCount(); ++n) {
                    QVERIFY2(mise->lineAt(n).textLength() <= 85, qPrintable(bloc.text()));
                    // Adds the line's offset to that of its block and divides by the page height;
                    // the whole part is the page, counted from 0. With a height of 1000, a line at
                    // 2350 falls on page 2.
                    ++lignesParPage[int((mise->position().y() + mise->lineAt(n).y()) / page)];
                }
                if (intitule) {
                    QCOMPARE(format.fontWeight(), int(QFont::Bold));
                    // Compares the page of the heading's first line with that of the first line
                    // after it. They must match, or the heading would close a page with its text
                    // overleaf.
                    const QTextLayout* suite = bloc.next().layout();
                    QCOMPARE(int((suite->position().y() + suite->lineAt(0).y()) / page),
                             int((mise->position().y() + mise->lineAt(0).y()) / page));
                }
            }
            // A sheet of one page may be as short as it likes. From two pages on, the last must
            // hold at least three lines.
            QVERIFY2(lignesParPage.size() == 1 || lignesParPage.constLast() > 2,
                     qPrintable(QStringLiteral("%1 paragraphes : %2 lignes sur la dernière page")
                                    .arg(paragraphes)
                                    .arg(lignesParPage.constLast())));
        }
    }
};

// Supplies the main function with a QApplication, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestBureau)
#include "tst_bureau.moc"
