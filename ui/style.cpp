#include "ui/style.h"

#include "ui/geometrie.h"

#include <QApplication>
#include <QProxyStyle>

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
};

}  // namespace

void installeStyle()
{
    if (!dynamic_cast<StyleVelmira*>(QApplication::style()))
        QApplication::setStyle(new StyleVelmira);
}
