// The journal of readings: keeping a reading from its window, finding it
// again, its notes, deleting and exporting; a journal written by an older
// version, two copies of the program writing at once, a copy killed in the
// middle of a write, damaged files and failed writes.

#include "deck/jeu.h"
#include "journal/journal.h"
#include "lectures/BandeDeLames.h"
#include "lectures/frmJournal.h"
#include "lectures/impression.h"
#include "spreads/frmCroix.h"
#include "spreads/frmLameDuJour.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/enregistrement.h"
#include "ui/reglages.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <csignal>
#include <sys/stat.h>

namespace {

// "Garder dans le journal…" from the report box's context menu, the dialog
// answered with this question and these notes.
// Keeps the reading in the box; a reading kept already is kept again, as the
// user confirms.
void garde(TextBox* boite, const QString& question, const QString& notes = QString())
{
    const QString commande = boite->findChild<QAction*>(QStringLiteral("garderLecture"))->text();
    if (commande != QStringLiteral("Garder dans le journal…"))
        quand([] { return fenetreDeType<QMessageBox>("dejaGardee"); },
              [] { fenetreDeType<QMessageBox>("dejaGardee")->button(QMessageBox::Yes)->click(); });
    quand([] { return fenetreDeType<QDialog>("garderLecture"); },
          [=] {
              auto* dialogue = fenetreDeType<QDialog>("garderLecture");
              dialogue->findChild<QLineEdit*>(QStringLiteral("question"))->setText(question);
              dialogue->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->setPlainText(notes);
              dialogue->findChild<QPushButton*>(QStringLiteral("garder"))->click();
          });
    choisitDansLeMenu(boite, commande);
    QVERIFY(attendsLeJournal());
}

// Ctrl+J in the menu: the journal window, as it opens, before the
// journal has answered.
frmJournal* ouvreLaFenetreDuJournal()
{
    menu()->activateWindow();
    if (!QTest::qWaitFor([] { return menu()->isActiveWindow(); }))
        return nullptr;
    QTest::keyClick(menu(), Qt::Key_J, Qt::ControlModifier);
    return fenetreDeType<frmJournal>("frmJournal");
}

// The same, once the journal has answered.
frmJournal* ouvreLeJournalDesLectures()
{
    // The new window has the keyboard, as a window manager gives it. It
    // closes again when the journal cannot be used.
    QPointer<frmJournal> journal = ouvreLaFenetreDuJournal();
    if (!journal)
        return nullptr;
    if (!attendsLeJournal() || !journal || !journal->isVisible())
        return nullptr;
    journal->activateWindow();
    return QTest::qWaitForWindowActive(journal) ? journal.data() : nullptr;
}

QStringList ligne(frmJournal* journal, int n)
{
    QStringList colonnes;
    for (int c = 1; c < 4; ++c)
        colonnes << journal->entrees->model()->index(n, c).data().toString();
    return colonnes;
}

int lignes(frmJournal* journal)
{
    return journal->entrees->model()->rowCount();
}

// Typed key by key, accented letters included (which keyClicks refuses).
void tapeTexte(QWidget* boite, const QString& texte)
{
    for (QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, boite, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void cherche(frmJournal* journal, const QString& texte)
{
    journal->recherche->clear();
    tapeTexte(journal->recherche, texte);
    QTest::keyClick(journal->recherche, Qt::Key_Return);
    QVERIFY(attendsLeJournal());
}

QStringList imagesMontrees(frmJournal* journal)
{
    QStringList fichiers;
    for (Picture* image : journal->lames->findChildren<Picture*>())
        fichiers << image->fileName();
    return fichiers;
}

// What a screen reader says of each card of the chosen reading, in order.
QStringList lamesNommees(frmJournal* journal)
{
    QStringList noms;
    for (Picture* image : journal->lames->findChildren<Picture*>())
        noms << nomAccessible(image);
    return noms;
}

// A Velmira typed in, its complement and its cut card too (cards 4, 8, ...
// 56 at places 1 to 14), kept with this question; its window left open.
FenetreTirage* gardeUneVelmira(const QString& question)
{
    QStringList entrees;
    for (int place = 1; place <= 14; ++place)
        entrees << QString::number(4 * place);
    ouvreLecture(tirageDeLaVelmira, entrees);
    FenetreTirage* velmira = fenetreDuTirage();
    if (velmira)
        garde(velmira->reponse, question);
    return velmira;
}

// The cards face up on a board, by what a screen reader says of them.
QStringList lamesVisibles(QWidget* planche)
{
    QStringList noms;
    for (Picture* image : planche->findChildren<Picture*>())
        if (image->isVisible() && nomAccessible(image).contains(QStringLiteral(" : lame ")))
            noms << nomAccessible(image);
    noms.sort();
    return noms;
}

// Wholly on screen: shown, and no part of it cut by what holds it.
bool entierementVisible(QWidget* w)
{
    return w->isVisible() && w->visibleRegion() == QRegion(w->rect());
}

// Answers the next message box of that name with the button.
void repond(const char* nom, QMessageBox::StandardButton bouton, QString* texte = nullptr)
{
    quand([nom] { return fenetreDeType<QMessageBox>(nom); },
          [=] {
              auto* boite = fenetreDeType<QMessageBox>(nom);
              if (texte)
                  *texte = boite->text();
              boite->button(bouton)->click();
          });
}

// Answers every message box of that name with the button as it shows,
// counting them: a question asked again is seen, never waited on.
class RepondAChaqueFois : public QObject {
public:
    RepondAChaqueFois(const char* nomDeLaBoite, QMessageBox::StandardButton reponse)
        : nom(nomDeLaBoite), bouton(reponse)
    {
        qApp->installEventFilter(this);
    }
    ~RepondAChaqueFois() override { qApp->removeEventFilter(this); }
    int fois = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* boite = qobject_cast<QMessageBox*>(objet);
        if (evenement->type() == QEvent::Show && boite && boite->objectName() == QLatin1String(nom)) {
            ++fois;
            QMetaObject::invokeMethod(
                boite, [boite, b = bouton] { boite->button(b)->click(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    const char* nom;
    QMessageBox::StandardButton bouton;
};

QString avertissement()
{
    QWidget* m = fenetre(QStringLiteral("avertissement"));
    return m ? m->property("text").toString() : QString();
}

// A reading kept by the journal itself, as another copy of the program would.
Lecture lectureDe(const QString& question, QList<int> cartes)
{
    Lecture l{0,
              QDateTime::currentDateTime(),
              tirageEnTriangle.numero,
              short(ModeTirage::Manuel),
              {},
              QStringLiteral("/jeu"),
              QStringLiteral("\r\nVOICI LA REPONSE\r\n"),
              question,
              QString()};
    for (int n = 0; n < cartes.size(); ++n)
        l.lames.append({n + 1, cartes[n], {}});
    return l;
}

// Runs these statements on the journal's file from a connection of its
// own, as another program editing it would.
bool modifieLeJournal(const QStringList& requetes)
{
    bool faites = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("retouche"));
        db.setDatabaseName(cheminDuJournal());
        faites = db.open();
        QSqlQuery q(db);
        for (const QString& requete : requetes)
            if (faites && !q.exec(requete)) {
                qWarning("%s: %s", qPrintable(requete), qPrintable(q.lastError().text()));
                faites = false;
            }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("retouche"));
    return faites;
}

QString resultatDe(const QString& chemin, const QString& requete)
{
    QString resultat;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("examen"));
        db.setDatabaseName(chemin);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(requete) && q.next())
                resultat = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("examen"));
    return resultat;
}

// Clicks "Annuler" in the export's progress as soon as it shows, whatever
// the speed of the machine: the journal's thread, which writes the file,
// is held until the click has been taken.
class AnnuleDesQueVue : public QObject {
public:
    AnnuleDesQueVue() { qApp->installEventFilter(this); }
    ~AnnuleDesQueVue() override { qApp->removeEventFilter(this); }
    QString texte;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* progression = qobject_cast<QProgressDialog*>(objet);
        if (evenement->type() == QEvent::Show && progression && objet->objectName() == QLatin1String("exportation")) {
            texte = progression->labelText();
            auto feu = std::make_shared<QSemaphore>();
            filDuJournal::confie([feu](Journal&) { feu->acquire(); });
            QMetaObject::invokeMethod(
                progression,
                [progression, feu] {
                    progression->findChild<QPushButton*>()->click();
                    feu->release();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDe({{801, "Gauche :"}, {808, "Fin."}, {1050, "Cinq."}, {1070, "Sept."}})));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        FAIT(demarreLeProgramme());
    }
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    // The day's card is kept, named, listed and found like any reading.
    void lameDuJourGardeeEtRetrouvee()
    {
        FAIT(ouvreLecture(tirageLameDuJour, {"7"}));
        auto* lame = qobject_cast<frmLameDuJour*>(fenetre(QStringLiteral("frmLameDuJour")));
        const QString rapport = lame->reponse->text();
        QCOMPARE(rapport, QStringLiteral("\r\nSept. \r\n\r\n\r\n\r\n"));
        garde(lame->reponse, QStringLiteral("Ma journée ?"));
        lame->close();
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "6", "8", "9"}));
        fenetre(QStringLiteral("frmTriangle"))->close();

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(lignes(journal), 1);
        QCOMPARE(ligne(journal, 0), (QStringList{"La lame du jour", "7", "Ma journée ?"}));
        QVERIFY2(journal->enTete->text().startsWith(QStringLiteral("La lame du jour, tirage manuel\nLecture du ")),
                 qPrintable(journal->enTete->text()));
        QCOMPARE(lamesNommees(journal), QStringList{"La lame du jour : lame 07"});
        QCOMPARE(journal->rapport->text(), rapport);
        QCOMPARE(imagesMontrees(journal), QStringList{"velmira07.gif"});
        for (const QString& recherche : {QStringLiteral("7"), QStringLiteral("journee")}) {
            cherche(journal, recherche);
            QCOMPARE(lignes(journal), 1);
        }
        cherche(journal, QStringLiteral("5"));
        QCOMPARE(lignes(journal), 0);
    }

    void garderPuisRetrouver()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Mon métier ?"), QStringLiteral("À revoir\nen mars"));
        triangle->close();
        FAIT(ouvreLecture(tirageEnCroix, {"1", "2", "3", "4", "5", "6"}));
        auto* croix = qobject_cast<frmCroix*>(fenetre(QStringLiteral("frmCroix")));
        const QString rapportCroix = croix->reponse->text();
        QVERIFY(!rapportCroix.isEmpty());
        // Nothing is asked or kept when the user gives up.
        quand([] { return fenetreDeType<QDialog>("garderLecture"); },
              [] { fenetreDeType<QDialog>("garderLecture")->reject(); });
        choisitDansLeMenu(croix->reponse, QStringLiteral("Garder dans le journal…"));
        garde(croix->reponse, QStringLiteral("Amour"));
        croix->close();

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(lignes(journal), 2);
        QCOMPARE(journal->nombre->text(), QStringLiteral("2 lectures"));
        QCOMPARE(ligne(journal, 0), (QStringList{"Tirage en Croix", "1, 2, 3, 4, 5, 6", "Amour"}));
        QCOMPARE(ligne(journal, 1), (QStringList{"Tirage en Triangle", "5, 7, 12, 30", "Mon métier ?"}));
        // The newest is shown: its heading, its cards from the deck in use,
        // its report exactly as it was on screen.
        QVERIFY(journal->enTete->text().startsWith(QStringLiteral("Tirage en Croix, tirage manuel\n")));
        QCOMPARE(journal->question->text(), QStringLiteral("Question\u00a0: Amour"));
        QCOMPARE(lamesNommees(journal),
                 (QStringList{"Lame de gauche : lame 01", "Lame de droite : lame 02", "Lame du haut : lame 03",
                              "Lame du bas : lame 04", "Lame du centre : lame 05", "Premier complément : lame 06"}));
        QCOMPARE(journal->rapport->text(), rapportCroix);
        QCOMPARE(imagesMontrees(journal), (QStringList{"velmira01.gif", "velmira02.gif", "velmira03.gif",
                                                       "velmira04.gif", "velmira05.gif", "velmira06.gif"}));

        // A word of the question, of the notes (accents and letter case
        // aside), of the report; a card number; nothing.
        const struct {
            QString recherche;
            QStringList questions;
        } recherches[] = {
            {"metier", {"Mon métier ?"}},
            {"a REVOIR", {"Mon métier ?"}},
            {"réponse", {"Mon métier ?"}},
            {"12", {"Mon métier ?"}},
            {" 6 ", {"Amour"}},
            {"5", {"Amour", "Mon métier ?"}},
            {"licorne", {}},
            {"58", {}},
            // Shorter than the index's pieces, or holding what its query
            // language reads as syntax, a text is still looked for as typed.
            {"mé", {"Mon métier ?"}},
            {"tier \" OR", {}},
            {"", {"Amour", "Mon métier ?"}},
        };
        for (const auto& r : recherches) {
            cherche(journal, r.recherche);
            QStringList trouvees;
            for (int n = 0; n < lignes(journal); ++n)
                trouvees << ligne(journal, n)[2];
            QVERIFY2(trouvees == r.questions, qPrintable(r.recherche + " : " + trouvees.join(u'|')));
        }
        // The cards come from the deck in use now: one it lacks shows the
        // placeholder.
        QVERIFY(QFile::remove(dossier->chemin() + "/velmira07.gif"));
        cherche(journal, QStringLiteral("MÉTIER"));
        QCOMPARE(journal->notes->toPlainText(), QStringLiteral("À revoir\nen mars"));
        QCOMPARE(imagesMontrees(journal),
                 (QStringList{"velmira05.gif", "velmira07.gif", "velmira12.gif", "velmira30.gif"}));
        QVERIFY(!journal->lames->findChild<Picture*>("lame1")->estRemplacee());
        QVERIFY(journal->lames->findChild<Picture*>("lame2")->estRemplacee());
        cherche(journal, QStringLiteral("licorne"));
        QCOMPARE(journal->nombre->text(), QStringLiteral("Aucune lecture"));
        QCOMPARE(journal->rapport->text(), QString());
        QVERIFY(imagesMontrees(journal).isEmpty());
        QVERIFY(!journal->supprimer->isEnabled());
    }

    void notesSuppressionEtExport()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Première"));
        garde(triangle->reponse, QStringLiteral("Seconde"), QStringLiteral("déjà noté"));
        triangle->close();

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QVERIFY(!journal->enregistrerNotes->isEnabled());
        QTest::keyClick(journal->notes, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(journal->notes, QStringLiteral(", puis revu"));
        QVERIFY(journal->enregistrerNotes->isEnabled());
        QTest::mouseClick(journal->enregistrerNotes, Qt::LeftButton);
        QVERIFY(!journal->enregistrerNotes->isEnabled());
        // Notes typed and left unsaved are kept when another reading is
        // chosen, and when the window closes.
        QTest::keyClicks(journal->notes, QStringLiteral(" encore"));
        journal->entrees->setCurrentIndex(journal->entrees->model()->index(1, 0));
        QVERIFY(attendsLeJournal());
        tapeTexte(journal->notes, QStringLiteral("la première"));
        QTest::keyClick(journal, Qt::Key_Escape);
        QVERIFY(attendsLeJournal());
        QTRY_VERIFY(!fenetreDeType<frmJournal>("frmJournal"));
        journal = ouvreLeJournalDesLectures();
        QCOMPARE(journal->notes->toPlainText(), QStringLiteral("déjà noté, puis revu encore"));
        journal->entrees->setCurrentIndex(journal->entrees->model()->index(1, 0));
        QVERIFY(attendsLeJournal());
        QCOMPARE(journal->notes->toPlainText(), QStringLiteral("la première"));

        // One reading, then all of them, as UTF-8 text.
        enregistreSous(dossier->chemin() + "/une.txt");
        QTest::mouseClick(journal->exporter, Qt::LeftButton);
        const QString une = QString::fromUtf8(dossier->lisFichier("une.txt"));
        QVERIFY2(une.startsWith(QStringLiteral("L'Oracle de la Velmira, lecture du ")), qPrintable(une));
        QVERIFY2(une.contains(QStringLiteral("\nTirage en Triangle, tirage manuel\n1ère Lame : 5\n2ème Lame : 7\n"
                                             "3ème Lame : 12\n4ème Lame : 30\nQuestion : Première\n"
                                             "Notes : la première\n\nVOICI LA REPONSE")),
                 qPrintable(une));
        enregistreSous(dossier->chemin() + "/toutes.txt");
        QTest::mouseClick(journal->toutExporter, Qt::LeftButton);
        QVERIFY(attendsLeJournal());
        const QStringList toutes = QString::fromUtf8(dossier->lisFichier("toutes.txt")).split("\n* * *\n\n");
        QCOMPARE(toutes.size(), 2);
        QVERIFY(toutes[0].contains(QStringLiteral("Question : Seconde\nNotes : déjà noté, puis revu encore\n")));
        QCOMPARE(toutes[1], une);

        // Deleting asks first; "Annuler" keeps the reading.
        QString question;
        repond("confirmerSuppression", QMessageBox::No, &question);
        QTest::mouseClick(journal->supprimer, Qt::LeftButton);
        QVERIFY2(question.startsWith(QStringLiteral("Supprimer du journal la lecture du ")), qPrintable(question));
        QCOMPARE(lignes(journal), 2);
        repond("confirmerSuppression", QMessageBox::Yes);
        QTest::mouseClick(journal->supprimer, Qt::LeftButton);
        QVERIFY(attendsLeJournal());
        QCOMPARE(lignes(journal), 1);
        QCOMPARE(ligne(journal, 0)[2], QStringLiteral("Seconde"));
        journal->close();
        fermeJournalDesLectures();
        QCOMPARE(ouvreLeJournalDesLectures()->nombre->text(), QStringLiteral("1 lecture"));
    }

    // A question pasted longer than the journal keeps is cut there, and the
    // dialog says how long a question may be; the reading is kept with it.
    void questionTropLongue()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        const QString collee = QStringLiteral("Que me réserve l'année ? ").repeated(1700);  // 42,500 characters
        QApplication::clipboard()->setText(collee);
        QString dit;
        qsizetype gardee = 0;
        quand([] { return fenetreDeType<QDialog>("garderLecture"); },
              [&] {
                  auto* dialogue = fenetreDeType<QDialog>("garderLecture");
                  auto* question = dialogue->findChild<QLineEdit*>(QStringLiteral("question"));
                  QTest::keyClick(question, Qt::Key_V, Qt::ControlModifier);
                  auto* coupee = dialogue->findChild<QLabel*>(QStringLiteral("questionCoupee"));
                  dit = coupee->isVisible() ? coupee->text() : QString();
                  gardee = question->text().size();
                  dialogue->findChild<QPushButton*>(QStringLiteral("garder"))->click();
              });
        choisitDansLeMenu(triangle->reponse, QStringLiteral("Garder dans le journal…"));
        QVERIFY(attendsLeJournal());
        QCOMPARE(dit, QStringLiteral("Votre question est coupée à 1\u202f000 caractères\u00a0: le journal n'en garde "
                                     "pas davantage."));
        QCOMPARE(gardee, 1000);
        triangle->close();
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QTRY_COMPARE(journal->question->text(), QStringLiteral("Question\u00a0: ") + collee.left(1000).trimmed());
    }

    // The reading's commands come first in its box's menu, the edit commands
    // below; kept, a reading says so without a click, and it is not kept a
    // second time without asking.
    void garderSeVoitEtNeDoublePas()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QStringList entrees;
        quand([] { return QApplication::activePopupWidget() != nullptr; },
              [&entrees] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  for (const QAction* action : menu->actions())
                      entrees << (action->isSeparator() ? QStringLiteral("—") : action->text());
                  menu->close();
              });
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20),
                               triangle->reponse->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(triangle->reponse->viewport(), &clic);
        QTRY_VERIFY(!entrees.isEmpty());
        QCOMPARE(entrees.mid(0, 4),
                 (QStringList{"Enregistrer la lecture…", "Garder dans le journal…", "Imprimer…", "—"}));
        QVERIFY2(entrees.size() > 6, qPrintable(entrees.join(u'|')));

        auto* garder = triangle->reponse->findChild<QAction*>(QStringLiteral("garderLecture"));
        garde(triangle->reponse, QStringLiteral("Une fois"));
        QCOMPARE(garder->text(), QStringLiteral("Gardée dans le journal ✓"));
        auto* mot = triangle->findChild<QLabel*>(QStringLiteral("annonce"));
        QVERIFY(mot && mot->isVisible());
        QCOMPARE(mot->text(), QStringLiteral("Lecture gardée dans le journal ✓"));
        // Chosen again: asked first; "Annuler" keeps nothing more.
        bool demande = false;
        quand([] { return fenetreDeType<QMessageBox>("dejaGardee"); },
              [&demande] {
                  demande = true;
                  fenetreDeType<QMessageBox>("dejaGardee")->button(QMessageBox::No)->click();
              });
        choisitDansLeMenu(triangle->reponse, QStringLiteral("Gardée dans le journal ✓"));
        QTRY_VERIFY(demande);
        QVERIFY(!fenetreDeType<QDialog>("garderLecture"));
        // Another reading in the box: the command is back to its first word.
        FAIT(clique(triangle, "Command3"));
        QCOMPARE(garder->text(), QStringLiteral("Garder dans le journal…"));
        triangle->close();
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(lignes(journal), 1);
    }

    // A reading kept while the journal is open shows there when the user
    // comes back to it.
    void lectureGardeeJournalOuvert()
    {
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(journal->nombre->text(), QStringLiteral("Aucune lecture"));
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Pendant ce temps"));
        journal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(journal));
        QVERIFY(attendsLeJournal());
        QCOMPARE(journal->nombre->text(), QStringLiteral("1 lecture"));
        QCOMPARE(ligne(journal, 0)[2], QStringLiteral("Pendant ce temps"));
    }

    // A Velmira's question, fourteen cards and report are read at once, in a
    // window as large as the journal opens on a laptop and as small as a
    // screen at twice the scale leaves it: the question at the top, no card
    // cut or smaller than can be made out, the report with room to read.
    void velmiraLisible_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::newRow("1100 x 720") << QSize(1100, 720);
        QTest::newRow("864 x 486") << QSize(864, 486);
        QTest::newRow("1900 x 1000, maximised") << QSize(1900, 1000);
    }
    void velmiraLisible()
    {
        QFETCH(QSize, taille);
        const QString demande = QStringLiteral("Dois-je accepter ce poste à Lyon, loin des miens ?");
        FAIT(gardeUneVelmira(demande));
        fenetreDuTirage()->close();
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        journal->resize(taille);
        // The card band takes the height its rows need once laid out.
        QTRY_COMPARE(journal->lames->height(), journal->lames->heightForWidth(journal->lames->width()));

        QVERIFY(entierementVisible(journal->question));
        QCOMPARE(journal->question->text(), QStringLiteral("Question\u00a0: ") + demande);
        QVERIFY2(journal->question->mapTo(journal, QPoint()).y() < journal->height() / 6,
                 qPrintable(QString::number(journal->question->mapTo(journal, QPoint()).y())));
        const QList<Picture*> images = journal->lames->findChildren<Picture*>();
        QCOMPARE(images.size(), 14);
        for (Picture* image : images) {
            QVERIFY2(image->height() >= BandeDeLames::hauteurMinimale, qPrintable(image->objectName()));
            QVERIFY2(entierementVisible(image), qPrintable(image->objectName()));
        }
        // Below the cards, the report keeps room for a few lines.
        QVERIFY(journal->rapport->mapTo(journal, QPoint()).y() > images.last()->mapTo(journal, QPoint()).y());
        QVERIFY2(journal->rapport->viewport()->height() >= 5 * journal->rapport->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(journal->rapport->viewport()->height())));
        // ...at about 90 characters a line at most.
        QVERIFY2(journal->rapport->viewport()->width() <= 92 * journal->rapport->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(journal->rapport->viewport()->width())));
        // The list shows the question whole enough to be told apart.
        const QRect colonne = journal->entrees->visualRect(journal->entrees->model()->index(0, 3));
        QVERIFY2(journal->entrees->viewport()->rect().contains(colonne) && colonne.width() >= 170,
                 qPrintable(QStringLiteral("%1 + %2 in %3")
                                .arg(colonne.x())
                                .arg(colonne.width())
                                .arg(journal->entrees->viewport()->width())));
        // ...and no column of it is cut.
        for (int c = 0; c < journal->entrees->model()->columnCount(); ++c) {
            const QRect case_ = journal->entrees->visualRect(journal->entrees->model()->index(0, c));
            QVERIFY2(journal->entrees->viewport()->rect().contains(case_),
                     qPrintable(QStringLiteral("colonne %1 : %2 + %3 dans %4")
                                    .arg(c)
                                    .arg(case_.x())
                                    .arg(case_.width())
                                    .arg(journal->entrees->viewport()->width())));
        }
    }

    // A keep cancelled leaves what was typed for the next try; kept, the
    // board's button says so, and the reading the board gives to save or
    // print carries its question and notes, until another reading comes.
    void garderAnnulePuisRepris()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        quand(
            [] { return fenetreDeType<QDialog>("garderLecture"); },
            [] {
                auto* dialogue = fenetreDeType<QDialog>("garderLecture");
                dialogue->findChild<QLineEdit*>(QStringLiteral("question"))->setText(QStringLiteral("Mon voyage"));
                dialogue->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->setPlainText(QStringLiteral("À revoir"));
                dialogue->reject();
            });
        QTest::mouseClick(triangle->boutonsDesCommandes[0], Qt::LeftButton);
        QPair<QString, QString> retrouves;
        quand([] { return fenetreDeType<QDialog>("garderLecture"); },
              [&retrouves] {
                  auto* dialogue = fenetreDeType<QDialog>("garderLecture");
                  retrouves = {dialogue->findChild<QLineEdit*>(QStringLiteral("question"))->text(),
                               dialogue->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText()};
                  dialogue->findChild<QPushButton*>(QStringLiteral("garder"))->click();
              });
        QTRY_COMPARE(triangle->boutonsDesCommandes[0]->text(), QStringLiteral("Garder…"));
        QTest::mouseClick(triangle->boutonsDesCommandes[0], Qt::LeftButton);
        QVERIFY(attendsLeJournal());
        QCOMPARE(retrouves, QPair(QStringLiteral("Mon voyage"), QStringLiteral("À revoir")));
        QTRY_COMPARE(triangle->boutonsDesCommandes[0]->text(), QStringLiteral("Gardée ✓"));
        QCOMPARE(triangle->boutonsDesCommandes[0]->toolTip(), QStringLiteral("Gardée dans le journal ✓"));
        const Lecture surLaPlanche = triangle->lecture();
        QCOMPARE(QPair(surLaPlanche.question, surLaPlanche.notes), retrouves);
        QVERIFY(documentDeLecture(surLaPlanche)->toPlainText().contains(QStringLiteral("Question : Mon voyage")));
        const auto gardee = auJournal<std::optional<Lecture>>([](Journal& j) { return j.lecture(1); });
        QVERIFY(gardee);
        QCOMPARE(QPair(gardee->question, gardee->notes), retrouves);

        FAIT(clique(triangle, "Command3"));  // "OK": the reading and its words go
        QCOMPARE(triangle->boutonsDesCommandes[0]->text(), QStringLiteral("Garder…"));
        QCOMPARE(QPair(triangle->lecture().question, triangle->lecture().notes), QPair(QString(), QString()));
    }

    // "Rouvrir" shows a kept reading on its own board, as a board shows
    // those cards typed in, with the report as it was kept; nothing is
    // drawn, nothing in the journal or in the menu's reading changes, and
    // the journal has the keyboard again when the board closes.
    void rouvrir_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("planche");
        QTest::newRow("triangle") << int(tirageEnTriangle.numero) << "frmTriangle";
        QTest::newRow("croix") << int(tirageEnCroix.numero) << "frmCroix";
        QTest::newRow("velmira") << int(tirageDeLaVelmira.numero) << "frmVelmira";
        QTest::newRow("lame du jour") << int(tirageLameDuJour.numero) << "frmLameDuJour";
    }
    void rouvrir()
    {
        QFETCH(int, numero);
        QFETCH(QString, planche);
        const Tirage& tirage = tirageNumero(short(numero));
        Lecture gardee = lectureDe(QStringLiteral("Revoir"), {});
        gardee.typeTirage = tirage.numero;
        gardee.notes = QStringLiteral("Mes notes");
        // No answer writes this: it can only come from the journal.
        gardee.rapport = QStringLiteral("\r\nLA LECTURE TELLE QU'ELLE FUT GARDÉE\r\n");
        QStringList entrees;
        for (int place = 1; place <= tirage.cases; ++place) {
            gardee.lames.append({place, 58 - 3 * place, {}});
            entrees << QString::number(58 - 3 * place);
        }
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(gardee); }));
        // What the board shows of those cards typed in.
        FAIT(ouvreLecture(tirage, entrees));
        const QStringList attendues = lamesVisibles(fenetreDuTirage());
        QVERIFY(!attendues.isEmpty());
        fenetreDuTirage()->close();
        const Seance avant = seance();

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        installeSuiteHasard({0.25, 0.75});
        QTest::mouseClick(journal->rouvrir, Qt::LeftButton);
        FenetreTirage* rouverte = fenetreDuTirage();
        QVERIFY(rouverte);
        QCOMPARE(rouverte->objectName(), planche);
        QVERIFY(rouverte->reponse->isVisible());
        QCOMPARE(rouverte->reponse->text(), gardee.rapport);
        QCOMPARE(lamesVisibles(rouverte), attendues);
        const Lecture surLaPlanche = rouverte->lecture();
        QCOMPARE(surLaPlanche.lames.size(), gardee.lames.size());
        for (qsizetype n = 0; n < gardee.lames.size(); ++n)
            QCOMPARE(QPair(surLaPlanche.lames[n].place, surLaPlanche.lames[n].carte),
                     QPair(gardee.lames[n].place, gardee.lames[n].carte));
        QCOMPARE(surLaPlanche.quand, gardee.quand);
        QCOMPARE(QPair(surLaPlanche.question, surLaPlanche.notes), QPair(gardee.question, gardee.notes));
        // It says what it is, the keyboard on it.
        const QLabel* enTete = rouverte->reponse->enTete();
        QVERIFY(enTete && enTete->isVisible());
        QCOMPARE(enTete->text(),
                 QStringLiteral("Lecture du journal, tirée le %1\nQuestion\u00a0: Revoir\nNotes\u00a0: Mes notes")
                     .arg(dateDeLecture(gardee.quand)));
        QTRY_VERIFY(rouverte->boutonOK->hasFocus());
        QCOMPARE(hasard(), 0.25);  // no value of the random source taken
        QCOMPARE(seance().saisie, avant.saisie);
        QCOMPARE(seance().lame, avant.lame);
        QCOMPARE(seance().typeTirage, avant.typeTirage);

        // "OK" goes back to the journal in one step.
        QTest::keyClick(rouverte->boutonOK, Qt::Key_Space);
        QTRY_VERIFY(!fenetreDuTirage());
        QTRY_VERIFY(journal->isActiveWindow());
        QCOMPARE(lignes(journal), 1);
        const auto relue = auJournal<std::optional<Lecture>>([&](Journal& j) { return j.lecture(gardee.id); });
        QVERIFY(relue);
        QCOMPARE(relue->notes, QStringLiteral("Mes notes"));
        QCOMPARE(relue->rapport, gardee.rapport);
    }

    // "Imprimer…" puts a kept reading on paper as its board printed it: the
    // cards where the board laid them, the same picture as from the board.
    // A reading kept before the journal kept the places has its cards in rows.
    void imprimerDepuisLeJournal()
    {
        FenetreTirage* velmira = gardeUneVelmira(QStringLiteral("Sur papier"));
        QVERIFY(velmira);
        const QImage surLaPlanche = dispositionDeLecture(velmira->lecture(), 1.0 / 15);
        velmira->close();
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        const QImage gardee =
            dispositionDeLecture(*auJournal<std::optional<Lecture>>([](Journal& j) { return j.lecture(1); }), 1.0 / 15);
        QVERIFY(!gardee.isNull());
        QCOMPARE(gardee, surLaPlanche);

        const QString pdf = dossier->chemin() + QStringLiteral("/journal.pdf");
        imprimeEnPdf(pdf);
        QTest::mouseClick(journal->imprimer, Qt::LeftButton);
        const QByteArray contenu = dossier->lisFichier(QStringLiteral("journal.pdf"));
        QVERIFY(contenu.startsWith("%PDF"));
        QVERIFY2(contenu.contains("/Subtype /Image"), "the cards are not on the page");

        const QImage enRangees = dispositionDeLecture(lectureDe(QStringLiteral("Ancienne"), {5, 7, 12, 30}), 1.0 / 15);
        QVERIFY(!enRangees.isNull());
        QCOMPARE(enRangees.pixel(1455 / 30, 2527 / 30) & 0xffffff, couleurDeCarte(5) & 0xffffff);
        QCOMPARE(enRangees.pixel((3 * 1575 + 1455 / 2) / 15, 2527 / 30) & 0xffffff, couleurDeCarte(30) & 0xffffff);
    }

    // A card's row edited outside the program: the reading is shown,
    // printed and exported without what is impossible, and the window says
    // so once, beside its cards; nothing asserts, overflows or grows without
    // bound.
    void rangeeImpossible_data()
    {
        QTest::addColumn<QStringList>("retouches");
        QTest::addColumn<QString>("cartes");  // as the list, and the export's heading, give them
        QTest::addColumn<QString>("ecart");
        const QString uneLame = QStringLiteral("Une lame de cette lecture est mal enregistrée dans le journal (son "
                                               "numéro ou sa place est impossible)\u00a0: elle est laissée de côté.");
        const QString place = QStringLiteral("La place des lames de cette lecture sur leur planche est mal "
                                             "enregistrée dans le journal\u00a0: à l'impression, elles sont posées "
                                             "en rangées.");
        QTest::newRow("place 1,2") << QStringList{"UPDATE lame SET place = '1,2' WHERE place = 2"} << "5, 12, 30"
                                   << uneLame;
        QTest::newRow("place 15") << QStringList{"UPDATE lame SET place = 15 WHERE place = 2"} << "5, 12, 30"
                                  << uneLame;
        QTest::newRow("place 2.5") << QStringList{"UPDATE lame SET place = 2.5 WHERE place = 2"} << "5, 12, 30"
                                   << uneLame;
        QTest::newRow("lame en octets") << QStringList{"UPDATE lame SET carte = x'07' WHERE place = 2"} << "5, 12, 30"
                                        << uneLame;
        QTest::newRow("lame 0") << QStringList{"UPDATE lame SET carte = 0 WHERE place = 2"} << "5, 12, 30" << uneLame;
        QTest::newRow("lame 99") << QStringList{"UPDATE lame SET carte = 99 WHERE place = 2"} << "5, 12, 30" << uneLame;
        QTest::newRow("deux lames") << QStringList{"UPDATE lame SET carte = 99 WHERE place = 2",
                                                   "UPDATE lame SET place = 'x' WHERE place = 4"}
                                    << "5, 12"
                                    << QStringLiteral("2 lames de cette lecture sont mal enregistrées dans le journal "
                                                      "(leur numéro ou leur place est impossible)\u00a0: elles sont "
                                                      "laissées de côté.");
        QTest::newRow("gauche INT_MAX") << QStringList{"UPDATE lame SET gauche = 2147483647 WHERE place = 2"}
                                        << "5, 7, 12, 30" << place;
        QTest::newRow("haut négatif") << QStringList{"UPDATE lame SET haut = -1 WHERE place = 2"} << "5, 7, 12, 30"
                                      << place;
        QTest::newRow("largeur 10^8") << QStringList{"UPDATE lame SET largeur = 100000000 WHERE place = 2"}
                                      << "5, 7, 12, 30" << place;
        QTest::newRow("hauteur en texte")
            << QStringList{"UPDATE lame SET hauteur = '2220' || 'x' WHERE place = 2"} << "5, 7, 12, 30" << place;
    }
    void rangeeImpossible()
    {
        QFETCH(QStringList, retouches);
        QFETCH(QString, cartes);
        QFETCH(QString, ecart);
        Lecture gardee = lectureDe(QStringLiteral("Retouchée"), {5, 7, 12, 30});
        for (qsizetype n = 0; n < gardee.lames.size(); ++n)
            gardee.lames[n].dessin = QRect(int(n) * 1600, 0, 1455, 2220);
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(gardee); }));
        fermeJournalDesLectures();
        QVERIFY(modifieLeJournal(retouches));

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(ligne(journal, 0), (QStringList{"Tirage en Triangle", cartes, "Retouchée"}));
        QVERIFY(journal->ecart->isVisible());
        QCOMPARE(journal->ecart->text(), ecart);
        QCOMPARE(journal->lames->findChildren<Picture*>().size(), cartes.count(u',') + 1);

        // On its board again, with the cards that could be read.
        QTest::mouseClick(journal->rouvrir, Qt::LeftButton);
        FenetreTirage* rouverte = fenetreDuTirage();
        QVERIFY(rouverte);
        QCOMPARE(cartesDeLecture(rouverte->lecture()), cartes);
        rouverte->close();
        QTRY_VERIFY(!fenetreDuTirage());
        // On paper: every card kept, where its board laid it, or in rows
        // when a place on the board could not be read.
        const auto relue = auJournal<std::optional<Lecture>>([&](Journal& j) { return j.lecture(gardee.id); });
        QVERIFY(relue);
        const QImage cartesImprimees = dispositionDeLecture(*relue, 1.0 / 15);
        QRect etendue;
        for (const LameDeLecture& lame : relue->lames)
            etendue |= lame.dessin;
        QCOMPARE(cartesImprimees.width(), relue->dessinEcarte ? (4 * 1455 + 3 * 120) / 15 : etendue.width() / 15);
        imprimeEnPdf(dossier->chemin() + QStringLiteral("/journal.pdf"));
        QTest::mouseClick(journal->imprimer, Qt::LeftButton);
        const QByteArray pdf = dossier->lisFichier(QStringLiteral("journal.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY2(pdf.contains("/Subtype /Image"), "the cards are not on the page");

        enregistreSous(dossier->chemin() + "/toutes.txt");
        QTest::mouseClick(journal->toutExporter, Qt::LeftButton);
        QVERIFY(attendsLeJournal());
        // The export's heading names each card kept at its place.
        QString entete;
        for (const LameDeLecture& lame : relue->lames)
            entete += QStringLiteral("%1\u00a0: %2\n").arg(nomDeLaPlace(tirageEnTriangle, lame.place)).arg(lame.carte);
        QCOMPARE(cartesDeLecture(*relue), cartes);
        const QString toutes = QString::fromUtf8(dossier->lisFichier(QStringLiteral("toutes.txt")));
        QVERIFY2(toutes.contains(QStringLiteral("tirage manuel\n") + entete + QStringLiteral("Question")),
                 qPrintable(toutes));
    }

    // The word index damaged outside the program: at open the journal keeps
    // every reading and makes its index anew, saying so while it works, and
    // a search finds every reading that holds the word.
    void indexRefait_data()
    {
        QTest::addColumn<QString>("degat");
        QTest::newRow("effacé") << "DROP TABLE lecture_mots";
        QTest::newRow("vidé") << "DELETE FROM lecture_mots_data";
        QTest::newRow("mis à zéro") << "UPDATE lecture_mots_data SET block = zeroblob(length(block))";
        QTest::newRow("sans entrées") << "INSERT INTO lecture_mots(lecture_mots) VALUES ('delete-all')";
        QTest::newRow("sans déclencheurs") << "DROP TRIGGER lecture_mots_ajout";
    }
    void indexRefait()
    {
        QFETCH(QString, degat);
        for (int n = 1; n <= 12; ++n) {
            Lecture l = lectureDe(
                n <= 9 ? QStringLiteral("Mon voyage n° %1").arg(n) : QStringLiteral("Autre %1").arg(n), {5, 7, 12, 30});
            QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(l); }));
        }
        fermeJournalDesLectures();
        QVERIFY(modifieLeJournal({degat}));
        if (degat.startsWith(QStringLiteral("DROP TRIGGER"))) {
            // A reading kept by a program that did not index it.
            QVERIFY(modifieLeJournal({"INSERT INTO lecture (quand, tirage, mode, dossier, rapport, question, cherche)"
                                      " VALUES ('2026-01-01T00:00:00.000Z', 1, 1, '/jeu', '', 'Mon voyage n° 10',"
                                      " 'mon voyage n° 10')",
                                      "DELETE FROM lecture WHERE question = 'Mon voyage n° 9'"}));
        }

        // Held by another program while the window opens: the journal says
        // what it is doing as it waits to remake its index.
        QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
        autre.setDatabaseName(cheminDuJournal());
        QVERIFY(autre.open());
        QVERIFY(QSqlQuery(autre).exec(QStringLiteral("BEGIN IMMEDIATE")));
        frmJournal* journal = ouvreLaFenetreDuJournal();
        QVERIFY(journal);
        QTRY_COMPARE(journal->nombre->text(), QStringLiteral("Le journal remet en état son index de recherche…"));
        QVERIFY(QSqlQuery(autre).exec(QStringLiteral("ROLLBACK")));
        autre = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        QTRY_COMPARE_WITH_TIMEOUT(journal->nombre->text(), QStringLiteral("12 lectures"), 60000);

        cherche(journal, QStringLiteral("voyage"));
        QCOMPARE(journal->nombre->text(), QStringLiteral("9 lectures"));
        QVERIFY(avertissement().isEmpty());
        QCOMPARE(QDir(QFileInfo(cheminDuJournal()).absolutePath()).entryList({"journal-mis-de-cote-*"}), QStringList());
        // Its triggers are back: a reading kept now is found too.
        Lecture apres = lectureDe(QStringLiteral("Mon voyage d'après"), {8});
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(apres); }));
        cherche(journal, QStringLiteral("voyage"));
        QCOMPARE(journal->nombre->text(), QStringLiteral("10 lectures"));
        fermeJournalDesLectures();
        QVERIFY(modifieLeJournal({"INSERT INTO lecture_mots(lecture_mots, rank) VALUES ('integrity-check', 1)"}));
    }

    // No journal yet, and its folder read-only: the user is told, and
    // nothing is made or moved.
    void journalImpossibleACreer()
    {
        const QString dossierDuJournal = QFileInfo(cheminDuJournal()).absolutePath();
        QVERIFY(QDir().mkpath(dossierDuJournal));
        QString texte;
        {
            const DroitsProvisoires lectureSeule(dossierDuJournal, QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(lectureSeule.faits());
            SansPasseDroit droits;
            repond("erreurJournal", QMessageBox::Ok, &texte);
            QVERIFY(!ouvreLeJournalDesLectures());
        }
        QVERIFY2(texte.startsWith(QStringLiteral("Le journal des lectures n'a pas pu être créé (« %1 »)")
                                      .arg(QDir::toNativeSeparators(cheminDuJournal()))),
                 qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("est en lecture seule")), qPrintable(texte));
        QVERIFY(QDir(dossierDuJournal).isEmpty());
    }

    // A journal as the first version of the program wrote it.
    void journalDeLaPremiereVersion()
    {
        QVERIFY(QDir().mkpath(QFileInfo(cheminDuJournal()).absolutePath()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(cheminDuJournal());
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char* requete : {
                     "CREATE TABLE lecture (id INTEGER PRIMARY KEY, quand TEXT NOT NULL, tirage INTEGER NOT NULL,"
                     " mode INTEGER NOT NULL, dossier TEXT NOT NULL, rapport TEXT NOT NULL,"
                     " question TEXT NOT NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '')",
                     "CREATE TABLE lame (lecture INTEGER NOT NULL REFERENCES lecture(id) ON DELETE CASCADE,"
                     " place INTEGER NOT NULL, carte INTEGER NOT NULL, PRIMARY KEY (lecture, place))",
                     "INSERT INTO lecture VALUES (1, '2026-03-01T09:30:00.000Z', 3, 0, '/jeu',"
                     " 'L''ÉTOILE DU MATIN', 'Le voyage', 'Écrit à Lyon')",
                     "INSERT INTO lame VALUES (1, 1, 44), (1, 14, 9)",
                     "PRAGMA user_version = 1",
                 })
                QVERIFY2(q.exec(QString::fromUtf8(requete)), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(ligne(journal, 0), (QStringList{"Tirage de la Velmira", "44, 9", "Le voyage"}));
        QCOMPARE(journal->entrees->model()->index(0, 0).data().toString(),
                 QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC).toLocalTime().toString("dd/MM/yyyy HH:mm"));
        QCOMPARE(lamesNommees(journal), (QStringList{"Bande 1, lame 1 : lame 44", "La Coupe : lame 09"}));
        for (const char* recherche : {"etoile", "ECRIT A LYON", "9"}) {
            cherche(journal, QString::fromUtf8(recherche));
            QVERIFY2(lignes(journal) == 1, recherche);
        }
        QCOMPARE(resultatDe(cheminDuJournal(), "PRAGMA user_version"), QString::number(Journal::version));
        QCOMPARE(resultatDe(cheminDuJournal(), "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                               "'lame' AND name NOT LIKE 'sqlite_%'"),
                 QStringLiteral("lame_carte"));
    }

    void deuxProgrammesEcriventEnMemeTemps()
    {
        const QString chemin = dossier->chemin() + "/partage.sqlite";
        QProcess premier, second;
        premier.start(QStringLiteral(ECRIVAIN_JOURNAL), {chemin, "150", "premier"});
        second.start(QStringLiteral(ECRIVAIN_JOURNAL), {chemin, "150", "second"});
        for (QProcess* p : {&premier, &second}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError());
            QCOMPARE(p->readAllStandardOutput().count("gardee "), 150);
        }
        Journal journal(chemin);
        QVERIFY2(journal.ouvre(), qPrintable(journal.erreur()));
        QVERIFY(journal.avis().isEmpty());
        QSet<QString> questions;
        const auto entrees = journal.entrees();
        QVERIFY(entrees);
        for (const EntreeDuJournal& e : *entrees)
            questions << e.question;
        QCOMPARE(questions.size(), 300);
        QVERIFY(questions.contains("premier-150") && questions.contains("second-1"));
    }

    void programmeTueEnPleineEcriture()
    {
        const QString chemin = dossier->chemin() + "/tue.sqlite";
        QProcess ecrivain;
        ecrivain.start(QStringLiteral(ECRIVAIN_JOURNAL), {chemin, "100000", "tue"});
        QVERIFY(ecrivain.waitForStarted());
        QByteArray sortie;
        while (sortie.count("gardee ") < 40 && ecrivain.waitForReadyRead(20000))
            sortie += ecrivain.readAllStandardOutput();
        ::kill(pid_t(ecrivain.processId()), SIGKILL);
        QVERIFY(ecrivain.waitForFinished());
        sortie += ecrivain.readAllStandardOutput();
        QStringList gardees;
        for (const QByteArray& l : sortie.split('\n'))
            if (l.startsWith("gardee "))
                gardees << QString::fromUtf8(l.split(' ').value(2));
        QVERIFY(gardees.size() >= 40);

        // The file opens as it is, nothing set aside, every committed reading whole.
        Journal journal(chemin);
        QVERIFY2(journal.ouvre(), qPrintable(journal.erreur()));
        QCOMPARE(journal.avis(), QString());
        QSet<QString> trouvees;
        const auto entrees = journal.entrees();
        QVERIFY(entrees);
        for (const EntreeDuJournal& e : *entrees) {
            trouvees << e.question;
            QCOMPARE(e.cartes.count(','), 3);
        }
        for (const QString& q : gardees)
            QVERIFY2(trouvees.contains(q), qPrintable(q));
        QCOMPARE(resultatDe(chemin, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    void journalEndommageMisDeCote_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("pas une base") << QByteArray("Ceci n'est pas un journal.\n").repeated(300);
        QTest::newRow("vide de sens") << QByteArray(4096, '\0');
        QTest::newRow("base d'un autre programme") << QByteArray("autre");
        QTest::newRow("journal tronqué") << QByteArray("tronque");
    }

    // Whatever the file holds, it is set aside unchanged, the user is told
    // where, and a new journal starts.
    void journalEndommageMisDeCote()
    {
        QFETCH(QByteArray, contenu);
        const QString dossierDuJournal = QFileInfo(cheminDuJournal()).absolutePath();
        QVERIFY(QDir().mkpath(dossierDuJournal));
        if (contenu == "autre") {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
            db.setDatabaseName(cheminDuJournal());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE comptes (nom TEXT, solde REAL)"));
            db.close();
        } else if (contenu == "tronque") {
            {
                Journal j(cheminDuJournal());
                for (int n = 0; n < 60; ++n) {
                    Lecture l = lectureDe(QStringLiteral("q%1").arg(n), {1, 2, 3, 4});
                    l.rapport = QString(3000, u'x');
                    QVERIFY(j.garde(l));
                }
            }
            QFile f(cheminDuJournal());
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QFile f(cheminDuJournal());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        QFile original(cheminDuJournal());
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray octets = original.readAll();
        original.close();

        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(lignes(journal), 0);
        const QStringList misDeCote = QDir(dossierDuJournal).entryList({"journal-mis-de-cote-*.sqlite"}, QDir::Files);
        QCOMPARE(misDeCote.size(), 1);
        QFile garde(QDir(dossierDuJournal).filePath(misDeCote[0]));
        QVERIFY(garde.open(QIODevice::ReadOnly));
        QCOMPARE(garde.readAll(), octets);
        QVERIFY2(avertissement().contains(QStringLiteral("mis de côté, intact, sous le nom « %1 »")
                                              .arg(QDir::toNativeSeparators(garde.fileName()))),
                 qPrintable(avertissement()));
        QVERIFY(avertissement().contains(QDir::toNativeSeparators(cheminDuJournal())));

        // The new journal works.
        Lecture l = lectureDe(QStringLiteral("après"), {8});
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(l); }));
        journal->cherche();
        QVERIFY(attendsLeJournal());
        QCOMPARE(lignes(journal), 1);
    }

    // A journal from a newer version is left alone: not used, not set aside.
    void journalPlusRecent()
    {
        QVERIFY(QDir().mkpath(QFileInfo(cheminDuJournal()).absolutePath()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v9"));
            db.setDatabaseName(cheminDuJournal());
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE lecture (id INTEGER PRIMARY KEY, avenir TEXT)"));
            QVERIFY(QSqlQuery(db).exec("PRAGMA user_version = 9"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v9"));
        QFile f(cheminDuJournal());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        f.close();
        QString texte;
        repond("erreurJournal", QMessageBox::Ok, &texte);
        QVERIFY(!ouvreLeJournalDesLectures());
        QVERIFY2(texte.contains(QStringLiteral("vient d'une version plus récente")), qPrintable(texte));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), octets);
        QCOMPARE(QDir(QFileInfo(cheminDuJournal()).absolutePath()).entryList(QDir::Files),
                 QStringList{"journal.sqlite"});
    }

    // Notes that cannot be saved (the journal's folder turned read-only) are
    // not lost with the window: it stays open with them, and closes without
    // them only when the user says so.
    void notesNonEnregistreesGardees()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Une"));
        triangle->close();
        QPointer<frmJournal> journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        tapeTexte(journal->notes, QStringLiteral("à ne pas perdre"));
        const QString dossierDuJournal = QFileInfo(cheminDuJournal()).absolutePath();
        const DroitsProvisoires lectureSeule(dossierDuJournal, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(lectureSeule.faits());
        QString question;
        {
            SansPasseDroit droits;
            repond("notesNonEnregistrees", QMessageBox::No, &question);
            journal->close();
            QVERIFY(attendsLeJournal());
            QVERIFY(journal && journal->isVisible());
            QCOMPARE(journal->notes->toPlainText(), QStringLiteral("à ne pas perdre"));
            QVERIFY2(question.contains(QStringLiteral("Vos notes n'ont pas pu être enregistrées")),
                     qPrintable(question));
            QVERIFY2(question.contains(QStringLiteral("est en lecture seule")), qPrintable(question));
            // Said so, it closes without them.
            repond("notesNonEnregistrees", QMessageBox::Yes);
            journal->close();
        }
        QTRY_VERIFY(journal.isNull());
    }

    // « Fin » in the menu while the journal holds notes that cannot be
    // saved: the question is asked once, and « Annuler » leaves every window
    // as it was, the menu included; the program runs on.
    void finAvecDesNotesNonEnregistrables()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Une"));
        triangle->close();
        QPointer<frmJournal> journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        tapeTexte(journal->notes, QStringLiteral("à ne pas perdre"));
        const DroitsProvisoires lectureSeule(QFileInfo(cheminDuJournal()).absolutePath(),
                                             QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(lectureSeule.faits());
        SansPasseDroit droits;
        {
            RepondAChaqueFois annuler("notesNonEnregistrees", QMessageBox::No);
            // Inside the event loop, as the program runs: ending it asks
            // every window to close, the journal among them.
            QTimer::singleShot(0, [] {
                clique(menu(), QStringLiteral("Command1"));
                attendsLeJournal();
                QCoreApplication::exit(0);
            });
            QCOMPARE(QCoreApplication::exec(), 0);
            QCOMPARE(annuler.fois, 1);
        }
        QVERIFY(menu() && menu()->isVisible());
        QVERIFY(journal && journal->isVisible());
        QCOMPARE(journal->notes->toPlainText(), QStringLiteral("à ne pas perdre"));
        for (QWidget* f : QApplication::topLevelWidgets())
            QVERIFY2(!f->isVisible() || !qobject_cast<QDialog*>(f), qPrintable(f->objectName()));
        // Asked again and told to close without them, the program ends.
        RepondAChaqueFois fermer("notesNonEnregistrees", QMessageBox::Yes);
        QVERIFY(termineLeProgramme([] { clique(menu(), QStringLiteral("Command1")); }));
        QCOMPARE(fermer.fois, 1);
        for (QWidget* f : QApplication::topLevelWidgets())
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
    }

    // Something else than a file where the journal should be: the window
    // says what, in French, and the program neither waits on a pipe nor
    // touches what stands there.
    void journalALaPlaceDUnFichier_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("cause");
        QTest::newRow("un dossier") << "dossier"
                                    << "à sa place se trouve un dossier.";
        QTest::newRow("un tube") << "tube"
                                 << "à sa place se trouve un fichier spécial (un tube, un périphérique), pas un "
                                    "fichier ordinaire.";
    }
    void journalALaPlaceDUnFichier()
    {
        QFETCH(QString, genre);
        QFETCH(QString, cause);
        QVERIFY(QDir().mkpath(QFileInfo(cheminDuJournal()).absolutePath()));
        if (genre == "dossier")
            QVERIFY(QDir().mkdir(cheminDuJournal()));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(cheminDuJournal()).constData(), 0600), 0);
        QString texte;
        repond("erreurJournal", QMessageBox::Ok, &texte);
        QVERIFY(!ouvreLeJournalDesLectures());
        QCOMPARE(texte, QStringLiteral("Le journal des lectures n'a pas pu être ouvert (« %1 ») : %2")
                            .arg(QDir::toNativeSeparators(cheminDuJournal()), cause));
        const QFileInfo restee(cheminDuJournal());
        QVERIFY(genre == "dossier" ? restee.isDir() : !restee.isFile() && restee.exists());
        QCOMPARE(QDir(QFileInfo(cheminDuJournal()).absolutePath())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("journal.sqlite")});
    }

    // A long journal: the window lists its first page at once and the rest
    // as it scrolls; exporting it asks where first, then writes reading after
    // reading under a progress dialog whose "Annuler" leaves the file that
    // was there untouched.
    void longJournal()
    {
        constexpr int nombre = 600;
        {
            Journal journal(cheminDuJournal());
            for (int n = 1; n <= nombre; ++n) {
                Lecture l = lectureDe(QStringLiteral("Question %1").arg(n), {1 + n % 57, 2, 3, 4});
                l.quand = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60 * n);
                QVERIFY2(journal.garde(l), qPrintable(journal.erreur()));
            }
        }
        FAIT(demarreLeProgramme());
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        QCOMPARE(journal->nombre->text(), QStringLiteral("600 lectures"));
        QVERIFY2(lignes(journal) < nombre, qPrintable(QString::number(lignes(journal))));
        QCOMPARE(ligne(journal, 0)[2], QStringLiteral("Question 600"));
        QVERIFY(QTest::qWaitFor([&] {
            journal->entrees->scrollToBottom();
            return lignes(journal) == nombre;
        }));
        QCOMPARE(ligne(journal, nombre - 1)[2], QStringLiteral("Question 1"));
        // A search counts what it finds, not what is shown.
        cherche(journal, QStringLiteral("5"));
        const int avecLaLame5 =
            auJournal<int>([](Journal& j) { return j.nombreDEntrees(QStringLiteral("5")).value_or(-1); });
        QVERIFY(avecLaLame5 > 0);
        QCOMPARE(journal->nombre->text(), QStringLiteral("%1 lectures").arg(avecLaLame5));
        cherche(journal, QString());

        const QString chemin = dossier->chemin() + "/toutes.txt";
        FAIT(dossier->ecrisFichier(QStringLiteral("toutes.txt"), "déjà là"));
        quand([] { return fenetreDeType<QMessageBox>("remplacer"); },
              [] { fenetreDeType<QMessageBox>("remplacer")->button(QMessageBox::Yes)->click(); });
        enregistreSous(chemin);
        {
            AnnuleDesQueVue annule;
            QTest::mouseClick(journal->toutExporter, Qt::LeftButton);
            QVERIFY(attendsLeJournal());
            QCOMPARE(annule.texte, QStringLiteral("Exportation de 600 lectures…"));
        }
        QCOMPARE(dossier->lisFichier(QStringLiteral("toutes.txt")), QByteArray("déjà là"));

        quand([] { return fenetreDeType<QMessageBox>("remplacer"); },
              [] { fenetreDeType<QMessageBox>("remplacer")->button(QMessageBox::Yes)->click(); });
        enregistreSous(chemin);
        QTest::mouseClick(journal->toutExporter, Qt::LeftButton);
        QVERIFY(attendsLeJournal());
        const QStringList toutes =
            QString::fromUtf8(dossier->lisFichier(QStringLiteral("toutes.txt"))).split(QStringLiteral("\n* * *\n\n"));
        QCOMPARE(toutes.size(), nombre);
        QVERIFY(toutes.first().contains(QStringLiteral("Question : Question 600\n")));
        QVERIFY(toutes.last().contains(QStringLiteral("Question : Question 1\n")));
        QVERIFY(!fenetreDeType<QProgressDialog>("exportation"));
    }

    // Saving or exporting never writes over what the program keeps: the
    // journal and its companions, the settings, the deck in use, by any
    // name or link. The user is told, and each file stays as it was.
    void cibleRefusee_data()
    {
        QTest::addColumn<QString>("cible");  // relative to the deck's folder, or a file the program keeps
        QTest::addColumn<QString>("motif");
        QTest::newRow("the journal") << "journal"
                                     << "est le journal des lectures";
        QTest::newRow("its write-ahead log") << "journal-wal"
                                             << "est le journal des lectures";
        QTest::newRow("a link to the journal") << "lien-journal"
                                               << "est le journal des lectures";
        QTest::newRow("the settings") << "reglages"
                                      << "garde les réglages du programme";
        QTest::newRow("the database in use") << "velmira1.dir"
                                             << "appartient au jeu en usage";
        QTest::newRow("a link to a card picture") << "lien-image"
                                                  << "appartient au jeu en usage";
    }
    void cibleRefusee()
    {
        QFETCH(QString, cible);
        QFETCH(QString, motif);
        Lecture gardee = lectureDe(QStringLiteral("Gardée"), {5, 7, 12, 30});
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(gardee); }));
        retiensLeDossier(dossier->chemin() + "/x.txt");  // the settings file exists
        const QMap<QString, QString> chemins{{"journal", cheminDuJournal()},
                                             {"journal-wal", cheminDuJournal() + "-wal"},
                                             {"lien-journal", dossier->chemin() + "/lien.txt"},
                                             {"reglages", reglages().fileName()},
                                             {"velmira1.dir", dossier->chemin() + "/velmira1.dir"},
                                             {"lien-image", dossier->chemin() + "/image.txt"}};
        QVERIFY(QFile::link(cheminDuJournal(), dossier->chemin() + "/lien.txt"));
        QVERIFY(QFile::link(dossier->chemin() + "/velmira07.gif", dossier->chemin() + "/image.txt"));
        const QString chemin = chemins[cible];
        const QString vise = QFileInfo(chemin).symLinkTarget().isEmpty() ? chemin : QFileInfo(chemin).symLinkTarget();
        const QByteArray avant = QFile::exists(vise) ? dossier->lisFichier(vise) : QByteArray();
        QString texte;
        frmJournal* journal = ouvreLeJournalDesLectures();
        QVERIFY(journal);
        journal->entrees->setCurrentIndex(journal->entrees->model()->index(0, 0));
        for (QPushButton* bouton : {journal->exporter, journal->toutExporter}) {
            texte.clear();
            repond("cibleProtegee", QMessageBox::Ok, &texte);
            enregistreSous(chemin);
            QTest::mouseClick(bouton, Qt::LeftButton);
            QVERIFY(attendsLeJournal());
            QVERIFY2(texte.contains(motif), qPrintable(texte));
            QVERIFY2(texte.contains(QStringLiteral("Choisissez un autre nom.")), qPrintable(texte));
            QCOMPARE(QFile::exists(vise) ? dossier->lisFichier(vise) : QByteArray(), avant);
        }
        journal->close();
        fermeJournalDesLectures();
        QCOMPARE(auJournal<qsizetype>([](Journal& j) { return j.entrees().value_or(QList<EntreeDuJournal>()).size(); }),
                 1);
        QVERIFY(auJournal<QString>([](Journal& j) { return j.avis(); }).isEmpty());
    }

    // A journal whose very first write fails (the disk full as it begins)
    // leaves no empty file that the next run would take for a journal.
    void premiereEcritureImpossible()
    {
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        QVERIFY(!QFile::exists(cheminDuJournal()));
        QString texte;
        repond("erreurJournal", QMessageBox::Ok, &texte);
        {
            const DisquePleinProvisoire plein(0);
            QVERIFY(plein.faite());
            garde(triangle->reponse, QStringLiteral("Pendant"));
        }
        QVERIFY2(texte.contains(QStringLiteral("l'écriture sur le disque a échoué")), qPrintable(texte));
        QVERIFY(!QFile::exists(cheminDuJournal()));
        garde(triangle->reponse, QStringLiteral("Après"));
        QCOMPARE(auJournal<qsizetype>([](Journal& j) { return j.entrees().value_or(QList<EntreeDuJournal>()).size(); }),
                 1);
    }

    // A journal another program holds: the window opens at once and says
    // so, takes what the user types meanwhile, and lists the readings once
    // the journal is free.
    void journalOccupeFenetreUtilisable()
    {
        Lecture gardee = lectureDe(QStringLiteral("Mon voyage"), {5, 7, 12, 30});
        QVERIFY(auJournal<bool>([&](Journal& j) { return j.garde(gardee); }));
        fermeJournalDesLectures();
        QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
        autre.setDatabaseName(cheminDuJournal());
        QVERIFY(autre.open());
        QVERIFY(QSqlQuery(autre).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        frmJournal* journal = ouvreLaFenetreDuJournal();
        QVERIFY(journal);
        QCOMPARE(journal->nombre->text(), QStringLiteral("Ouverture du journal…"));
        QTRY_COMPARE_WITH_TIMEOUT(journal->nombre->text(),
                                  QStringLiteral("Le journal est occupé par un autre programme\u00a0; il sera lu "
                                                 "dès qu'il sera libre…"),
                                  60000);
        tapeTexte(journal->recherche, QStringLiteral("voyage"));
        QCOMPARE(journal->recherche->text(), QStringLiteral("voyage"));
        QVERIFY(QSqlQuery(autre).exec(QStringLiteral("ROLLBACK")));
        autre = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        QTRY_COMPARE_WITH_TIMEOUT(journal->nombre->text(), QStringLiteral("1 lecture"), 60000);
        QCOMPARE(ligne(journal, 0)[2], QStringLiteral("Mon voyage"));
        QTRY_COMPARE(journal->question->text(), QStringLiteral("Question\u00a0: Mon voyage"));
    }

    // A write that cannot be made fails alone, with its reason; every
    // reading kept before is still there.
    void ecritureImpossible_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("cause");
        QTest::newRow("dossier en lecture seule") << "dossier"
                                                  << "est en lecture seule";
        // A file size limit fails the writes as a full disk does; with room
        // left on the disk, it is told as a failed write.
        QTest::newRow("écriture refusée") << "disque"
                                          << "l'écriture sur le disque a échoué";
        // Whoever holds the journal, the user is told in general words, and
        // after a moment rather than seconds.
        QTest::newRow("journal occupé ailleurs")
            << "occupe"
            << "un autre programme l'occupe, peut-être une autre copie de l'Oracle ou une sauvegarde en cours ; "
               "réessayez dans un moment.";
    }
    void ecritureImpossible()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, cause);
        FAIT(ouvreLecture(tirageEnTriangle, {"5", "7", "12", "30"}));
        auto* triangle = qobject_cast<frmTriangle*>(fenetre(QStringLiteral("frmTriangle")));
        garde(triangle->reponse, QStringLiteral("Avant"));
        const QString dossierDuJournal = QFileInfo(cheminDuJournal()).absolutePath();
        QString texte;
        repond("erreurJournal", QMessageBox::Ok, &texte);
        if (obstacle == "dossier") {
            const DroitsProvisoires lectureSeule(dossierDuJournal, QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(lectureSeule.faits());
            SansPasseDroit droits;
            garde(triangle->reponse, QStringLiteral("Pendant"));
        } else if (obstacle == "occupe") {
            {
                QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
                autre.setDatabaseName(cheminDuJournal());
                QVERIFY(autre.open());
                QVERIFY(QSqlQuery(autre).exec(QStringLiteral("BEGIN EXCLUSIVE")));
                garde(triangle->reponse, QStringLiteral("Pendant"));
                QVERIFY(QSqlQuery(autre).exec(QStringLiteral("ROLLBACK")));
                autre.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        } else {
            const DisquePleinProvisoire plein(QFileInfo(cheminDuJournal()).size());
            QVERIFY(plein.faite());
            garde(triangle->reponse, QStringLiteral("Pendant"), QString(20000, u'n'));
        }
        QVERIFY2(texte.startsWith(QStringLiteral("La lecture n'a pas pu être gardée dans le journal (« %1 »)")
                                      .arg(QDir::toNativeSeparators(cheminDuJournal()))),
                 qPrintable(texte));
        QVERIFY2(texte.contains(cause), qPrintable(texte));
        fermeJournalDesLectures();
        QStringList questions;
        const auto entrees = auJournal<std::optional<QList<EntreeDuJournal>>>([](Journal& j) { return j.entrees(); });
        QVERIFY(entrees);
        for (const EntreeDuJournal& e : *entrees)
            questions << e.question;
        QCOMPARE(questions, QStringList{"Avant"});
        QVERIFY(auJournal<QString>([](Journal& j) { return j.avis(); }).isEmpty());
        // With room again, the next one is kept.
        garde(triangle->reponse, QStringLiteral("Après"));
        QCOMPARE(auJournal<qsizetype>([](Journal& j) { return j.entrees().value_or(QList<EntreeDuJournal>()).size(); }),
                 2);
    }
};

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
