/*
 * Builds a styled label as a child of the control's window, places it near the control's top edge
 * and sets it to delete itself.
 */
#include "ui/annonce.h"

#include <QLabel>
#include <QTimer>

namespace {
constexpr int dureeDeLAnnonce = 4000;  // ms: long enough to be read, short enough not to be in the way
}

QLabel* annonce(QWidget* controle, const QString& texte)
{
    auto* etiquette = new QLabel(texte, controle->window());
    etiquette->setObjectName(QStringLiteral("annonce"));
    etiquette->setAccessibleName(texte);
    etiquette->setStyleSheet(QStringLiteral("QLabel { background: #FFF6C8; color: #202020; border: 1px solid #806000;"
                                            " padding: 4px 10px; }"));
    etiquette->adjustSize();
    // Computed after adjustSize, as centring needs the final width: a label of 100 over a control
    // of 300 starts at 100.
    const QPoint haut = controle->mapTo(controle->window(), QPoint((controle->width() - etiquette->width()) / 2, 4));
    etiquette->move(haut);
    etiquette->show();
    etiquette->raise();
    // With the label as context, the timer is dropped if the window destroys it first.
    QTimer::singleShot(dureeDeLAnnonce, etiquette, &QObject::deleteLater);
    return etiquette;
}
