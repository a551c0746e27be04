/*
 * Paints a group box without the style: a rounded outline in two strokes, then a gap filled over
 * its top line, then the title in that gap. placeDuTitre() gives both the height of the line and
 * the title's place. Inset, strokes and gap margin follow echelleDe().
 */
#include "ui/Groupe.h"

#include "ui/geometrie.h"

#include <QPainter>

Groupe::Groupe(const QString& titre, QWidget* parent) : QGroupBox(titre, parent) { }

QRect Groupe::placeDuTitre() const
{
    const int retrait = qRound(8 * echelleDe(this));
    return QRect(retrait, 0, width() - 2 * retrait, fontMetrics().height());
}

void Groupe::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    const QRect titre = placeDuTitre();
    // A title 16 pixels high puts the frame's top at 7, through its middle.
    const int ligne = title().isEmpty() ? 0 : titre.center().y();
    const QRectF bord = QRectF(rect()).adjusted(0, ligne, 0, 0);
    const qreal trait = qMax(1.0, qreal(qRound(echelleDe(this))));

    // A dark rounded outline with a faint light line inside, on any background.
    const QColor fond = palette().color(QPalette::Window);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(fond.darker(160), trait));
    // Half a stroke inward keeps the line whole inside the control: with a trait of 2, the dark
    // line covers 0 to 2 and the light one, inset by 3, covers 2 to 4.
    peintre.drawRoundedRect(bord.adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2), 2.5 * trait, 2.5 * trait);
    const QColor reflet = fond.lightness() < 128 ? QColor(255, 255, 255, 28) : QColor(255, 255, 255, 160);
    peintre.setPen(QPen(reflet, trait));
    peintre.drawRoundedRect(bord.adjusted(1.5 * trait, 1.5 * trait, -1.5 * trait, -1.5 * trait), 2 * trait, 2 * trait);
    peintre.setRenderHint(QPainter::Antialiasing, false);

    if (title().isEmpty())
        return;
    // The title breaks the line, with a little room on either side.
    const int marge = qRound(2 * echelleDe(this));
    // The gap stops at the title's place, however long the text.
    const int largeur = qMin(fontMetrics().horizontalAdvance(title()), titre.width());
    peintre.fillRect(QRect(titre.left() - marge, 0, largeur + 2 * marge, titre.height()), fond);
    peintre.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    peintre.drawText(titre, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}
