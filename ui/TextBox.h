#pragma once
// A multi-line text box whose text is kept exactly as the program set it,
// CR LF line ends included, while the display shows ordinary lines.

#include <QPlainTextEdit>

class QPrinter;

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString text() const { return texte; }
    void setText(const QString& nouveau);
    void ajouteTexte(const QString& suite);
    // Every line centred in the box.
    void centreLeTexte();

    // A box that holds a reading adds "Enregistrer la lecture…" and
    // "Imprimer…" to its context menu. Nothing is saved unless asked.
    void offreEnregistrement();
    // Writes the reading to a UTF-8 text file; false, with the reason, on failure.
    bool enregistreDans(const QString& chemin, QString* erreur = nullptr) const;
    void imprimeSur(QPrinter& imprimante) const;

protected:
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    void prendTexteSaisi();
    void enregistreLecture();
    void imprimeLecture();

    QString texte;
    bool parProgramme = false;
    bool tientUneLecture = false;
};
