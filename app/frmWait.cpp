#include "app/frmWait.h"

#include "deck/jeu.h"
#include "spreads/tirages.h"
#include "tirages/seance.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"
#include "ui/polices.h"
#include "ui/tableDeControles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Where the plan of the board lies: under the instruction and the unicorn's
// words, left of its tail, above "OK". Each row holds a caption and its box.
constexpr Twips zoneDuPlan = {90, 2520, 2430, 1920};
constexpr int rangeeDuPlan = 640;
constexpr int largeurDeCase = 375, hauteurDeCase = 285, hauteurDeLegende = 225;

// clang-format off
// The dialog's controls but the boxes and the picture, front to back.
const Controle dessinDuDialogue[] = {
    {Controle::Bouton, "Command1", "OK", {600, 4455, 375, 285}},
    {Controle::Option, "Option2", "Tirage automatique", {240, 585, 1695, 195}, {.fond = blanc}},
    {Controle::Option, "Option1", "Tirage Manuel", {240, 900, 1695, 195}, {.fond = blanc}},
    {Controle::Cadre, "Frame1", "Votre Choix", {120, 315, 1935, 915}, {.fond = blanc, .texte = Qt::black}},
    {Controle::Etiquette, "Label4", "L'Oracle de la Velmira", {1920, 0, 3015, 375}, {.fond = blanc, .texte = rouge}},
    {Controle::Etiquette, "Label3", "Saisie erronée, vérifiez svp...", {0, 1260, 2175, 195}, {.fond = rouge}},
    {Controle::Etiquette, "Label2", "Tapez le numéro de chaque lame à sa place, comme sur le plan du tirage.",
     {120, 1485, 2055, 1005},
     {.fond = blanc, .alignement = Qt::AlignHCenter, .aLaLigne = true}},
    {Controle::Etiquette, "Label1", "Patientez... la Licorne travaille pour vous...", {2280, 1395, 1305, 1125},
     {.alignement = Qt::AlignHCenter, .aLaLigne = true}},
};
// clang-format on

// A box that looks empty is: spaces alone name no card.
bool estVide(const QString& entree)
{
    return std::all_of(entree.cbegin(), entree.cend(), [](QChar c) { return c == u' '; });
}

}  // namespace

frmWait::frmWait(std::shared_ptr<Seance> enCours, const Presentation& choisi)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), seance(std::move(enCours)), presentation(choisi)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No title bar shows a caption: this is the name a screen reader gives.
    setAccessibleName(QStringLiteral("Choix du tirage"));
    fond(this, blanc);
    // Escape is the way back from a wrong spread choice: the menu returns.
    fermeParEchap(this);
    construit();
    relie();

    // The load: every box hidden and empty, the mode automatic until chosen.
    for (int i = 1; i <= nombreDeCases; ++i) {
        cases[i]->hide();
        cases[i]->clear();
    }
    boutonOK->hide();
    seance->modeTirage = ModeTirage::Automatique;
    for (QLabel* label : legendes)
        if (label)
            label->hide();
    consigne->hide();
    erreur->hide();
}

void frmWait::construit()
{
    for (int i = nombreDeCases; i >= 1; --i) {
        const QByteArray numero = QByteArray::number(i);
        cases[i] = saisieTexte(this, QByteArray("txtLame" + numero).constData(), {0, 0, largeurDeCase, hauteurDeCase},
                               {.fond = cyanClair});
        cases[i]->setAccessibleName(QStringLiteral("Case %1").arg(i));
    }
    disposeLePlan();
    const std::vector<QWidget*> dessin = creeControles(this, dessinDuDialogue);
    boutonOK = controleNomme<QPushButton>(this, "Command1");
    choixAutomatique = controleNomme<OptionButton>(this, "Option2");
    choixManuel = controleNomme<OptionButton>(this, "Option1");
    titre = controleNomme<QLabel>(this, "Label4");
    titre->setFont(policeTitre(14.25));
    erreur = controleNomme<QLabel>(this, "Label3");
    // The label starts at the window's edge, where its border runs.
    erreur->setIndent(4);
    consigne = controleNomme<QLabel>(this, "Label2");
    patientez = controleNomme<QLabel>(this, "Label1");
    // The chancery stand-in spaces its lines wider than the design's script:
    // at 12 points this text wraps into four lines, one more than the label
    // holds; at 10.5 points it takes three.
    patientez->setFont(policeTitre(10.5));
    Picture* Image1 = image(this, "Image1", {2040, 360, 4500, 4500});
    Image1->setDessin(QStringLiteral(":/art/licorne.svg"));
    Image1->setAccessibleName(QStringLiteral("La Licorne"));

    std::vector<QWidget*> devantDerriere(cases.begin() + 1, cases.end());
    devantDerriere.push_back(boutonOK);
    devantDerriere.insert(devantDerriere.end(), dessin.begin() + 1, dessin.end());
    for (QLabel* legende : legendes)
        if (legende)
            devantDerriere.push_back(legende);
    devantDerriere.push_back(Image1);
    empile(devantDerriere);
    tailleFenetreTwips(this, 6555, 4860, Cadre::SansTitre);
}

