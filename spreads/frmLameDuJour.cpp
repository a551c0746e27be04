#include "spreads/frmLameDuJour.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/couleurs.h"
#include "ui/geometrie.h"
#include "ui/polices.h"
#include "ui/reglages.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <map>

namespace {

// The day's draws are remembered in the settings by the date each was drawn
// for, so that the program closed and started again still shows the day's
// card until the day ends, and a clock set wrong for a while, then right,
// draws no second card for a date that has one. The latest draw is also
// kept under the two keys earlier versions read.
const QString reglageJour = QStringLiteral("lameDuJour/jour");
const QString reglageCarte = QStringLiteral("lameDuJour/carte");
const QString reglageDesJours = QStringLiteral("lameDuJour/jours");
constexpr qsizetype joursRetenus = 31;

using Tirees = std::map<QDate, int>;

Tirees tirees(QSettings& r)
{
    Tirees parJour;
    r.beginGroup(reglageDesJours);
    for (const QString& cle : r.childKeys())
        if (const QDate jour = QDate::fromString(cle, Qt::ISODate); jour.isValid())
            parJour[jour] = r.value(cle).toInt();
    r.endGroup();
    if (const QDate jour = QDate::fromString(r.value(reglageJour).toString(), Qt::ISODate); jour.isValid())
        parJour.try_emplace(jour, r.value(reglageCarte).toInt());
    return parJour;
}

// The card drawn for `jour`, or 0 if none was.
int carteDuJour(const QDate& jour)
{
    QSettings r = reglages();
    const Tirees parJour = tirees(r);
    const auto tiree = parJour.find(jour);
    return tiree != parJour.end() && estPosition(tiree->second) ? tiree->second : 0;
}

// Remembered with the draws of the last dates drawn for, no more of them
// than a month holds.
void retiensCarteDuJour(const QDate& jour, int carte)
{
    QSettings r = reglages();
    Tirees parJour = tirees(r);
    parJour[jour] = carte;
    while (qsizetype(parJour.size()) > joursRetenus)
        parJour.erase(parJour.begin());
    r.remove(reglageDesJours);
    r.beginGroup(reglageDesJours);
    for (const auto& [date, tiree] : parJour)
        r.setValue(date.toString(Qt::ISODate), tiree);
    r.endGroup();
    r.setValue(reglageJour, jour.toString(Qt::ISODate));
    r.setValue(reglageCarte, carte);
}

}  // namespace

// In manual mode commenceLePlateau deals at once through donne, so it comes last, when the
// controls exist and are connected. Called from this constructor's body, it reaches the overrides
// of this class.
frmLameDuJour::frmLameDuJour(std::shared_ptr<Seance> partagee)
    : FenetreTirage(tirageLameDuJour, std::move(partagee), "frmLameDuJour", QStringLiteral("La lame du jour"), bleuNuit,
                    QSize(9000, 6360))
{
    construit();
    setTabOrder(boutonTirage, boutonOK);
    setTabOrder(boutonOK, boutonFin);
    setTabOrder(boutonFin, reponse);
    relieLesBoutons();
    commenceLePlateau();
}

void frmLameDuJour::construit()
{
    boutonTirage = bouton(this, "Command2", QStringLiteral("Tirage"), {3480, 600, 855, 285});
    boutonOK = bouton(this, "Command3", QStringLiteral("OK"), {3480, 960, 855, 285});
    boutonFin = bouton(this, "Command1", QStringLiteral("Fin"), {3480, 1320, 855, 285});
    dejaTiree = etiquette(this, "Label2",
                          QStringLiteral("Votre lame du jour est déjà tirée\u00a0: la voici de nouveau. "
                                         "Une autre vous attend demain."),
                          {4440, 600, 4320, 480}, {.fond = bleuNuit, .texte = lavande, .aLaLigne = true});
    reponse = boiteRapport("Text1", {4440, 1140, 4320, 5055}, {.fond = bleuClair, .texte = bleuNuit});
    reponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reponse->setAccessibleName(QStringLiteral("Réponse de l'Oracle"));
    // Under "Fin", between the card and the report.
    placeLesCommandes({3330, 2100, 1035, 285});
    QLabel* titre = etiquette(this, "Label3", QStringLiteral("La lame du jour"), {240, 60, 4200, 420},
                              {.fond = bleuNuit, .texte = jaune});
    titre->setFont(policeTitre(15.75));
    // The logo is centred on the cover: 240 + (3015 - 2505) / 2 = 495 across and 600 + (5235 -
    // 2505) / 2 = 1965 down.
    logoDuCache = logo("Image2", {495, 1965, 2505, 2505}, false);
    cache = forme(this, "Shape1", Shape::Rectangle, {240, 600, 3015, 5235},
                  {.bordure = bleuClair, .epaisseur = 2, .remplissage = bleu});
    // The card at its own proportions, 201 by 349.
    lame = controleDeLame("Image1", {240, 600, 3015, 5235}, 1);
    nomDeLaLame = etiquette(this, "Label1", QString(), {240, 5910, 3015, 285},
                            {.fond = bleuNuit, .texte = jaune, .alignement = Qt::AlignHCenter});
    // Named before its card is dealt, then by the card's name.
    nomDeLaLame->setAccessibleName(QStringLiteral("Nom de la lame"));
    lame->hide();
    dejaTiree->hide();
    // cache has the same box as lame, so the order logo, cover, card is what hides the card until
    // the board is uncovered.
    dispose({boutonTirage, boutonOK, boutonFin, dejaTiree, reponse, titre, logoDuCache, cache, lame, nomDeLaLame});
}

int frmLameDuJour::positionALaPlace(int place) const
{
    return place == 1 ? position : 0;
}

void frmLameDuJour::couvre(bool couvert)
{
    cache->setVisible(couvert);
    logoDuCache->setVisible(couvert);
    lame->setCouverte(couvert);
    // The name would give the card away, so it shows only on an uncovered board. dejaTiree is
    // never shown from here: lameDuJour decides that during the deal, and uncovering the board
    // leaves its choice alone.
    nomDeLaLame->setVisible(!couvert);
    if (couvert)
        dejaTiree->hide();
}

int frmLameDuJour::lameDuJour()
{
    const QDate jour = seance.horloge().date();
    if (const int carte = carteDuJour(jour)) {
        dejaTiree->show();
        for (int p = 1; p <= nombreDeLames; ++p)
            if (seance.jeu.jeuOrdre[p] == carte)
                return p;
    }
    const int tiree = donneAuHasard(tirage)[1];
    retiensCarteDuJour(jour, seance.jeu.jeuOrdre[tiree]);
    return tiree;
}

void frmLameDuJour::donne()
{
    // A typed entry bypasses lameDuJour, so a manual reading neither uses nor replaces the day's
    // record. position is set first because the report reads it through positionALaPlace.
    position = seance.automatique() ? lameDuJour() : positionDeSaisie(seance.saisie[1]);
    montreLame(lame, position);
    lame->show();
    nomDeLaLame->setText(nomDeLame(seance.jeu.jeuCode[position]));
    nomDeLaLame->setAccessibleName(nomDeLaLame->text());
}

const Presentation presentationDeLaLameDuJour = {
    .tirage = tirageLameDuJour,
    .choixDuMenu = "Option7",
    .focusAuRetour = false,
    .plan = {{0, 0, QStringLiteral("La lame du jour")}},
    .ouvre = [](std::shared_ptr<Seance> seance) -> FenetreTirage* { return new frmLameDuJour(std::move(seance)); },
};
