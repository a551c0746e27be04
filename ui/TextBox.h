#pragma once
// A multi-line text box whose text is kept exactly as the program set it,
// CR LF line ends included, while the display shows ordinary lines.

#include "texts/rapport.h"

#include <QList>
#include <QPlainTextEdit>

class QAction;
class QLabel;

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString text() const { return texte; }
    void setText(const QString& nouveau);
    void ajouteTexte(const QString& suite);
    // Every line centred in the box.
    void centreLeTexte();

    // Commands on what the box holds (saving a reading, printing it), added
    // to its context menu and offered only while it holds some text.
    void offreCommandes(const QList<QAction*>& commandes);

    // A few lines set apart at the top of the box, above its text (what a
    // reading reopened from the journal is); empty takes them away. They are
    // a label of the box's window, for a screen reader to find.
    void montreEnTete(const QString& lignes);
    QLabel* enTete() const { return bandeau; }

protected:
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void prendTexteSaisi();
    void placeLEnTete();

    QLabel* bandeau = nullptr;

    QString texte;
    bool parProgramme = false;
    QList<QAction*> commandes;
};

// Ends a report and appends its text to the box that shows it.
void afficheRapport(FichierRapport& rapport, TextBox* boite);
