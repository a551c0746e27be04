#pragma once
// Window habits the program's windows share, whatever their kind.

#include <QPoint>
#include <QSize>

class QWidget;

// The window manager's frame and title around a window: known once the
// window has been shown, a usual one before.
QSize cadreDe(const QWidget* fenetre);

// Moves a window, its frame included, to be centred on `centre`, kept
// within the available part of its screen.
void placeAutourDe(QWidget* fenetre, QPoint centre);

// A window with no task-bar entry (the spreads, the enlarged card) that still
// keeps the program running while it is on screen: Qt leaves such tool
// windows out when it decides that the last window has closed.
void sansEntreeDeTache(QWidget* fenetre);

// Escape closes the window, as the user expects of a secondary window;
// whatever closing it does (going back to the menu) follows.
void fermeParEchap(QWidget* fenetre);
