#pragma once
// The main menu: the hub of the program, loaded at start-up and kept for the
// whole run.

#include <QPointer>
#include <QWidget>

class OptionButton;
class QPushButton;
class QGroupBox;
class Picture;
class frmAide;

class frmTirage : public QWidget {
    Q_OBJECT
public:
    frmTirage();

    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    OptionButton* Option4;
    OptionButton* Option5;
    OptionButton* Option6;
    QPushButton* Command1;

private:
    OptionButton* option(const char* nom, const QString& texte, const QColor& fond, const QColor* texteCouleur);
    void montreTexte(OptionButton* choix, const QString& rapport, const QString& titre, const QString& cle);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    Picture* Image1;
    QPointer<frmAide> aide;
};
