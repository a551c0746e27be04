#include "ui/fenetres.h"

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
