#pragma once
// The floors' trigger: a small button in the bottom right corner of the
// screen, above every window, that the latency benchmark clicks (about 60
// pixels left of the corner and 30 up) to start a floor's action. It acts on
// the press, as the program's options do.

#include <QPushButton>
#include <QScreen>

inline void placeDeclencheur(QPushButton& declencheur)
{
    declencheur.setText(QStringLiteral("Plancher"));
    declencheur.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    declencheur.resize(100, 40);
    declencheur.move(declencheur.screen()->geometry().bottomRight() - QPoint(110, 50));
}
