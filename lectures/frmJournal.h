#pragma once
// "Journal des lectures": the readings kept, newest first, a search field
// (text of the question, notes or report; a card number), and for the chosen
// reading its question, its cards from the current deck, its report and its
// notes, which can be edited. A reading can be shown again on its board,
// printed, deleted after confirmation; one or all can be exported as UTF-8
// text.

#include "journal/lecture.h"

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class BandeDeLames;
class ModeleDuJournal;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class TextBox;

class frmJournal : public QWidget {
    Q_OBJECT
public:
    frmJournal();

    QLineEdit* recherche;
    QTreeView* entrees;
    QLabel* nombre;
    QLabel* enTete;    // the spread, the draw mode and the date
    QLabel* question;  // what the user asked, when the reading was kept with a question
    QLabel* ecart;     // what the journal could not read of the reading, when anything
    BandeDeLames* lames;
    TextBox* rapport;
    QPlainTextEdit* notes;
    QPushButton* enregistrerNotes;
    QPushButton* rouvrir;
    QPushButton* imprimer;
    QPushButton* ecouter;  // reads the report aloud
    QPushButton* supprimer;
    QPushButton* exporter;
    QPushButton* toutExporter;
    QPushButton* fermer;

    // Lists the readings the search field asks for, as soon as the journal
    // answers; the count says the journal is at work meanwhile.
    void cherche();
    // What the journal answers to a search.
    struct Liste;
    // Closes the window once its notes are saved, or left behind at the
    // user's word, then runs `ensuite`; notes the user keeps on screen keep
    // the window open, and `ensuite` is not run.
    void fermePuis(std::function<void()> ensuite);

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void creeLesControles();
    QWidget* colonneDeLaLecture();
    void disposeLesControles();
    void elargitLesColonnes();
    void montreLaListe(const Liste& liste, const QString& texte);
    void rouvre();
    void relie();
    void montre(qint64 id);
    void demandeLaLecture(qint64 id);
    void affiche(const Lecture& lue);
    void rechoisit(qint64 id);
    void montreLames();
    bool notesAGarder() const;
    // Saves the notes typed, then `ensuite`; notes that cannot be saved
    // stay on screen and `siEchec` is told why.
    void gardeLesNotesPuis(const std::function<void()>& ensuite, const std::function<void(const QString&)>& siEchec);
    // The same, a failure told to the user.
    void gardeLesNotes(const std::function<void()>& ensuite = [] {});
    void fermeEnGardantLesNotes();
    void fermeLaFenetre();
    void supprimeLaLecture();

    ModeleDuJournal* modele;
    QTimer attente;
    Lecture lecture;  // the reading shown; id 0 when none
    qint64 lectureDemandee = 0;
    // The search the list must show: one asked before it is not even made
    // once it is overtaken.
    std::shared_ptr<std::atomic<int>> derniereRecherche = std::make_shared<std::atomic<int>>(0);
    bool journalLu = false;                // the list has shown the journal once
    bool notesEnCoursDeFermeture = false;  // the notes are being saved on the way out
    std::function<void()> apresLaFermeture;
    int changementsVus = -1;
};

// Opens the journal window, or brings it to the front; a journal that cannot
// be used is told to the user and the window closes.
void montreLeJournal();
// The journal window on screen, or null.
frmJournal* journalOuvert();
