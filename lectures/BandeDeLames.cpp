#include "lectures/BandeDeLames.h"

#include "ui/Picture.h"

#include <QResizeEvent>
#include <algorithm>

namespace {
// A card is 201 by 349 pixels.
constexpr double largeurParHauteur = 201.0 / 349;
// Larger, a card would take the report's room for no more than its colours.
constexpr int hauteurDeConfort = 101;
constexpr int ecart = 6;
}  // namespace

BandeDeLames::BandeDeLames(QWidget* parent) : QWidget(parent)
{
    // As tall as its rows at the width it is given (heightForWidth), which
    // its layout gives it; its hint only says the least it can do with.
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
}

void BandeDeLames::remplace(const QList<Picture*>& nouvelles)
{
    qDeleteAll(lames);
    lames = nouvelles;
    for (Picture* lame : lames) {
        lame->setParent(this);
        lame->show();
    }
    place();
    updateGeometry();
}

void BandeDeLames::setHauteurMaximale(int hauteur)
{
    if (hauteur == hauteurMaximale)
        return;
    hauteurMaximale = hauteur;
    place();
    updateGeometry();
}

// The tallest cards, up to a comfortable size, whose rows fit in the
// height allowed; the smallest readable ones where none do.
BandeDeLames::Rangees BandeDeLames::rangeesPour(int largeur) const
{
    const auto n = int(lames.size());
    if (n == 0)
        return {};
    const int plusHaute = std::max(hauteurMinimale, std::min(hauteurDeConfort, hauteurMaximale));
    Rangees r;
    for (int h = plusHaute; h >= hauteurMinimale; --h) {
        r.lame = QSize(qRound(h * largeurParHauteur), h);
        r.parRangee = std::clamp((largeur + ecart) / (r.lame.width() + ecart), 1, n);
        const int rangees = (n + r.parRangee - 1) / r.parRangee;
        // As many in each row, rather than a full row and a last card alone.
        r.parRangee = (n + rangees - 1) / rangees;
        r.hauteur = rangees * (h + ecart) - ecart;
        if (r.hauteur <= hauteurMaximale)
            break;
    }
    return r;
}

int BandeDeLames::heightForWidth(int largeur) const
{
    return rangeesPour(largeur).hauteur;
}

QSize BandeDeLames::sizeHint() const
{
    constexpr int largeurHabituelle = 400;
    return {largeurHabituelle, heightForWidth(largeurHabituelle)};
}

QSize BandeDeLames::minimumSizeHint() const
{
    return {qRound(hauteurMinimale * largeurParHauteur), lames.isEmpty() ? 0 : hauteurMinimale};
}

void BandeDeLames::resizeEvent(QResizeEvent* evenement)
{
    QWidget::resizeEvent(evenement);
    place();
    // Another width may need another number of rows.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void BandeDeLames::place()
{
    const Rangees r = rangeesPour(width());
    for (int n = 0; n < lames.size(); ++n)
        lames[n]->setGeometry(QRect(
            QPoint(n % r.parRangee * (r.lame.width() + ecart), n / r.parRangee * (r.lame.height() + ecart)), r.lame));
}
