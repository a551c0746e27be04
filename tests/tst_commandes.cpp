// The commands on a reading in sight: each spread window's buttons to keep,
// save and print the reading on its board and to open the journal, Shift+F10
// in its report, Qt's dialogs in French; the menu's buttons to the journal
// and the deck folder.

#include "journal/journal.h"
#include "lectures/commandesDeLecture.h"
#include "lectures/frmJournal.h"
#include "spreads/FenetreTirage.h"
#include "spreads/frmTriangle.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/TextBox.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

namespace {

// The cards that fill a spread's required boxes, one in each: 1, 2, 3...
QStringList entreesPour(const Tirage& tirage)
{
    QStringList entrees;
    for (int n = 1; n <= tirage.casesRequises; ++n)
        entrees << QString::number(n);
    return entrees;
}

QStringList boutonsMontres(FenetreTirage* f)
{
    QStringList textes;
    for (const char* nom : {"Garder", "Enregistrer", "Imprimer", "Journal"})
        if (auto* b = f->findChild<QPushButton*>(QLatin1String(nom)); b && b->isVisible())
            textes << b->text();
    return textes;
}

int lecturesGardees()
{
    Journal journal(cheminDuJournal());
    return journal.ouvre() ? journal.nombreDEntrees().value_or(-1) : -1;
}

// The keep dialog, answered with a question.
void repondsAGarder(const QString& question)
{
    quand([] { return fenetreDeType<QDialog>("garderLecture"); },
          [question] {
              auto* dialogue = fenetreDeType<QDialog>("garderLecture");
              dialogue->findChild<QLineEdit*>(QStringLiteral("question"))->setText(question);
              dialogue->findChild<QPushButton*>(QStringLiteral("garder"))->click();
          });
}

// The entries of the next context menu, which is then closed.
void lisLeMenu(QStringList* entrees)
{
    quand([] { return QApplication::activePopupWidget() != nullptr; },
          [entrees] {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              for (const QAction* action : menu->actions())
                  *entrees << (action->isSeparator() ? QStringLiteral("—") : action->text());
              menu->close();
          });
}

}  // namespace

