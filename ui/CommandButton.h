#pragma once
// A command button that Enter activates when it has the keyboard focus, as
// Space does: Qt gives Enter to push buttons only inside its own dialogs.

#include <QPushButton>

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& texte, QWidget* fenetre);

protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
};