// The boxes of the chosen spread where its board lays their cards, each
// under the short name of its place: the grid of the plan shares the zone
// out in equal columns, and in rows as high as a caption and its box need.
void frmWait::disposeLePlan()
{
    int colonnes = 1, rangees = 1;
    for (const CaseDuPlan& c : presentation.plan) {
        colonnes = std::max(colonnes, c.colonne + 1);
        rangees = std::max(rangees, c.ligne + 1);
    }
    const int largeur = zoneDuPlan.largeur / colonnes;
    const int hauteur = std::min(rangeeDuPlan, zoneDuPlan.hauteur / rangees);
    for (int i = 1; i <= int(presentation.plan.size()) && i <= nombreDeCases; ++i) {
        const CaseDuPlan& c = presentation.plan[i - 1];
        const int gauche = zoneDuPlan.gauche + c.colonne * largeur;
        const int haut = zoneDuPlan.haut + c.ligne * hauteur;
        legendes[i] =
            etiquette(this, QByteArray("lblLame" + QByteArray::number(i)).constData(), c.legende,
                      {gauche, haut, largeur, hauteurDeLegende}, {.fond = blanc, .alignement = Qt::AlignHCenter});
        legendes[i]->setBuddy(cases[i]);
        placeTwips(cases[i], gauche + (largeur - largeurDeCase) / 2, haut + hauteurDeLegende + 15, largeurDeCase,
                   hauteurDeCase);
    }
}

void frmWait::relie()
{
    setTabOrder(choixAutomatique, choixManuel);
    // The boxes in the order the plan is read, row by row from the top,
    // each row from the left, as the eye goes over the board.
    ordreDuPlan.resize(std::min<std::size_t>(presentation.plan.size(), nombreDeCases));
    std::iota(ordreDuPlan.begin(), ordreDuPlan.end(), 1);
    std::stable_sort(ordreDuPlan.begin(), ordreDuPlan.end(), [this](int a, int b) {
        const CaseDuPlan &pa = presentation.plan[a - 1], &pb = presentation.plan[b - 1];
        return std::pair(pa.ligne, pa.colonne) < std::pair(pb.ligne, pb.colonne);
    });
    QWidget* precedent = choixManuel;
    for (int i : ordreDuPlan)
        setTabOrder(std::exchange(precedent, cases[i]), cases[i]);
    setTabOrder(precedent, boutonOK);

    connect(choixAutomatique, &OptionButton::selectionne, this, &frmWait::tirageAutomatique);
    connect(choixManuel, &OptionButton::selectionne, this, &frmWait::tirageManuel);
    connect(boutonOK, &QPushButton::clicked, this, &frmWait::valide);
    // Enter in a box is "OK", as in any dialog.
    for (int i = 1; i <= nombreDeCases; ++i)
        connect(cases[i], &QLineEdit::returnPressed, this, &frmWait::valide);
}

void frmWait::tirageAutomatique()
{
    seance->modeTirage = ModeTirage::Automatique;
    lanceTirage();
}

void frmWait::tirageManuel()
{
    const Tirage& tirage = *seance->typeTirage;
    for (int i = 1; i <= tirage.cases; ++i) {
        cases[i]->show();
        if (legendes[i])
            legendes[i]->show();
    }
    // Each box says which place of the spread it fills, for a user copying
    // a spread laid out on the table.
    for (int i = 1; i <= nombreDeCases; ++i) {
        cases[i]->setToolTip(nomDeLaPlace(tirage, i));
        cases[i]->setAccessibleDescription(cases[i]->toolTip());
    }
    boutonOK->show();
    consigne->show();
    seance->modeTirage = ModeTirage::Manuel;
    // Typing goes where the user looks: the first box of the plan.
    cases[ordreDuPlan.empty() ? 1 : ordreDuPlan.front()]->setFocus();
}

// "OK": the entries are kept as typed; the reading opens only if every
// required box names a card, every other shown box is empty (or holds only
// spaces) or names one, and no card is named twice: a physical deck holds
// each card once, so a card typed twice is a slip that would give a wrong
// reading.
void frmWait::valide()
{
    auto& saisie = seance->saisie;
    for (int i = 1; i <= nombreDeCases; ++i)
        saisie[i] = cases[i]->text();
    const Tirage& tirage = *seance->typeTirage;
    const int requises = tirage.casesRequises;
    for (int i = 1; i <= nombreDeCases; ++i) {
        const bool vide = estVide(saisie[i]);
        const int position = positionDeSaisie(saisie[i]);
        QString attendu;
        if ((i <= requises && vide) || (!vide && position == 0)) {
            attendu = QStringLiteral("%1 : un nombre de 1 à 57%2")
                          .arg(nomDeLaPlace(tirage, i), i <= requises ? QString() : QStringLiteral(", ou rien"));
        } else {
            for (int j = 1; j < i && attendu.isEmpty(); ++j)
                if (position != 0 && positionDeSaisie(saisie[j]) == position)
                    attendu = QStringLiteral("La lame %1 est déjà à la place « %2 »")
                                  .arg(position)
                                  .arg(nomDeLaPlace(tirage, j));
        }
        if (!attendu.isEmpty()) {
            refuse(i, attendu);
            return;
        }
    }
    lanceTirage();
}

// The entry refused: the error label, and the box, with the focus, says
// what it wants, where the user looks.
void frmWait::refuse(int i, const QString& attendu)
{
    erreur->show();
    cases[i]->setToolTip(attendu);
    cases[i]->setAccessibleDescription(attendu);
    cases[i]->setFocus();
    cases[i]->selectAll();
    QToolTip::showText(cases[i]->mapToGlobal(QPoint(0, cases[i]->height())), attendu, cases[i]);
}

void frmWait::lanceTirage()
{
    if (FenetreTirage* fenetre = presentation.ouvre(seance)) {
        tirageLance = true;
        emit tirageOuvert(fenetre);
    }
    close();
}

// The dialog has no title bar, but Escape or a window manager may still close
// it: the menu then comes back rather than leave the program with no window.
void frmWait::closeEvent(QCloseEvent* evenement)
{
    if (!tirageLance)
        emit abandonne();
    evenement->accept();
}
