#pragma once
// The deck: for each deck position 1..57, the card lying there, its picture
// file and its two-digit code. Spreads draw deck positions, never card
// numbers; everything about a drawn card goes through these arrays.

#include <QList>
#include <QString>
#include <array>
#include <initializer_list>
#include <span>

constexpr int nombreDeLames = 57;

// A deck position is 1..57; anything else designates no card.
constexpr bool estPosition(int position)
{
    return position >= 1 && position <= nombreDeLames;
}

// The deck as laid for a reading, indexed by deck position 1..57 (slot 0 is
// never used): the card lying there, its picture file and its code.
struct Jeu {
    std::array<int, nombreDeLames + 1> jeuOrdre{};
    std::array<QString, nombreDeLames + 1> jeuImage;
    std::array<QString, nombreDeLames + 1> jeuCode;

    // Shuffled, or in card order, so that a typed number is both deck
    // position and card number.
    void prepare(bool melange);
};

// Seeds the random source from the clock; each deal begins with it.
void amorceHasard();
// A value uniform in [0, 1).
double hasard();
// The draw rule: floor(57 r) + 1, for r in [0, 1).
int positionTiree(double r);
// A deck position drawn at random.
inline int tireLame()
{
    return positionTiree(hasard());
}
// A deck position drawn at random, drawn again as long as it equals one of
// the positions already drawn in the same deal.
int tireLameSauf(std::span<const int> dejaTirees);
inline int tireLameSauf(std::initializer_list<int> dejaTirees)
{
    return tireLameSauf(std::span<const int>(dejaTirees.begin(), dejaTirees.size()));
}

// The deck position a manual entry spells: a whole number 1..57, spaces
// around it allowed (" 7 ", "07"). Anything else, the empty entry included,
// gives 0, no card.
int positionDeSaisie(const QString& entree);

// The two-digit code of a card number: "07", "57".
QString codeDeLame(int carte);
// The picture file of a card, from its code: "velmira07.gif".
QString imageDeLame(const QString& code);

// For tests only: replaces the random source by a fixed sequence of values
// in [0, 1), repeated as often as needed; an empty list restores the clock.
void installeSuiteHasard(const QList<double>& valeurs);
