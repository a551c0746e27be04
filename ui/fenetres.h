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

// A window with no task-bar entry (the spreads, the enlarged card), left out
// of the window manager's switcher too, that still keeps the program
// running while it is on screen: Qt leaves such tool windows out when it
// decides that the last window has closed.
void sansEntreeDeTache(QWidget* fenetre);

// Moves a window beside another, its frame included: on its right where the
// screen has room, else on its left, top edges level, kept within the screen.
void placeACoteDe(QWidget* fenetre, const QWidget* voisine);
// The same, and again each time the neighbour moves, for as long as the
// window lives.
void tientACoteDe(QWidget* fenetre, QWidget* voisine);

// Once, at start, for every window: one shown with no title of its own (a
// message, a dialog) is titled with the program's name; a dialog that
// closes over a board gives the keyboard back to the board.
void installeHabitudesDesFenetres();

// A window whose controls keep the places of its design, whatever its size:
// held at its size, it cannot be shrunk past its controls, and no maximise
// is offered that would only leave an empty screen round them.
void gardeSaTaille(QWidget* fenetre);

// Escape closes the window, as the user expects of a secondary window;
// whatever closing it does (going back to the menu) follows.
void fermeParEchap(QWidget* fenetre);
