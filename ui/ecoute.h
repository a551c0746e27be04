#pragma once
// « Écouter » on a report: the system's speech engine reads it aloud in
// French, and the same button stops it. The engine is started at the first
// request; where none can speak (no speech engine installed, or none
// running, as on a build machine), the button says so and the program goes on.

#include <QString>
#include <functional>

class QPushButton;

// The settings key naming the speech engine to use; Qt's default when unset.
inline const QString cleMoteurDeVoix = QStringLiteral("voix/moteur");

// Makes `bouton` the report's « Écouter »: reads `texte()` as it stands when
// clicked, « Arrêter » while it speaks; a button closed while it speaks
// stops the voice.
void offreLEcoute(QPushButton* bouton, std::function<QString()> texte);
