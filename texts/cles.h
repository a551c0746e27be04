#pragma once
// The text key scheme, and the lookups every window makes with it.
//
// A card key is a prefix digit, the card's two-digit code and a suffix
// digit: prefix 1, code "05", suffix 0 give "1050". The prefix says which
// family of texts, the suffix which text of the family. The fixed keys hold
// the introduction, the help and the headings of the reports.

#include <QString>

class FichierRapport;

// The database every text comes from ("velmira1.dir" in the current folder).
inline const QString baseVelmira = QStringLiteral("velmira1");
// Its file's name.
inline const QString fichierBaseVelmira = baseVelmira + QStringLiteral(".dir");

// Prefixes: a card's general meaning and its places in the cross; its places
// in the Velmira bands; its places in the triangle and as the cut card.
constexpr int prefixeGeneral = 1;
constexpr int prefixeVelmira = 2;
constexpr int prefixeTriangle = 3;

// Suffixes of the general family: the meaning in two parts (0, then 6), the
// four outer places of the cross (1..4), and the centre or a complement (5).
constexpr int sensGeneral = 0;
constexpr int suiteDuSens = 6;
constexpr int centreOuComplement = 5;
// Suffixes of the Velmira family: its three bands (1, 2, 5) and a result (4).
constexpr int bandeUn = 1;
constexpr int bandeDeux = 2;
constexpr int bandeTrois = 5;
constexpr int resultatDeBande = 4;
// The triangle's places are their own suffixes 1..4; the cut card reads the
// triangle's first place, the day's card its advice for the day (5).
constexpr int coupeOuPremierePlace = 1;
constexpr int conseilDuJour = 5;

// The fixed keys.
inline const QString cleIntroduction = QStringLiteral("0000");
inline const QString cleAide = QStringLiteral("0002");
inline const QString clesPlacesDeLaCroix[6] = {QString(),
                                               QStringLiteral("0801"),
                                               QStringLiteral("0802"),
                                               QStringLiteral("0803"),
                                               QStringLiteral("0804"),
                                               QStringLiteral("0805")};
inline const QString clePremierComplement = QStringLiteral("0806");
inline const QString cleSecondComplement = QStringLiteral("807");
inline const QString cleConclusion = QStringLiteral("0808");
inline const QString cleAnalyseVelmira = QStringLiteral("0809");
inline const QString cleCoupe = QStringLiteral("0810");
inline const QString clesBandes[4] = {QString(), QStringLiteral("0811"), QStringLiteral("0812"),
                                      QStringLiteral("0813")};
inline const QString cleResultats = QStringLiteral("0814");
inline const QString clePrecision = QStringLiteral("0815");
inline const QString cleResultat = QStringLiteral("0816");
inline const QString cleLameDuJour = QStringLiteral("0817");
inline const QString cleFinDuJour = QStringLiteral("0818");

QString cleCarte(int prefixe, const QString& code, int suffixe);

// The numeric value of a key: the number its digits spell, leading zeros
// ignored ("807" and "0807" are one key). A key that is not a string of
// digits, or that no 32-bit key can equal, gives -1 with `valide` false.
qint64 valeurCle(const QString& cleTexte, bool* valide = nullptr);

// Writes a fixed key's text, or a card key's, into a report.
void texteFixe(FichierRapport& rapport, const QString& cle);
void texteDeCarte(FichierRapport& rapport, int prefixe, const QString& code, int suffixe);
