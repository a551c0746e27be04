#pragma once
// One reading of a spread dealt at random and written as its report, and
// what a reader meets in it, counted.

#include "deck/jeu.h"
#include "tirages/tirage.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// A reading as its board deals it at random: the deck shuffled, then the
// cards drawn from its positions by the spread's own rules.
struct LectureTiree {
    Jeu jeu;
    Places places{};
    explicit LectureTiree(const Tirage& tirage);
};

// The report of a reading, written by its spread's answer from the database
// in the current folder.
QString rapportDe(const Tirage& tirage, const LectureTiree& lecture);

// The counts of one reading or the sums of many.
struct Bilan {
    double mots = 0;          // headings included
    double motsGeneraux = 0;  // of the general meaning, 1NN0 and 1NN6
    double phrases = 0;
    double repetees = 0;  // sentences that come back word for word
    double deuxPoints = 0;
    double imperatives = 0;
    Bilan& operator+=(const Bilan& autre);
};

void imprimeBilan(const Tirage& tirage, const Bilan& somme, int lectures);

// A deck folder and, beside it, the same database with no general meaning:
// a report written from both tells the general meaning's words from the
// rest, whatever spread writes it.
class DeckMesure {
public:
    static std::optional<DeckMesure> ouvre(const QString& dossier);
    Bilan mesure(const Tirage& tirage, const LectureTiree& lecture) const;
    // The cards whose general meaning names them within its first `mots`.
    int lamesNommeesTot(int mots) const;

private:
    QString dossier;
    std::shared_ptr<QTemporaryDir> sansSensGeneral;
};
