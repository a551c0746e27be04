/*
 * Shows a modal box with relabelled Yes and No buttons and blocks until it is answered.
 */
#include "ui/question.h"

#include <QMessageBox>
#include <QPushButton>

bool confirme(QWidget* parent, const char* nom, const QString& titre, const QString& texte, const QString& oui)
{
    QMessageBox question(QMessageBox::Question, titre, texte, QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QLatin1String(nom));
    question.setDefaultButton(QMessageBox::No);
    question.button(QMessageBox::Yes)->setText(oui);
    question.button(QMessageBox::No)->setText(QStringLiteral("Annuler"));
    // Escape or closing the box counts as No, the only button with that role, so both give false.
    return question.exec() == QMessageBox::Yes;
}
