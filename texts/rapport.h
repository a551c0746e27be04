#pragma once
// Report files: every text the program shows goes through one. A window opens
// its report, writes headings and database texts into it, then afficheRapport
// appends the report to the text box registered for that report and deletes
// the file. Reports are Windows-1252 with CR LF line ends.

#include <QIODevice>
#include <QString>
#include <memory>

class TextBox;

// The six reports. A window names its report by this type, never by its
// file's name: a name mistyped would lose the text without a word.
enum class Rapport { Introduction, Aide, Triangle, Croix, Velmira, Signification };

// The report's file in the current folder ("intro.txt", "triangl.txt"...).
QString fichierDuRapport(Rapport rapport);
// Whether the database's records each take a line of their own in the
// report of that file (the introduction and the help) or run on.
bool unEnregistrementParLigne(const QString& fichier);

// The report open for writing (null when none is) and the file name it was
// opened under; the database lookup reads the name to choose its layout.
extern std::unique_ptr<QIODevice> numRapport;
extern QString cheminRapport;

void ouvreRapport(Rapport rapport);
void ecrireLigne(const QString& texte);
void ecrireTexte(const QString& texte);
void sautLigne();
void afficheRapport(Rapport rapport);

// Windows register the text box that shows a report; a box that is
// destroyed leaves the table by itself.
void enregistreBoite(Rapport rapport, TextBox* boite);
