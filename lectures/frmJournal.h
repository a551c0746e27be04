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
    BandeDeLames* lames;
    TextBox* rapport;
    QPlainTextEdit* notes;
    QPushButton* enregistrerNotes;
    QPushButton* rouvrir;
    QPushButton* imprimer;
    QPushButton* supprimer;
    QPushButton* exporter;
    QPushButton* toutExporter;
    QPushButton* fermer;

    // Lists the readings the search field asks for, at once.
    void cherche();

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
    void rouvre();
    void relie();
    void montre(qint64 id);
    void montreLames();
    // Saves the notes typed, if any; false, the notes still on screen, when
    // they cannot be saved. The second says why to the user.
    bool enregistreLesNotes();
    bool gardeLesNotes();
    void supprimeLaLecture();
    qint64 choisie() const;

    ModeleDuJournal* modele;
    QTimer attente;
    Lecture lecture;  // the reading shown; id 0 when none
    int changementsVus = -1;
};

// Opens the journal window, or brings it to the front; nothing opens when
// the journal cannot be used (the user is told why).
void montreLeJournal();
