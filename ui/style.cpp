#include "ui/style.h"

#include "ui/couleurs.h"
#include "ui/geometrie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace {

// What a control's text and marks stand on: its own ground if it paints
// one, else the nearest ground under it.
QColor fondSous(const QWidget* controle)
{
    if (qobject_cast<const QPushButton*>(controle))
        return controle->palette().color(QPalette::Button);
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return controle->palette().color(QPalette::Window);
}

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

    // A button's or an option's focus is the ring drawn under its text
    // (below): the style's own dotted line runs through the letters of the
    // designs' short controls.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                       const QWidget* controle) const override
    {
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(controle))
            return;
        QProxyStyle::drawPrimitive(element, option, peintre, controle);
    }

    // The ring goes on before the text, so that no letter is ever hidden
    // under it: inside a button's bevel; round the whole of an option, or,
    // where the option is a block of colour on another ground (the menu's
    // choices), a little inside it, so that a band of the block shows on
    // either side of the ring and the ring cannot pass for the ground.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* controle) const override
    {
        if (controle && (option->state & State_HasFocus)) {
            const int bande = qRound(2 * qMax(1.0, echelleDe(controle)));
            const QWidget* dessous = controle->parentWidget();
            const bool bloc = dessous && controle->autoFillBackground() && fondSous(dessous) != fondSous(controle);
            if (element == CE_RadioButton) {
                // The ring goes round the caption, clear of the circle.
                QRect cadre = controle->rect().adjusted(bloc * bande, bloc * bande, -bloc * bande, -bloc * bande);
                cadre.setLeft(
                    std::max(cadre.left(), subElementRect(SE_RadioButtonIndicator, option, controle).right() + 2));
                anneauDeFocus(cadre, peintre, controle);
            } else if (element == CE_PushButtonLabel) {
                anneauDeFocus(controle->rect().marginsRemoved(QMargins(2, 2, 2, 2)), peintre, controle);
            }
        }
        QProxyStyle::drawControl(element, option, peintre, controle);
    }

private:
    static void anneauDeFocus(const QRect& cadre, QPainter* peintre, const QWidget* controle)
    {
        const int epaisseur = qRound(2 * qMax(1.0, echelleDe(controle)));
        QRegion anneau(cadre);
        anneau -= QRegion(cadre.adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur));
        peintre->save();
        peintre->setClipRegion(anneau, Qt::IntersectClip);
        peintre->fillRect(cadre, couleurDeFocus(fondSous(controle)));
        peintre->restore();
    }
};

// Relative luminance, and the contrast of two colours, as accessibility
// guidelines measure them.
double luminance(const QColor& c)
{
    const auto lineaire = [](double v) { return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

QColor melange(const QColor& a, const QColor& b, double part)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * part, a.greenF() + (b.greenF() - a.greenF()) * part,
                            a.blueF() + (b.blueF() - a.blueF()) * part);
}

}  // namespace

double contraste(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor couleurDeFocus(const QColor& fond)
{
    return contraste(fond, jaune) >= contraste(fond, bleuNuit) ? jaune : bleuNuit;
}

QColor couleurEteinte(const QColor& couleur, const QColor& sous)
{
    const QColor moitie = melange(couleur, sous, 0.5);
    const QColor loin = contraste(sous, Qt::white) > contraste(sous, Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    QColor c = moitie;
    for (int pas = 1; pas <= 20 && contraste(c, sous) < contrasteMinimal; ++pas)
        c = melange(moitie, loin, pas / 20.0);
    return c;
}

void installeStyle()
{
    if (!dynamic_cast<StyleVelmira*>(QApplication::style()))
        QApplication::setStyle(new StyleVelmira);
    // The controls in the desktop's colours fade the same way.
    QPalette palette = QApplication::palette();
    for (const auto& [texte, sous] :
         {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::Text, QPalette::Base},
          std::pair{QPalette::ButtonText, QPalette::Button}})
        palette.setColor(QPalette::Disabled, texte,
                         couleurEteinte(palette.color(QPalette::Active, texte), palette.color(QPalette::Active, sous)));
    QApplication::setPalette(palette);
}
