#pragma once
// Report files: every text the program shows goes through one. A window opens
// its report, writes headings and database texts into it, then afficheRapport
// appends the report to the text box registered for the report's name and
// deletes the file. Reports are Windows-1252 with CR LF line ends.

#include <QIODevice>
#include <QString>
#include <memory>

class TextBox;

// The report open for writing (null when none is) and the name it was opened
// under; the database lookup reads the name to choose its layout.
extern std::unique_ptr<QIODevice> numRapport;
extern QString cheminRapport;

void ouvreRapport(const QString& nom);
void ecrireLigne(const QString& texte);
void ecrireTexte(const QString& texte);
void sautLigne();
void afficheRapport(const QString& nom);

// Windows register the text box that shows a report name; a box that is
// destroyed leaves the table by itself.
void enregistreBoite(const QString& nom, TextBox* boite);
