#include "ui/polices.h"

#include <QFont>

void installePolices()
{
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("ZurichCalligraphic"), QStringLiteral("Z003"));
}
