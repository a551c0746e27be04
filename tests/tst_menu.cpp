// The main menu and the text viewer, driven as a user would.

#include "app/controleJeu.h"
#include "app/frmTirage.h"
#include "app/mainVelmira.h"
#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/tailleDuTexte.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// The tests compare the viewer's whole text, so this heading and its CR LF pairs must match
// exactly. With no introduction in the base, it is all the viewer shows.
const QString titreIntro = QStringLiteral("\r\nIntroduction à l'Oracle de la Velmira.\r\n\r\n");
const QString titreAide = QStringLiteral("\r\nAides pour l'Oracle de la Velmira.\r\n\r\n");

// The option is given by its object name, such as "Option5", not by its caption.
void choisis(const char* option)
{
    FAIT(clique(menu(), QLatin1String(option)));
}

// Looks the viewer up afresh on each call, so it follows one that was closed and opened again.
// Null when there is no frmAide window, or when it holds no Text1.
TextBox* visionneuse()
{
    QWidget* aide = fenetre(QStringLiteral("frmAide"));
    return aide ? aide->findChild<TextBox*>(QStringLiteral("Text1")) : nullptr;
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    // Qt Test runs this before each test function and each data row. Code 0 holds the introduction
    // and code 2 the help. The expected texts show the layout: " Deuxième ligne." loses its
    // leading space and follows the line before after two line breaks, while "µNouveau
    // paragraphe." loses its mark and follows after three.
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDe(
            {{0, "Bienvenue."}, {0, " Deuxième ligne."}, {2, "Aide, première ligne."}, {2, "µNouveau paragraphe."}})));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        // The program is reset while its folder object still exists, and the folder goes last.
        remetAZero();
        dossier.reset();
    }

    void ouverture()
    {
        QWidget* m = menu();
        QCOMPARE(m->windowTitle(), QStringLiteral("L'Oracle de la Velmira - V.1.0a "));
        QVERIFY(m->isVisible());
        // One choice for each spread of the table, then the texts and the cards.
        QList<std::pair<const char*, QString>> choix;
        // Names and captions come from the table itself, so a spread added there is checked here
        // without changing this test.
        for (const Presentation* ligne : tirages())
            choix.append({ligne->choixDuMenu, ligne->tirage.nom});
        choix.append({{"Option5", "Introduction"}, {"Option6", "Aide"}, {"Option4", "Les Lames"}});
        for (const auto& [nom, texte] : choix) {
            auto* option = m->findChild<QRadioButton*>(QLatin1String(nom));
            QVERIFY2(option, nom);
            QCOMPARE(option->text(), texte);
            QVERIFY(option->isVisible() && option->isEnabled() && !option->isChecked());
        }
        QCOMPARE(m->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Fin"));
        QCOMPARE(m->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Votre choix"));
        // Placed in twips: "Tirage en Triangle" at 450, 810, 1830 x 330.
        QCOMPARE(m->findChild<QWidget*>(QStringLiteral("Option1"))->geometry(), QRect(30, 54, 122, 22));
        QCOMPARE(m->findChild<QWidget*>(QStringLiteral("Image1"))->geometry(), QRect(183, 27, 261, 264));
    }

    // The menu lays out one choice for each row of its table, whatever their
    // number: three keep the design's places, and more grow the frame, what
    // lies below it and the window, each choice inside its frame and on the
    // window.
    void menuSelonLaTable_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::newRow("three spreads, the design") << 3;
        QTest::newRow("five spreads") << 5;
    }
    void menuSelonLaTable()
    {
        QFETCH(int, lignes);
        // One object name for each row, so a data row can ask for five spreads at most unless
        // names are added here.
        const std::array noms = {"Option1", "Option2", "Option3", "Option8", "Option9"};
        std::vector<Presentation> rangees;
        for (int i = 0; i < lignes; ++i) {
            // Rows past the third borrow the first spreads again: row 3 takes spread 0 and row 4
            // takes spread 1. Only the object names must differ, since place() finds the widgets
            // by them.
            const Presentation& modele = *tirages()[i % 3];
            rangees.push_back({modele.tirage, noms[i], false, {}, modele.ouvre});
        }
        // The pointers are taken only once rangees is full, because a push_back that reallocates
        // would leave earlier ones dangling. rangees must also stay unchanged while this table is
        // in use.
        std::vector<const Presentation*> table;
        for (const Presentation& p : rangees)
            table.push_back(&p);
        auto* m = new frmTirage(table);
        const auto place = [m](const char* nom) { return m->findChild<QWidget*>(QLatin1String(nom))->geometry(); };
        const QRect cadre = place("Frame1");
        for (int i = 0; i < lignes; ++i) {
            const QRect choix = place(noms[i]);
            // geometry() is relative to the parent widget, so this comparison relies on the frame
            // and the choices sharing one parent.
            QVERIFY2(cadre.contains(choix), noms[i]);
            QVERIFY2(m->rect().contains(choix), noms[i]);
            if (i > 0)
                QVERIFY2(choix.top() > place(noms[i - 1]).top(), noms[i]);
        }
        for (const char* dessous : {"Frame2", "Option5", "Option6", "Option4", "Command1"}) {
            QVERIFY2(m->rect().contains(place(dessous)), dessous);
            // Compared with the last choice, not with Frame1: in the design Frame1 covers rows 33
            // to 129 and Frame2 starts at 126, so the frames overlap. The last choice, 22 high
            // from 96, ends at 117.
            QVERIFY2(place(dessous).top() > place(noms[lignes - 1]).bottom(), dessous);
        }
        if (lignes == 3) {
            // The design, in twips / 15.
            const QList<std::pair<const char*, QRect>> dessin = {
                {"Option1", {30, 54, 122, 22}},  {"Option2", {30, 75, 122, 22}},  {"Option3", {30, 96, 122, 22}},
                {"Frame1", {18, 33, 144, 97}},   {"Frame2", {18, 126, 144, 121}}, {"Option5", {30, 141, 121, 25}},
                {"Option6", {30, 165, 121, 25}}, {"Option4", {30, 189, 121, 25}}, {"Command1", {69, 270, 41, 22}},
                {"Image1", {183, 27, 261, 264}},
            };
            for (const auto& [nom, rect] : dessin)
                QCOMPARE(place(nom), rect);
        }
        m->close();
    }

    // The menu offers the spreads the core knows, row for row: the journal
    // names, and the tools read, the very spreads the menu opens.
    void lesTiragesDuMenuSontCeuxDuNoyau()
    {
        QCOMPARE(tirages().size(), lesTirages().size());
        for (size_t rang = 0; rang < lesTirages().size(); ++rang)
            QCOMPARE(&tirages()[rang]->tirage, lesTirages()[rang]);
    }

    void introductionDeuxFois()
    {
        FAIT(choisis("Option5"));
        // The second choice must replace the text, not add to it: the comparison below allows a
        // single heading.
        FAIT(choisis("Option5"));
        QVERIFY(visionneuse());
        QCOMPARE(visionneuse()->text(), titreIntro + "Bienvenue.\r\n\r\nDeuxième ligne.\r\n");
        QVERIFY(visionneuse()->isReadOnly());
        QVERIFY(fenetre(QStringLiteral("frmAide"))->isVisible());
        // The option does not stay checked, so it can be chosen again like a button.
        QVERIFY(!menu()->findChild<QRadioButton*>(QStringLiteral("Option5"))->isChecked());
        QCOMPARE(dossier->fichiers(), QStringList{"velmira1.dir"});
    }

    void aideRemplaceIntroduction()
    {
        FAIT(choisis("Option5"));
        FAIT(choisis("Option6"));
        QCOMPARE(visionneuse()->text(), titreAide + "Aide, première ligne.\r\n\r\n\r\nNouveau paragraphe.\r\n");
        QVERIFY(!menu()->findChild<QRadioButton*>(QStringLiteral("Option6"))->isChecked());
        QCOMPARE(dossier->fichiers(), QStringList{"velmira1.dir"});
    }

    void visionneuseFermeePuisAide()
    {
        FAIT(choisis("Option5"));
        QPointer<QWidget> premiere = fenetre(QStringLiteral("frmAide"));
        premiere->close();
        // The QPointer turns null once the window is destroyed, not merely hidden, and that may
        // happen only after events are processed, hence the wait. The help chosen next therefore
        // has to open a new viewer.
        QTRY_VERIFY(premiere.isNull());
        QVERIFY(menu()->isVisible());
        FAIT(choisis("Option6"));
        QVERIFY(visionneuse());
        QVERIFY(fenetre(QStringLiteral("frmAide"))->isVisible());
        QCOMPARE(visionneuse()->text(), titreAide + "Aide, première ligne.\r\n\r\n\r\nNouveau paragraphe.\r\n");
    }

    // An aide.txt already in the folder belongs to the user: the help shown comes from the base,
    // and the file is neither displayed nor changed.
    void aideDeLUtilisateurPreservee()
    {
        const QByteArray sienne("Mon aide à moi\r\n", 16);
        FAIT(dossier->ecrisFichier(QStringLiteral("aide.txt"), sienne));
        FAIT(choisis("Option6"));
        QCOMPARE(visionneuse()->text(), titreAide + "Aide, première ligne.\r\n\r\n\r\nNouveau paragraphe.\r\n");
        QCOMPARE(dossier->lisFichier(QStringLiteral("aide.txt")), sienne);
        QCOMPARE(dossier->fichiers(), (QStringList{"aide.txt", "velmira1.dir"}));
    }

    void aideDepuisUnDossierSansEcriture()
    {
        {
            // The owner keeps the right to read and enter the folder but not to write, so the base
            // can be opened and no file created beside it. The checks on the text and the folder
            // come after this block, once both objects are destroyed.
            const DroitsProvisoires lectureSeule(dossier->chemin(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(lectureSeule.faits());
            SansPasseDroit sansPasseDroit;
            FAIT(choisis("Option6"));
        }
        QCOMPARE(visionneuse()->text(), titreAide + "Aide, première ligne.\r\n\r\n\r\nNouveau paragraphe.\r\n");
        QCOMPARE(dossier->fichiers(), QStringList{"velmira1.dir"});
    }

    void baseSansIntroduction()
    {
        // Rewritten after the program has started, so this also shows that the text is read when
        // it is chosen. Without any record of code 0 the heading stands alone, with no warning
        // window.
        FAIT(dossier->ecrisBase(baseDe({{2, "Aide."}})));
        FAIT(choisis("Option5"));
        QCOMPARE(visionneuse()->text(), titreIntro);
        QVERIFY(!fenetre(QStringLiteral("avertissement")));
    }

    // Without its database, the introduction and the help still say what
    // the program needs and where: no empty viewer.
    void baseAbsente()
    {
        // The relative name works because the current directory is the test's folder, the one the
        // message is expected to name.
        QFile::remove(QStringLiteral("velmira1.dir"));
        const QString secours =
            QStringLiteral("Ce texte est dans la base de textes de l'Oracle, or la base de "
                           "textes « velmira1.dir » est absente dans le dossier « %1 ».\r\n\r\n%2\r\n")
                .arg(QDir::toNativeSeparators(QDir::currentPath()), ceQueDoitContenirLeJeu());
        FAIT(choisis("Option5"));
        QCOMPARE(visionneuse()->text(), titreIntro + secours);
        FAIT(choisis("Option6"));
        QCOMPARE(visionneuse()->text(), titreAide + secours);
    }

    // Enter on "Fin", or Escape wherever the keyboard is, ends the program,
    // whatever else is open.
    void finAuClavier_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("touche");
        QTest::newRow("Enter on Fin") << "Command1" << int(Qt::Key_Return);
        // Qt gives the keypad's Enter a key code of its own, so it needs its own row.
        QTest::newRow("keypad Enter on Fin") << "Command1" << int(Qt::Key_Enter);
        QTest::newRow("Escape on a choice") << "Option2" << int(Qt::Key_Escape);
    }
    void finAuClavier()
    {
        QFETCH(QString, focus);
        QFETCH(int, touche);
        FAIT(choisis("Option5"));
        // The viewer has just opened and may hold the focus. The menu must be active before
        // setFocus, or QApplication::focusWidget() below would not be the widget named by the row.
        menu()->activateWindow();
        QTRY_VERIFY(menu()->isActiveWindow());
        menu()->findChild<QWidget*>(focus)->setFocus();
        QVERIFY(termineLeProgramme([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche)); }));
        // A closed window may still exist as an object, so visibility is tested rather than
        // absence.
        for (QWidget* f : QApplication::topLevelWidgets())
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
    }

    // Enter on the choice the keyboard is on chooses it, as a click does.
    void entreeChoisit_data()
    {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QString>("ouverte");
        QTest::newRow("a spread") << "Option2"
                                  << "frmWait";
        QTest::newRow("the introduction") << "Option5"
                                          << "frmAide";
        QTest::newRow("the cards") << "Option4"
                                   << "frmDefil";
        QTest::newRow("the journal's button") << "Journal"
                                              << "frmJournal";
    }
    void entreeChoisit()
    {
        QFETCH(QString, choix);
        QFETCH(QString, ouverte);
        menu()->activateWindow();
        QTRY_VERIFY(menu()->isActiveWindow());
        QWidget* option = menu()->findChild<QWidget*>(choix);
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Return);
        // Had Enter ended the program, every window would be closed.
        QWidget* f = fenetre(ouverte);
        QVERIFY(f && f->isVisible());
        // frmWait alone does not tell which spread was chosen. The addresses are compared, so the
        // session must point at the very entry tirageNumero(2) refers to, not at a copy.
        if (choix == "Option2")
            QCOMPARE(seance().typeTirage, &tirageNumero(2));
    }

    // The viewer opens beside the menu, or over its logo where the screen
    // has no room beside it: never over a choice.
    void laVisionneuseLaisseLesChoix_data()
    {
        QTest::addColumn<double>("ou");  // where the menu stands across the screen, 0 to 1
        QTest::newRow("on the left") << 0.0;
        QTest::newRow("in the middle") << 0.5;
        QTest::newRow("on the right") << 1.0;
    }
    void laVisionneuseLaisseLesChoix()
    {
        QFETCH(double, ou);
        const QRect ecran = menu()->screen()->availableGeometry();
        // The fraction applies to the width left free by the menu: with 1920 pixels available and
        // a menu 480 wide, 0.5 gives 720, which centres it, and 1.0 gives 1440, flush right.
        menu()->move(ecran.left() + int(ou * (ecran.width() - menu()->frameGeometry().width())), ecran.top());
        FAIT(choisis("Option5"));
        QWidget* aide = fenetre(QStringLiteral("frmAide"));
        // The frame's geometry is dependable only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(aide));
        QVERIFY(ecran.contains(aide->frameGeometry()));
        // The journal's and the folder's buttons under the logo may go
        // under it on a small screen: both are also in the context menu.
        for (auto* choix : menu()->findChildren<QAbstractButton*>()) {
            if (choix->objectName() == QLatin1String("Journal") || choix->objectName() == QLatin1String("Dossier"))
                continue;
            // The button's position is relative to its parent and the viewer's frame is in screen
            // coordinates, so the button is mapped to the screen before the two are compared.
            const QRect place(choix->mapToGlobal(QPoint(0, 0)), choix->size());
            QVERIFY2(!aide->frameGeometry().intersects(place), qPrintable(choix->text()));
        }
    }

    // "Taille du texte" in the menu's context menu: the sizes on offer, the
    // one in use checked; a size chosen is kept, and the next start scales
    // the whole program by it, times the desktop's own scale.
    void tailleDuTexteChoisie()
    {
        auto* tailles = menu()->findChild<QMenu*>(QStringLiteral("tailleDuTexte"));
        QVERIFY(tailles && menu()->actions().contains(tailles->menuAction()));
        QStringList offertes, cochees;
        for (QAction* a : tailles->actions()) {
            offertes << a->text();
            if (a->isChecked())
                cochees << a->text();
        }
        QCOMPARE(offertes, (QStringList{"100\u00a0%", "125\u00a0%", "150\u00a0%", "200\u00a0%"}));
        QCOMPARE(cochees, QStringList{"100\u00a0%"});
        QString dit;
        quand([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
              [&dit] {
                  auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  dit = message->text();
                  message->accept();
              });
        tailles->actions().at(2)->trigger();
        QCOMPARE(dit, QStringLiteral("Le texte de l'Oracle sera à 150\u00a0% dès son prochain démarrage\u00a0: "
                                     "fermez le programme avec «\u00a0Fin\u00a0», puis ouvrez-le de nouveau."));
        QCOMPARE(tailleDuTexte(), 150);
        const QByteArray avant = qgetenv("QT_SCALE_FACTOR");
        qputenv("QT_SCALE_FACTOR", "2");
        appliqueTailleDuTexte();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR").toDouble(), 3.0);
        qputenv("QT_SCALE_FACTOR", avant);
        retiensTailleDuTexte(100);
    }

    // "Fin", or the menu's close box, ends the program and every window
    // with it.
    void finFermeTout_data()
    {
        QTest::addColumn<bool>("caseDeFermeture");
        QTest::newRow("Fin") << false;
        QTest::newRow("the close box") << true;
    }
    void finFermeTout()
    {
        QFETCH(bool, caseDeFermeture);
        FAIT(choisis("Option6"));
        seance().modeTirage = ModeTirage::Manuel;
        seance().prepareJeu();
        montreCarte(seance().jeu, 3);
        // The card's own word (its picture is missing) told before the end.
        Picture::attendsLesDecodages();
        QCoreApplication::processEvents();
        QVERIFY(termineLeProgramme([&] {
            if (caseDeFermeture)
                menu()->windowHandle()->close();  // as the window manager asks
            else
                QTest::mouseClick(menu()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        }));
        for (QWidget* f : QApplication::topLevelWidgets())
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
