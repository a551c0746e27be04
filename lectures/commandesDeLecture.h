#pragma once
// The commands on the reading a spread window shows: in its report box's
// context menu, "Enregistrer la lecture…", "Garder dans le journal…",
// "Imprimer…"; and as the window's buttons, with the way to the journal.
// Nothing is saved, kept or printed unless the user asks.

#include <QString>

class FenetreTirage;
class QWidget;
class TextBox;
struct Lecture;

// The reading is taken as it stands when a command is chosen.
void offreLaLecture(FenetreTirage* fenetre);

// What a reading is called as a file, before its extension: its spread and
// its day ("Tirage en Triangle 2026-12-15").
QString nomDeFichier(const Lecture& lecture);

// Qt's print dialog (which also prints to a PDF file), then the reading on
// paper as its board lays it: "Imprimer…" wherever a reading is shown.
void imprimeLaLecture(QWidget* parent, const Lecture& lecture);

// For a box that holds some other text (a card's meaning): "Enregistrer le
// texte…" and "Imprimer…", the text as it stands; printed under the picture
// `carte` shows, if one is given.
void offreLeTexte(TextBox* boite, QWidget* carte = nullptr);
