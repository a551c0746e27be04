#include "ui/Groupe.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

Groupe::Groupe(const QString& titre, QWidget* parent) : QGroupBox(titre, parent) { }

void Groupe::paintEvent(QPaintEvent*)
{
    QStylePainter peintre(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The border runs below the title, as the style's own does.
    QRect bord = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    constexpr int marge = 3;
    const int hauteurTitre =
        title().isEmpty()
            ? 0
            : qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this), fontMetrics().height());
    bord.setTop(bord.top() + hauteurTitre + marge);

    // A dark rounded outline with a faint light line inside, on any background.
    const QColor fond = palette().color(QPalette::Window);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(QPen(fond.darker(160), 1));
    peintre.drawRoundedRect(QRectF(bord).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    const QColor reflet = fond.lightness() < 128 ? QColor(255, 255, 255, 28) : QColor(255, 255, 255, 160);
    peintre.setPen(QPen(reflet, 1));
    peintre.drawRoundedRect(QRectF(bord).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    peintre.setRenderHint(QPainter::Antialiasing, false);

    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    peintre.drawComplexControl(QStyle::CC_GroupBox, option);
}
