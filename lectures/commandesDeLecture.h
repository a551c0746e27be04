#pragma once
// The commands a report box offers on the reading it shows, in its context
// menu: "Enregistrer la lecture…", "Garder dans le journal…", "Imprimer…".
// Nothing is saved, kept or printed unless the user asks.

#include "journal/lecture.h"

#include <functional>

class QWidget;
class TextBox;

// `lecture` gives the reading as it stands when a command is chosen.
void offreLaLecture(TextBox* boite, std::function<Lecture()> lecture);

// Qt's print dialog (which also prints to a PDF file), then the reading on
// paper as its board lays it: "Imprimer…" wherever a reading is shown.
void imprimeLaLecture(QWidget* parent, const Lecture& lecture);

// For a box that holds some other text (a card's meaning): "Enregistrer le
// texte…" and "Imprimer…", the text as it stands; printed under the picture
// `carte` shows, if one is given.
void offreLeTexte(TextBox* boite, QWidget* carte = nullptr);
