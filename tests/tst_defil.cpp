// The card browser, from the menu's "Les Lames" to its return.

#include "app/mainVelmira.h"
#include "browser/frmDefil.h"
#include "deck/figures.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The heading that opens each meaning. Its line ends are part of the exact comparisons below, so a
// change to one of them fails these tests.
const QString entete = QStringLiteral("Sens général de la lame :\r\n\r\n");

// Looks the window up again at each call, so after a reopening it gives the new browser. The cast
// gives null if the window found is not a frmDefil.
frmDefil* navigateur()
{
    return qobject_cast<frmDefil*>(fenetre(QStringLiteral("frmDefil")));
}

void choisis(const char* option)
{
    FAIT(clique(menu(), QLatin1String(option)));
}

// The overload that takes a window does the click; this one aims it at the browser open at that
// moment.
void clique(const char* bouton)
{
    FAIT(clique(navigateur(), QLatin1String(bouton)));
}

}  // namespace

class TestDefil : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        // A card n has its meaning under 1000 + 10n and its second part 6 further on: card 57
        // reads 1570, then 1576. Rows with the same number are joined by a space, as "Le Soleil"
        // and "brille." are. Card 3 has no row at all, card 2 no second part, and card 56 is long
        // on purpose, to overflow its box.
        FAIT(dossier->ecrisBase(baseDe({{2, "Aide."},
                                        {1010, "Le Soleil"},
                                        {1010, "brille."},
                                        {1016, "Et réchauffe."},
                                        {1020, "Deux."},
                                        {1560, "Une lame au sens si long que sa boîte ne le tient pas entier,"},
                                        {1560, "et qui se lit donc jusqu'au bout en faisant défiler le texte,"},
                                        {1560, "une phrase, puis une autre, puis encore une autre phrase, avant"},
                                        {1566, "d'arriver à sa seconde partie, qui en ajoute encore quelques-unes"},
                                        {1566, "pour que rien ne reste caché sous le bord de la boîte, ni les"},
                                        {1566, "derniers mots de la dernière ligne, qui disent enfin le bout."},
                                        {1570, " Dernière."},
                                        {1576, "µFin."}})));
        // Cards 1, 57 and 56 serve the wrap at the ends, 2 and 3 the steps forward. Card 4 must
        // stay without a picture, as imageAbsente relies on it.
        FAIT(dossier->ecrisImages({1, 2, 3, 56, 57}));
        FAIT(demarreLeProgramme());
    }
    // Runs after each test and each data row, failed ones included. The program is reset while its
    // folder object still exists, and only then is that object released.
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    void ouvertureSurLaPremiereLame()
    {
        // Set to the other mode first, so that finding Manuel further down shows that opening the
        // browser changed it.
        seance().modeTirage = ModeTirage::Automatique;
        FAIT(choisis("Option4"));
        QVERIFY(!menu()->isVisible());
        QVERIFY(!menu()->findChild<QRadioButton*>(QStringLiteral("Option4"))->isChecked());
        frmDefil* f = navigateur();
        QVERIFY(f && f->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Les Figures de l'Oracle."));
        QCOMPARE(f->lame->fileName(), QStringLiteral("velmira01.gif"));
        // The file name alone would not show that the picture was drawn, so one pixel of the
        // rendered widget is compared too.
        QCOMPARE(f->lame->grab().toImage().pixel(100, 100), couleurDeCarte(1));
        QCOMPARE(f->sens->text(), entete + "Le Soleil brille. Et réchauffe. \r\n");
        QCOMPARE(seance().modeTirage, ModeTirage::Manuel);
        QCOMPARE(QApplication::focusWidget(), f->boutonSuivante);
        // An exact list: any file the browser added to the folder would fail here.
        QCOMPARE(dossier->fichiers(), (QStringList{"velmira01.gif", "velmira02.gif", "velmira03.gif", "velmira1.dir",
                                                   "velmira56.gif", "velmira57.gif"}));
    }

    void pages_data()
    {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("texte");
        // In the text, the leading space of " Dernière." has become one line break and the "µ" of
        // "µFin." two. Each row is followed by a space, and the whole ends with a line break.
        QTest::newRow("previous on card 1 wraps to 57")
            << QStringList{"Command3"} << "velmira57.gif" << entete + "\r\nDernière. \r\n\r\nFin. \r\n";
        QTest::newRow("next on 57 wraps to 1") << QStringList{"Command3", "Command1"} << "velmira01.gif"
                                               << entete + "Le Soleil brille. Et réchauffe. \r\n";
        QTest::newRow("a card without its second part")
            << QStringList{"Command1"} << "velmira02.gif" << entete + "Deux. \r\n";
        // With no row to show, the heading and the closing line break remain.
        QTest::newRow("a card with neither part")
            << QStringList{"Command1", "Command1"} << "velmira03.gif" << entete + "\r\n";
        // From card 1 the clicks go to 57, 56, then 57 again.
        QTest::newRow("back and forth") << QStringList{"Command3", "Command3", "Command1"} << "velmira57.gif"
                                        << entete + "\r\nDernière. \r\n\r\nFin. \r\n";
    }
    void pages()
    {
        QFETCH(QStringList, clics);
        QFETCH(QString, image);
        QFETCH(QString, texte);
        FAIT(choisis("Option4"));
        for (const QString& bouton : clics)
            FAIT(clique(navigateur(), bouton));
        QCOMPARE(navigateur()->lame->fileName(), image);
        QCOMPARE(navigateur()->sens->text(), texte);
        QCOMPARE(dossier->fichiers().filter(".txt"), QStringList());
    }

    void finEtReouverture()
    {
        FAIT(choisis("Option4"));
        FAIT(clique("Command1"));
        // A QPointer turns null when its window is destroyed, which tells a browser that is gone
        // from one merely hidden. The wait below lets the event loop carry out the deletion.
        QPointer<frmDefil> premier = navigateur();
        FAIT(clique("Command2"));
        QTRY_VERIFY(premier.isNull());
        QVERIFY(menu()->isVisible());
        FAIT(choisis("Option4"));
        // The first browser was left on card 2; the new one starts again at card 1.
        QCOMPARE(navigateur()->lame->fileName(), QStringLiteral("velmira01.gif"));
        QCOMPARE(seance().modeTirage, ModeTirage::Manuel);
    }

    void caseDeFermetureRameneLeMenu()
    {
        FAIT(choisis("Option4"));
        QPointer<frmDefil> f = navigateur();
        f->close();
        QTRY_VERIFY(f.isNull());
        QVERIFY(menu()->isVisible());
    }

    // Whatever Option6 leaves behind must not alter the layout of a meaning: the text expected is
    // the one a first opening gives.
    void dispositionCouranteApresLAide()
    {
        FAIT(choisis("Option6"));
        FAIT(choisis("Option4"));
        QCOMPARE(navigateur()->sens->text(), entete + "Le Soleil brille. Et réchauffe. \r\n");
    }

    // "Imprimer…" in the meaning's box puts the card's picture on paper
    // above its meaning.
    void impressionDeLaLame()
    {
        FAIT(choisis("Option4"));
        frmDefil* f = navigateur();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QString pdf = dossier->chemin() + QStringLiteral("/lame.pdf");
        // Prepared before the menu entry is chosen, so that the print dialog finds its answer when
        // it opens.
        imprimeEnPdf(pdf);
        choisitDansLeMenu(f->sens, QStringLiteral("Imprimer…"));
        QFile fichier(pdf);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray contenu = fichier.readAll();
        QVERIFY(contenu.startsWith("%PDF"));
        // A PDF marks a picture with this entry in plain bytes, even when its pixels are
        // compressed. The check proves that a picture is there, not where it stands on the page.
        QVERIFY2(contenu.contains("/Subtype /Image"), "the card's picture is not on the page");
    }

    // A meaning longer than its box scrolls rather than stop mid-sentence;
    // a short one shows no scroll bar.
    void sensLongDefile()
    {
        FAIT(choisis("Option4"));
        frmDefil* f = navigateur();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QScrollBar* defilement = f->sens->verticalScrollBar();
        QVERIFY(!defilement->isVisible());
        // Two steps back, from 1 to 57 and then to 56, the card with the long meaning.
        FAIT(clique("Command3"));
        FAIT(clique("Command3"));
        QCOMPARE(f->lame->fileName(), QStringLiteral("velmira56.gif"));
        QTRY_VERIFY(defilement->isVisible() && defilement->maximum() > 0);
    }

    void imageAbsente()
    {
        FAIT(choisis("Option4"));
        FAIT(clique("Command1"));
        FAIT(clique("Command1"));
        FAIT(clique("Command1"));  // card 4 has no picture here
        // The browser keeps the name of the file it could not find, so the card number still
        // advances.
        QCOMPARE(navigateur()->lame->fileName(), QStringLiteral("velmira04.gif"));
        QVERIFY(navigateur()->lame->estRemplacee());
        QWidget* message = fenetre(QStringLiteral("avertissement"));
        QVERIFY(message && message->isVisible());
        QVERIFY(message->property("text").toString().contains(QStringLiteral("velmira04.gif")));
        // The browser still pages on.
        FAIT(clique("Command1"));
        QCOMPARE(navigateur()->lame->fileName(), QStringLiteral("velmira05.gif"));
    }

    // The next card is read ahead while one is on show; a card file replaced
    // in the meantime is shown as it now stands.
    void lameSuivanteLueDAvance()
    {
        FAIT(choisis("Option4"));
        QCOMPARE(navigateur()->lame->grab().toImage().pixel(100, 100), couleurDeCarte(1));
        Picture::attendsLesDecodages();  // card 2 has been read ahead
        // QFile::copy refuses to overwrite, so the old file has to go first.
        QFile::remove(QStringLiteral("velmira02.gif"));
        QVERIFY(QFile::copy(QStringLiteral("velmira57.gif"), QStringLiteral("velmira02.gif")));
        QFile remplacee(QStringLiteral("velmira02.gif"));
        QVERIFY(remplacee.open(QIODevice::ReadWrite));
        // Dated a minute ahead, the new file cannot share its modification time with the one
        // already read, however coarse the file system's clock.
        QVERIFY(remplacee.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        remplacee.close();
        FAIT(clique("Command1"));
        QCOMPARE(navigateur()->lame->grab().toImage().pixel(100, 100), couleurDeCarte(57));
        FAIT(clique("Command1"));
        QCOMPARE(navigateur()->lame->grab().toImage().pixel(100, 100), couleurDeCarte(3));
    }

    // The browser goes to a card by its number or by a part of its name,
    // case and accents aside; what names no card is told, the card stays.
    void allerALaLame_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("lame");
        QTest::newRow("number") << "57" << 57;
        QTest::newRow("two digits") << "07" << 7;
        QTest::newRow("as the list offers it") << "La Clé (07)" << 7;
        QTest::newRow("part of a name, no accent") << "cle" << 7;
        // Card 1 is where the browser opens, and the test takes it to mean a refused entry. A row
        // for an entry that is accepted must therefore lead to another card.
        QTest::newRow("no such number") << "58" << 1;
        QTest::newRow("no such name") << "licorne" << 1;
    }
    void allerALaLame()
    {
        QFETCH(QString, saisie);
        QFETCH(int, lame);
        dossier->ecrisFichier(QStringLiteral("figures.txt"), "07\tLa Cl\xc3\xa9\n");
        // The program was started by init before figures.txt existed, so the names have to be read
        // again. The bytes c3 a9 are "é" in UTF-8.
        lisNomsDuJeu();
        FAIT(choisis("Option4"));
        frmDefil* f = navigateur();
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        f->allerA->setFocus();
        f->allerA->insert(saisie);  // as typed: a key click takes no accented letter
        QTest::keyClick(f->allerA, Qt::Key_Return);
        QCOMPARE(f->lame->fileName(), QStringLiteral("velmira%1.gif").arg(lame, 2, 10, QLatin1Char('0')));
        // An accepted entry is cleared from the field; a refused one stays there to be corrected.
        QCOMPARE(f->allerA->text(), lame == 1 ? saisie : QString());
        // The label may not exist when there is nothing to tell, which counts as an empty text.
        const QLabel* mot = f->findChild<QLabel*>(QStringLiteral("annonce"));
        QCOMPARE(mot ? mot->text() : QString(),
                 lame == 1 ? QStringLiteral("Aucune lame ne porte ce numéro ni ce nom\u00a0: un numéro de 1 à 57, ou "
                                            "une partie de son nom.")
                           : QString());
    }

    void ordreDeTabulation()
    {
        FAIT(choisis("Option4"));
        frmDefil* f = navigateur();
        f->activateWindow();
        QTRY_VERIFY(f->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), f->boutonSuivante);
        // The last stop is the button the round began on, so the loop is closed. Passing through
        // the meaning's box also checks that Tab leaves it for the next control.
        for (QWidget* suivant : {(QWidget*)f->boutonFin, (QWidget*)f->sens, (QWidget*)f->allerA,
                                 (QWidget*)f->boutonPrecedente, (QWidget*)f->boutonSuivante}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), suivant);
        }
    }
};

QTEST_MAIN(TestDefil)
#include "tst_defil.moc"
