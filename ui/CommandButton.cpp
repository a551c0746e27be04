/*
 * Turns a plain Enter into a click in two steps: event() claims the key from the window's
 * shortcuts, then keyPressEvent() acts on it.
 */
#include "ui/CommandButton.h"

#include <QKeyEvent>

namespace {
bool estEntree(const QKeyEvent* touche)
{
    // The keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter does not
    // match.
    return (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
           (touche->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

CommandButton::CommandButton(const QString& texte, QWidget* fenetre) : QPushButton(texte, fenetre) { }

bool CommandButton::event(QEvent* evenement)
{
    // The focused button takes Enter before any shortcut of its window.
    if (evenement->type() == QEvent::ShortcutOverride && estEntree(static_cast<QKeyEvent*>(evenement))) {
        evenement->accept();
        return true;
    }
    return QPushButton::event(evenement);
}

void CommandButton::keyPressEvent(QKeyEvent* evenement)
{
    // Repeats of a held key skip this click and go to the base class.
    if (estEntree(evenement) && !evenement->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(evenement);
}
