/*
 * Sets up windows: their flags, their Escape key, and a placement that adds the frame's size
 * before clamping to the screen.
 */
#include "ui/fenetres.h"

#include <QScreen>
#include <QShortcut>
#include <QWidget>

void sansEntreeDeTache(QWidget* fenetre)
{
    fenetre->setWindowFlag(Qt::Tool);
    // Set after the flags: changing them turns the attribute off again.
    fenetre->setAttribute(Qt::WA_QuitOnClose);
}

void fermeParEchap(QWidget* fenetre)
{
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    QObject::connect(echap, &QShortcut::activated, fenetre, &QWidget::close);
}

QSize cadreDe(const QWidget* fenetre)
{
    const QSize cadre = fenetre->frameGeometry().size() - fenetre->size();
    // Before the window is framed the difference is zero; either dimension at zero selects the 8
    // by 32 fallback.
    return cadre.isEmpty() ? QSize(8, 32) : cadre;
}

void placeAutourDe(QWidget* fenetre, QPoint centre)
{
    const QRect disponible = fenetre->screen()->availableGeometry();
    QRect place(QPoint(), fenetre->size() + cadreDe(fenetre));
    place.moveCenter(centre);
    // On a screen spanning 0 to 1919, a 400-pixel frame gets a left edge of at most 1920 - 400 =
    // 1520.
    place.moveLeft(qBound(disponible.left(), place.left(), disponible.right() + 1 - place.width()));
    place.moveTop(qBound(disponible.top(), place.top(), disponible.bottom() + 1 - place.height()));
    fenetre->move(place.topLeft());
}
