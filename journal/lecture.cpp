#include "journal/lecture.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"

#include <QLocale>
#include <QStringEncoder>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A whole number within [plusPetit, plusGrand], as the program writes one;
// nothing for any other value: a text, a real, a number past the bounds.
std::optional<int> entierEntre(const QVariant& valeur, int plusPetit, int plusGrand)
{
    if (valeur.isNull() || (valeur.typeId() != QMetaType::LongLong && valeur.typeId() != QMetaType::Int))
        return std::nullopt;
    const qlonglong n = valeur.toLongLong();
    if (n < plusPetit || n > plusGrand)
        return std::nullopt;
    return int(n);
}

// The card's place on the board: empty where none was kept, nothing where
// the one kept is impossible. Each bound is checked before any sum is made.
std::optional<QRect> dessinLu(const RangeeDeLame& r)
{
    const QVariant* cotes[] = {&r.gauche, &r.haut, &r.largeur, &r.hauteur};
    if (std::ranges::all_of(cotes, [](const QVariant* v) { return v->isNull(); }))
        return QRect();
    const std::optional<int> x = entierEntre(r.gauche, 0, etendueDesPlanches - 1);
    const std::optional<int> y = entierEntre(r.haut, 0, etendueDesPlanches - 1);
    if (!x || !y)
        return std::nullopt;
    const std::optional<int> largeur = entierEntre(r.largeur, 1, etendueDesPlanches - *x);
    const std::optional<int> hauteur = entierEntre(r.hauteur, 1, etendueDesPlanches - *y);
    if (!largeur || !hauteur)
        return std::nullopt;
    return QRect(*x, *y, *largeur, *hauteur);
}

}  // namespace

void ajouteLameLue(Lecture& lecture, const RangeeDeLame& rangee)
{
    const std::optional<int> place = entierEntre(rangee.place, 1, nombreDeCases);
    const std::optional<int> carte = entierEntre(rangee.carte, 1, nombreDeLames);
    if (!place || !carte) {
        ++lecture.lamesEcartees;
        return;
    }
    const std::optional<QRect> dessin = dessinLu(rangee);
    lecture.dessinEcarte = lecture.dessinEcarte || !dessin;
    lecture.lames.append({*place, *carte, dessin.value_or(QRect())});
}

QString cartesDeLecture(const Lecture& lecture)
{
    QStringList cartes;
    for (const LameDeLecture& posee : lecture.lames)
        cartes << QString::number(posee.carte);
    return cartes.join(QStringLiteral(", "));
}

namespace {
// Each piece is appended in turn: a sum of strings makes a new string at
// every step, and an export writes 100,000 of these texts.
template <typename... Morceaux> void ajoute(QString& texte, const Morceaux&... morceaux)
{
    (texte.append(morceaux), ...);
}

// Makes every CR LF of the bytes from `debut` to `fin` a LF, in place, run
// by run; where the bytes now end.
char* finsDeLigneLF(char* debut, const char* fin)
{
    char* ecrit = debut;
    for (const char* lu = debut; lu < fin;) {
        const char* cr = static_cast<const char*>(std::memchr(lu, '\r', size_t(fin - lu)));
        const bool crlf = cr && cr + 1 < fin && cr[1] == '\n';
        const char* jusque = crlf ? cr : (cr ? cr + 1 : fin);
        std::memmove(ecrit, lu, size_t(jusque - lu));
        ecrit += jusque - lu;
        lu = crlf ? cr + 1 : jusque;
    }
    return ecrit;
}
}  // namespace

QString dateDeLecture(const QDateTime& quand)
{
    // The zone is read once, by each thread (the journal's thread writes
    // dates while the windows show them): asking for local time looks at
    // the system's zone file again every time, a status call for each of
    // a journal's dates.
    static thread_local const QTimeZone zone = QTimeZone::systemTimeZone();
    static thread_local const QStringList mois = [] {
        const QLocale francais(QLocale::French, QLocale::France);
        QStringList noms;
        for (int m = 1; m <= 12; ++m)
            noms << francais.monthName(m);
        return noms;
    }();
    const QDateTime local = quand.toTimeZone(zone);
    if (!local.isValid())
        return {};
    const QDate jour = local.date();
    const QTime heure = local.time();
    QString date;
    date.reserve(32);
    const auto deuxChiffres = [&date](int n) { ajoute(date, QChar(u'0' + n / 10), QChar(u'0' + n % 10)); };
    ajoute(date, QString::number(jour.day()), u' ', mois.value(jour.month() - 1), u' ',
           QString::number(jour.year()).rightJustified(4, u'0'), QStringLiteral(" à "));
    deuxChiffres(heure.hour());
    date += u':';
    deuxChiffres(heure.minute());
    return date;
}

QString enTeteDeLecture(const Lecture& lecture, const Tirage& tirage)
{
    QString texte;
    // Room for every line at once, rather than a copy every few.
    texte.reserve(128 + 64 * lecture.lames.size());
    ajoute(texte, QStringLiteral("L'Oracle de la Velmira, lecture du "), dateDeLecture(lecture.quand), u'\n',
           tirage.nom,
           lecture.modeTirage == short(ModeTirage::Automatique) ? QStringLiteral(", tirage automatique\n")
                                                                : QStringLiteral(", tirage manuel\n"));
    for (const LameDeLecture& posee : lecture.lames)
        ajoute(texte, nomDeLaPlace(tirage, posee.place), QStringLiteral("\u00a0: "), carteNommee(posee.carte), u'\n');
    return texte;
}

QByteArray lectureEnUtf8(const Lecture& lecture, const Tirage& tirage)
{
    QString debut = enTeteDeLecture(lecture, tirage);
    if (!lecture.question.isEmpty())
        ajoute(debut, QStringLiteral("Question\u00a0: "), lecture.question, u'\n');
    if (!lecture.notes.isEmpty())
        ajoute(debut, QStringLiteral("Notes\u00a0: "), QString(lecture.notes).replace(u'\n', QStringLiteral("\n  ")),
               u'\n');
    debut += u'\n';
    // The report is encoded straight after the rest, in one buffer, then
    // its line ends made LF in place: an export writes 100,000 reports of
    // some 3 KB.
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray texte(utf8.requiredSpace(debut.size() + lecture.rapport.size()), Qt::Uninitialized);
    char* const rapport = utf8.appendToBuffer(texte.data(), debut);
    char* const fin = utf8.appendToBuffer(rapport, lecture.rapport);
    texte.truncate(finsDeLigneLF(rapport, fin) - texte.data());
    return texte;
}

QString lectureEnTexte(const Lecture& lecture, const Tirage& tirage)
{
    return QString::fromUtf8(lectureEnUtf8(lecture, tirage));
}
