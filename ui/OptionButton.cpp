#include "ui/OptionButton.h"

#include "ui/CommandButton.h"

#include <QCoreApplication>
#include <QKeyEvent>

OptionButton::OptionButton(const QString& texte, QWidget* fenetre) : QRadioButton(texte, fenetre)
{
    // Qt's own exclusivity refuses setChecked(false) and lets arrow keys
    // select; the group is kept here instead.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &OptionButton::surBascule);
}

// The focused option takes Enter before any shortcut of its window, as a
// focused button does.
bool OptionButton::event(QEvent* evenement)
{
    return retientEntree(evenement) || QRadioButton::event(evenement);
}

void OptionButton::keyPressEvent(QKeyEvent* evenement)
{
    if (!cliqueSurEntree(this, evenement))
        QRadioButton::keyPressEvent(evenement);
}

// A click on a selected option leaves it selected, as in any radio group.
void OptionButton::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

// The whole control answers a click, not just the circle and the caption.
bool OptionButton::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void OptionButton::surBascule(bool coche)
{
    if (!coche)
        return;
    const auto voisines = parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    for (OptionButton* autre : voisines)
        if (autre != this)
            autre->setChecked(false);
    emit selectionne();
    // Qt repaints a clicked button at once, and with it whatever the action
    // made dirty; controls the action showed are marked dirty only by an
    // event still queued, and would come a frame later. Taken now, the whole
    // result of the action reaches the screen in one frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}
