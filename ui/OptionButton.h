#pragma once
// Option buttons used as commands. An option runs its action every time it
// becomes selected, whether the user picks it or code selects it (also while
// it is disabled or hidden); clearing it in code runs nothing, and moving the
// focus to it selects nothing. The options placed on one window form one
// group: selecting one clears the others. Enter on a focused option chooses
// it, as Space does.

#include <QRadioButton>

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& texte, QWidget* fenetre);

signals:
    void selectionne();

protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& position) const override;

private:
    void surBascule(bool coche);
};
