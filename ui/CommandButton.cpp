/*
 * Lets Enter click a focused button in two steps: accepting the ShortcutOverride keeps window
 * shortcuts off the key, which then arrives as a key press that clicks.
 */
#include "ui/CommandButton.h"

#include <QKeyEvent>

namespace {
bool estEntree(const QKeyEvent* touche)
{
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl, Shift or Alt
    // still disqualifies the key.
    return (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
           (touche->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

bool retientEntree(QEvent* evenement)
{
    if (evenement->type() != QEvent::ShortcutOverride || !estEntree(static_cast<QKeyEvent*>(evenement)))
        return false;
    evenement->accept();
    return true;
}

bool cliqueSurEntree(QAbstractButton* bouton, const QKeyEvent* touche)
{
    // Auto-repeats are refused, so holding Enter down clicks only once.
    if (!estEntree(touche) || touche->isAutoRepeat())
        return false;
    bouton->click();
    return true;
}

CommandButton::CommandButton(const QString& texte, QWidget* fenetre) : QPushButton(texte, fenetre) { }

// The focused button takes Enter before any shortcut of its window.
bool CommandButton::event(QEvent* evenement)
{
    return retientEntree(evenement) || QPushButton::event(evenement);
}

void CommandButton::keyPressEvent(QKeyEvent* evenement)
{
    if (!cliqueSurEntree(this, evenement))
        QPushButton::keyPressEvent(evenement);
}
