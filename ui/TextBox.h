#pragma once
// A multi-line text box whose text is kept exactly as the program set it,
// CR LF line ends included, while the display shows ordinary lines.

#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString text() const { return texte; }
    void setText(const QString& nouveau);
    void ajouteTexte(const QString& suite);
    // Every line centred in the box.
    void centreLeTexte();

private:
    void prendTexteSaisi();

    QString texte;
    bool parProgramme = false;
};
