#include "ui/style.h"

#include "ui/geometrie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QtMath>

namespace {

class StyleVelmira : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric mesure, const QStyleOption* option, const QWidget* controle) const override
    {
        switch (mesure) {
        // The designs give options 13 pixels of height: the classic 12-pixel
        // circle fits whole where the styles' 14-pixel one loses its foot.
        // It grows with the board it stands on.
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return qRound(12 * echelleDe(controle));
        default: return QProxyStyle::pixelMetric(mesure, option, controle);
        }
    }

    // The focus of a button or an option shows plainly, as the designs'
    // classic look drew it: a dotted dark ring inside its edge, where the
    // style's own pale line is lost on the designs' colours.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                       const QWidget* controle) const override
    {
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(controle)) {
            anneauDeFocus(option->rect, peintre, controle);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, peintre, controle);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* controle) const override
    {
        QProxyStyle::drawControl(element, option, peintre, controle);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            anneauDeFocus(option->rect, peintre, controle);
    }

private:
    static void anneauDeFocus(const QRect& cadre, QPainter* peintre, const QWidget* controle)
    {
        const double epaisseur = qMax(1.0, echelleDe(controle));
        const int retrait = qCeil(epaisseur) + 2;
        peintre->save();
        peintre->setRenderHint(QPainter::Antialiasing, false);
        peintre->setBrush(Qt::NoBrush);
        peintre->setPen(QPen(QColor(0x00, 0x00, 0x60), epaisseur, Qt::DotLine));
        peintre->drawRect(cadre.adjusted(retrait, retrait, -retrait - 1, -retrait - 1));
        peintre->restore();
    }
};

}  // namespace

void installeStyle()
{
    if (!dynamic_cast<StyleVelmira*>(QApplication::style()))
        QApplication::setStyle(new StyleVelmira);
}
