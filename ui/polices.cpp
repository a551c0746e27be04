#include "ui/polices.h"

#include <QApplication>
#include <QFont>

namespace {
// Hinting moves glyphs to whole pixels, and with it the width of a caption
// by as much as half a pixel a letter, depending on the desktop's settings.
// Hinted vertically only, a caption is as crisp and its width the one its
// control was measured for, at any scale and on any desktop.
QFont sansAjustementHorizontal(QFont police)
{
    police.setHintingPreference(QFont::PreferVerticalHinting);
    return police;
}
}  // namespace

void installePolices()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("ZurichCalligraphic"), QStringLiteral("Z003"));
    // The design's bitmap sans serif is narrower than any outline font that
    // stands in for it: at 8 points Liberation Sans is 3 % too wide for the
    // longest captions ("Tirage automatique", "Complément"). At 7.5 points
    // (10 pixels) it has the bitmap font's widths and still its height.
    QFont defaut(QStringLiteral("MS Sans Serif"));
    defaut.setPointSizeF(7.5);
    QApplication::setFont(sansAjustementHorizontal(defaut));
}

QFont policeTitre(double points)
{
    QFont police(QStringLiteral("ZurichCalligraphic"));
    police.setPointSizeF(points);
    police.setBold(true);
    police.setItalic(true);
    return sansAjustementHorizontal(police);
}
