#pragma once
// Report files: every text the program shows goes through one. A window opens
// its report, writes headings and database texts into it, then the report is
// read back, its file deleted, and its text appended to the window's box
// (afficheRapport, beside the text box). Reports are Windows-1252 with CR LF
// line ends.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// A report: its file's name in the current folder ("triangl.txt"), and
// whether the database's records each take a line of their own (the
// introduction and the help) or run on. A window names its report by one of
// these, never by its file's name alone: each spread's description carries
// its own, and the texts' are here.
struct Rapport {
    const char* fichier;
    bool unEnregistrementParLigne = false;
};
inline constexpr Rapport rapportIntroduction{"intro.txt", true};
inline constexpr Rapport rapportAide{"aide.txt", true};
inline constexpr Rapport rapportSignification{"signif.txt", false};

// The report's file in the current folder ("intro.txt", "triangl.txt"...).
inline QString fichierDuRapport(Rapport rapport)
{
    return QLatin1String(rapport.fichier);
}

// One report being written, from its opening to its text. It lives as long
// as the writing: whoever writes a report holds it and hands it to what
// writes into it, and a report abandoned half way leaves no file behind.
class FichierRapport {
public:
    // Opens the report under its own name in the current folder if that
    // name is free: a file standing there (the user's, a folder, a link) is
    // never emptied. Otherwise it goes to a fresh temporary file, and if
    // even that fails, to memory, so the text still reaches the screen.
    explicit FichierRapport(Rapport rapport);
    // Written to `appareil`, open for reading and writing, rather than to a
    // file: for measuring and fuzzing the lookups without the disk.
    FichierRapport(Rapport rapport, std::unique_ptr<QIODevice> appareil);
    ~FichierRapport();
    FichierRapport(const FichierRapport&) = delete;
    FichierRapport& operator=(const FichierRapport&) = delete;

    void ecrireLigne(const QString& texte);
    void ecrireTexte(const QString& texte);
    void sautLigne();

    // Whether the database's records each take a line of their own.
    bool unEnregistrementParLigne() const { return type.unEnregistrementParLigne; }

    // Closes the report and deletes its file: its text as its box is to
    // receive it, each line followed by CR LF; empty when nothing was
    // written. Nothing more can be written after.
    QString termine();

    // The report's file name, and the device written to (null once ended).
    QString chemin() const { return cheminRapport; }
    QIODevice* fichier() const { return numRapport.get(); }

private:
    void ecris(const QString& texte);

    Rapport type;
    QString cheminRapport;
    std::unique_ptr<QIODevice> numRapport;
    // What the report was given, kept beside the file: a disk that fills up,
    // or a file that reads back other than written, must not cost the user
    // the reading. The file is checked against it when the report ends.
    QByteArray ecrit;
    QString echec;  // why a write failed, if one did
};

// Opens a report for writing: `FichierRapport rapport = ouvreRapport(rapportAide);`.
inline FichierRapport ouvreRapport(Rapport rapport)
{
    return FichierRapport(rapport);
}
