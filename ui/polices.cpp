#include "ui/polices.h"

#include <QApplication>
#include <QFont>

void installePolices()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("ZurichCalligraphic"), QStringLiteral("Z003"));
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

QFont policeTitre(double points)
{
    QFont police(QStringLiteral("ZurichCalligraphic"));
    police.setPointSizeF(points);
    police.setBold(true);
    police.setItalic(true);
    return police;
}
