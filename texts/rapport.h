#pragma once
// Report files: every text the program shows goes through one. A window opens
// its report, writes headings and database texts into it, then the report is
// read back, its file deleted, and its text appended to the window's box
// (afficheRapport, beside the text box). Reports are Windows-1252 with CR LF
// line ends.

#include <QIODevice>
#include <QString>
#include <memory>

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
// Closes the open report and deletes its file: its text as its box is to
// receive it, each line followed by CR LF; empty when nothing was written.
QString termineRapport(Rapport rapport);