class TestCommandes : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDe({{808, "Fin."}, {1010, "La Porte."}, {1020, "Le Pont."}})));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    void boutonsDeChaqueTirage_data()
    {
        QTest::addColumn<int>("rang");
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            QTest::newRow(qPrintable(tirages()[rang]->tirage.nom)) << rang;
    }
    // Every spread of the table: the journal at hand from the start, the
    // commands on the reading once its report is on the board, each doing
    // its job, gone again with the report.
    void boutonsDeChaqueTirage()
    {
        QFETCH(int, rang);
        const Tirage& tirage = tirages()[rang]->tirage;
        FAIT(ouvreLecture(tirage));
        QCOMPARE(boutonsMontres(fenetreDuTirage()), QStringList{"Journal"});
        fenetreDuTirage()->close();

        FAIT(ouvreLecture(tirage, entreesPour(tirage)));
        FenetreTirage* f = fenetreDuTirage();
        QCOMPARE(boutonsMontres(f), (QStringList{"Garder…", "Enregistrer…", "Imprimer…", "Journal"}));

        enregistreSous(dossier->chemin() + QStringLiteral("/lecture.txt"));
        FAIT(clique(f, "Enregistrer"));
        const QString enregistre = QString::fromUtf8(dossier->lisFichier(QStringLiteral("lecture.txt")));
        QCOMPARE(enregistre.section(u'\n', 1, 1), tirage.nom + QStringLiteral(", tirage manuel"));
        QVERIFY(enregistre.endsWith(QString(f->reponse->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));

        repondsAGarder(QStringLiteral("Par le bouton"));
        FAIT(clique(f, "Garder"));
        QVERIFY(attendsLeJournal());
        QCOMPARE(lecturesGardees(), 1);
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("Garder"))->toolTip(),
                 QStringLiteral("Gardée dans le journal ✓"));

        // Printed to a file, the reading is named after itself, in the
        // folder saved into last.
        QString propose;
        const QString pdf = dossier->chemin() + QStringLiteral("/lecture.pdf");
        imprimeEnPdf(pdf, &propose);
        FAIT(clique(f, "Imprimer"));
        QCOMPARE(propose, QDir(dossier->chemin())
                              .filePath(tirage.nom + u' ' + seance().horloge().date().toString(Qt::ISODate) + ".pdf"));
        QVERIFY(dossier->lisFichier(QStringLiteral("lecture.pdf")).startsWith("%PDF"));

        FAIT(clique(f, "Journal"));
        QTRY_VERIFY(fenetreDeType<frmJournal>("frmJournal"));
        fenetreDeType<frmJournal>("frmJournal")->close();
    }

    // Dealt, the commands come; covered again for the next deal, they go.
    void lesCommandesSuiventLeRapport()
    {
        FAIT(ouvreLecture(tirageEnTriangle));
        FenetreTirage* f = fenetreDuTirage();
        FAIT(clique(f, "Command2"));
        QCOMPARE(boutonsMontres(f), (QStringList{"Garder…", "Enregistrer…", "Imprimer…", "Journal"}));
        FAIT(clique(f, "Command3"));
        QCOMPARE(boutonsMontres(f), QStringList{"Journal"});
        FAIT(clique(f, "Command2"));
        QCOMPARE(boutonsMontres(f), (QStringList{"Garder…", "Enregistrer…", "Imprimer…", "Journal"}));
    }

    // Shift+F10 in the report opens its context menu, as the Menu key does.
    void majF10OuvreLeMenuDuRapport()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        FenetreTirage* f = fenetreDuTirage();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->reponse->setFocus();
        QStringList entrees;
        lisLeMenu(&entrees);
        QTest::keyClick(f->reponse, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(!entrees.isEmpty());
        QCOMPARE(entrees.mid(0, 4),
                 (QStringList{"Enregistrer la lecture…", "Garder dans le journal…", "Imprimer…", "—"}));
    }

    // The save dialog speaks French, down to the dates and sizes of its files.
    void dialogueEnFrancais()
    {
        FAIT(dossier->ecrisFichier(QStringLiteral("ancienne lecture.txt"), "Une lecture d'hier."));
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        QStringList vus;
        quand([] { return fenetreDeType<QFileDialog>("enregistrement"); },
              [&vus] {
                  auto* dialogue = fenetreDeType<QFileDialog>("enregistrement");
                  for (const QAbstractButton* b : dialogue->findChild<QDialogButtonBox*>()->buttons())
                      vus << b->text();
                  dialogue->setDirectory(QDir::currentPath());
                  const QTreeView* vue = dialogue->findChild<QTreeView*>(QStringLiteral("treeView"));
                  const auto base = [vue] {
                      const QModelIndex racine = vue->rootIndex();
                      for (int n = 0; n < vue->model()->rowCount(racine); ++n)
                          if (const QModelIndex i = vue->model()->index(n, 0, racine);
                              i.data() == QStringLiteral("ancienne lecture.txt"))
                              return i;
                      return QModelIndex();
                  };
                  if (QTest::qWaitFor([&] { return base().isValid(); }))
                      vus << base().siblingAtColumn(1).data().toString() << base().siblingAtColumn(3).data().toString();
                  dialogue->reject();
              });
        FAIT(clique(fenetreDuTirage(), "Enregistrer"));
        QCOMPARE(vus.size(), 4);
        QCOMPARE(vus.mid(0, 2), (QStringList{"&Enregistrer", "Annuler"}));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ octets$")).match(vus[2]).hasMatch(), qPrintable(vus[2]));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(vus[3]).hasMatch(),
                 qPrintable(vus[3]));
    }

    // The menu shows the way to the journal and to the deck folder.
    void leMenuMontreLeJournalEtLeDossier()
    {
        FAIT(clique(menu(), "Journal"));
        QTRY_VERIFY(fenetreDeType<frmJournal>("frmJournal"));
        fenetreDeType<frmJournal>("frmJournal")->close();

        QPushButton* dossierDuJeu = menu()->findChild<QPushButton*>(QStringLiteral("Dossier"));
        QVERIFY(dossierDuJeu->toolTip().contains(QDir::toNativeSeparators(dossier->chemin())));
        // Under the button, both ways to a deck; the first asks for a folder.
        QStringList offerts;
        bool choix = false;
        quand([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [&offerts] {
                  auto* sous = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  for (QAction* a : sous->actions())
                      offerts << a->text() + (a->isEnabled() ? "" : " (grisé)");
                  sous->actions().first()->trigger();
                  sous->close();
              });
        quand([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
              [&choix] {
                  choix = true;
                  qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject();
              });
        FAIT(clique(menu(), "Dossier"));
        QTRY_VERIFY(choix);
        QCOMPARE(offerts, (QStringList{"Choisir le dossier du jeu…", "Utiliser le jeu de l'Oracle"}));
    }
};

QTEST_MAIN(TestCommandes)
#include "tst_commandes.moc"
