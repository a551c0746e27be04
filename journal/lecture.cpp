#include "journal/lecture.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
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

QString dateDeLecture(const QDateTime& quand)
{
    return QLocale(QLocale::French, QLocale::France)
        .toString(quand.toLocalTime(), QStringLiteral("d MMMM yyyy 'à' HH:mm"));
}

QString enTeteDeLecture(const Lecture& lecture, const Tirage& tirage)
{
    QString texte = QStringLiteral("L'Oracle de la Velmira, lecture du %1\n").arg(dateDeLecture(lecture.quand));
    texte +=
        QStringLiteral("%1, %2\n")
            .arg(tirage.nom, lecture.modeTirage == short(ModeTirage::Automatique) ? QStringLiteral("tirage automatique")
                                                                                  : QStringLiteral("tirage manuel"));
    for (const LameDeLecture& posee : lecture.lames)
        texte += QStringLiteral("%1 : %2\n").arg(nomDeLaPlace(tirage, posee.place), carteNommee(posee.carte));
    return texte;
}

QString lectureEnTexte(const Lecture& lecture, const Tirage& tirage)
{
    QString texte = enTeteDeLecture(lecture, tirage);
    if (!lecture.question.isEmpty())
        texte += QStringLiteral("Question : %1\n").arg(lecture.question);
    if (!lecture.notes.isEmpty())
        texte += QStringLiteral("Notes : %1\n").arg(QString(lecture.notes).replace(u'\n', QStringLiteral("\n  ")));
    QString rapport = lecture.rapport;
    rapport.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texte + u'\n' + rapport;
}
