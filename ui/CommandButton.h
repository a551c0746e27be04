#pragma once
// A command button that Enter activates when it has the keyboard focus, as
// Space does: Qt gives Enter to push buttons only inside its own dialogs.

#include <QPushButton>

class QAbstractButton;
class QKeyEvent;

// How a focused control of the program takes Enter as a click: the window's
// shortcuts let the key through to it (a ShortcutOverride accepted, true),
// and the key pressed clicks it (true when it did).
bool retientEntree(QEvent* evenement);
bool cliqueSurEntree(QAbstractButton* bouton, const QKeyEvent* touche);

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& texte, QWidget* fenetre);

protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
};
