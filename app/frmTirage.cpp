#include "app/frmTirage.h"

#include "app/controleJeu.h"
#include "app/dossierDuJeu.h"
#include "app/frmAide.h"
#include "app/frmWait.h"
#include "app/mainVelmira.h"
#include "browser/frmDefil.h"
#include "lectures/commandesDeLecture.h"
#include "lectures/frmJournal.h"
#include "spreads/FenetreTirage.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/seance.h"
#include "ui/Groupe.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"
#include "ui/tableDeControles.h"
#include "ui/tailleDuTexte.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QHideEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

frmTirage::frmTirage(TableDesTirages table) : enCours(std::make_shared<Seance>())
{
    setObjectName(QStringLiteral("frmTirage"));
    setAttribute(Qt::WA_DeleteOnClose);
    fond(this, bleuNuit);
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    construit(table);
    relie();
    offreLeDossierEtLeJournal();
    montreLeDossier();
    // The keyboard starts where a reading starts: on the first spread.
    if (!choixDesTirages.isEmpty())
        choixDesTirages.first()->setFocus();

    show();
    setWindowTitle(QStringLiteral("L'Oracle de la Velmira - V.1.0a "));
}

namespace {

// What stands below the spreads' frame, front to back, at the design's places.
const Controle dessousDesTirages[] = {
    {Controle::Option, "Option4", "Les Lames", {450, 2835, 1815, 375}, {.fond = vert}},
    {Controle::Bouton, "Command1", "Fin", {1035, 4050, 615, 330}},
    {Controle::Option, "Option6", "Aide", {450, 2475, 1815, 375}, {.fond = vert}},
    {Controle::Option, "Option5", "Introduction", {450, 2115, 1815, 375}, {.fond = vert}},
    {Controle::Cadre, "Frame2", nullptr, {270, 1890, 2160, 1815}, {.fond = bleuNuit, .texte = Qt::white}},
};

}  // namespace

// The design holds three spreads in its frame; each further one takes a row
// more, and the frame, what lies below it and the window grow by as much.
void frmTirage::construit(TableDesTirages table)
{
    constexpr int rangee = 315;
    const int decalage = rangee * std::max(0, int(table.size()) - 3);
    std::vector<Controle> dessous(std::begin(dessousDesTirages), std::end(dessousDesTirages));
    for (Controle& c : dessous)
        c.place.haut += decalage;
    const std::vector<QWidget*> dessin = creeControles(this, dessous);
    choixLames = controleNomme<OptionButton>(this, "Option4");
    boutonFin = controleNomme<QPushButton>(this, "Command1");
    boutonFin->setDefault(true);
    choixAide = controleNomme<OptionButton>(this, "Option6");
    choixIntroduction = controleNomme<OptionButton>(this, "Option5");
    cadreDesTextes = controleNomme<Groupe>(this, "Frame2");
    cadreDesTextes->setAccessibleName(QStringLiteral("Textes et lames"));
    // One choice a spread, one under the other.
    for (const Presentation* ligne : table) {
        const int rang = int(choixDesTirages.size());
        OptionButton* choix = option(this, ligne->choixDuMenu, ligne->tirage.nom, {450, 810 + rangee * rang, 1830, 330},
                                     {.fond = rouge, .texte = jaune});
        connect(choix, &OptionButton::selectionne, this, [this, ligne] { choisitTirage(*ligne); });
        choixDesTirages.append(choix);
    }
    cadreDesTirages = groupe(this, "Frame1", QStringLiteral("Votre choix"), {270, 495, 2160, 1455 + decalage},
                             {.fond = bleuNuit, .texte = Qt::white});
    logo = image(this, "Image1", {2745, 405, 3915, 3960});
    logo->setEtiree(true);
    logo->setBordure(true);
    logo->setDessin(QStringLiteral(":/art/logo.svg"));
    logo->setAccessibleName(QStringLiteral("Logo de l'Oracle de la Velmira"));
    tailleFenetreTwips(this, 6960, 5355 + decalage, Cadre::AvecTitre);
    gardeSaTaille(this);
    std::vector<QWidget*> devantDerriere(dessin.begin(), dessin.begin() + 4);
    devantDerriere.insert(devantDerriere.end(), choixDesTirages.crbegin(), choixDesTirages.crend());
    devantDerriere.insert(devantDerriere.end(), {cadreDesTirages, cadreDesTextes, logo});
    empile(devantDerriere);
}

void frmTirage::relie()
{
    for (qsizetype i = 1; i < choixDesTirages.size(); ++i)
        setTabOrder(choixDesTirages[i - 1], choixDesTirages[i]);
    if (!choixDesTirages.isEmpty())
        setTabOrder(choixDesTirages.last(), choixIntroduction);
    setTabOrder(choixIntroduction, choixAide);
    setTabOrder(choixAide, choixLames);
    setTabOrder(choixLames, boutonFin);

    connect(choixIntroduction, &OptionButton::selectionne, this, [this] {
        montreTexte(choixIntroduction, rapportIntroduction, QStringLiteral("Introduction à l'Oracle de la Velmira."),
                    cleIntroduction);
    });
    connect(choixAide, &OptionButton::selectionne, this, [this] {
        montreTexte(choixAide, rapportAide, QStringLiteral("Aides pour l'Oracle de la Velmira."), cleAide);
    });
    connect(choixLames, &OptionButton::selectionne, this, [this] {
        choixLames->setChecked(false);
        hide();
        auto* navigateur = new frmDefil(enCours);
        connect(navigateur, &frmDefil::fermee, this, &frmTirage::retour);
        navigateur->show();
    });
    connect(boutonFin, &QPushButton::clicked, this, &finProgramme);
    for (auto touche : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(touche), this), &QShortcut::activated, this, &frmTirage::entree);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &finProgramme);
}

// Enter chooses the choice the keyboard is on, as a click would; anywhere
// else "Fin", the menu's default button, ends the program.
void frmTirage::entree()
{
    // A focused choice or button takes Enter as a click; elsewhere Enter
    // is "Fin".
    if (auto* bouton = qobject_cast<QAbstractButton*>(focusWidget()); bouton && bouton->isEnabled())
        bouton->click();
    else
        finProgramme();
}

// The deck folder is chosen, the program's own deck taken back, and the
// journal opened, from two buttons under the logo, and from the window's
// context menu.
void frmTirage::offreLeDossierEtLeJournal()
{
    auto* choixDuDossier = new QAction(QStringLiteral("Choisir le dossier du jeu…"), this);
    choixDuDossier->setObjectName(QStringLiteral("choisirDossier"));
    connect(choixDuDossier, &QAction::triggered, this, [this] {
        if (choisitUnDossier(this))
            montreLeDossier();
    });
    jeuDeLOracle = new QAction(QStringLiteral("Utiliser le jeu de l'Oracle"), this);
    jeuDeLOracle->setObjectName(QStringLiteral("jeuDeLOracle"));
    connect(jeuDeLOracle, &QAction::triggered, this, [this] {
        changeDeJeu(dossierDuJeuFourni());
        montreLeDossier();
    });
    auto* journal = new QAction(QStringLiteral("Journal des lectures…"), this);
    journal->setObjectName(QStringLiteral("journal"));
    journal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(journal, &QAction::triggered, this, &montreLeJournal);
    addActions({choixDuDossier, jeuDeLOracle, journal, tailleDuTexteAChoisir()});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    boutonJournal = boutonDeCommande(journal, "Journal", QStringLiteral("Journal des lectures…"), 2745);
    boutonDossier = bouton(this, "Dossier", QStringLiteral("Dossier du jeu…"), placeSousLeLogo(4755));
    // Both ways to a deck, under the button that names the deck.
    auto* dossiers = new QMenu(boutonDossier);
    dossiers->addActions({choixDuDossier, jeuDeLOracle});
    boutonDossier->setMenu(dossiers);
}

// "Taille du texte": the sizes on offer, the one in use checked; a size
// chosen is kept for the next start, which the program scales by it.
QAction* frmTirage::tailleDuTexteAChoisir()
{
    auto* tailles = new QMenu(QStringLiteral("Taille du texte"), this);
    tailles->setObjectName(QStringLiteral("tailleDuTexte"));
    tailles->setAccessibleName(tailles->title());
    auto* groupe = new QActionGroup(tailles);
    for (const int pourcent : taillesDuTexte) {
        QAction* taille = tailles->addAction(QStringLiteral("%1 %").arg(pourcent));
        taille->setCheckable(true);
        taille->setChecked(pourcent == tailleDuTexte());
        groupe->addAction(taille);
        connect(taille, &QAction::triggered, this, [this, pourcent] {
            if (pourcent == tailleDuTexte())
                return;
            retiensTailleDuTexte(pourcent);
            QMessageBox::information(this, QStringLiteral("Taille du texte"),
                                     QStringLiteral("Le texte de l'Oracle sera à %1 % dès son prochain démarrage : "
                                                    "fermez le programme avec « Fin », puis ouvrez-le de nouveau.")
                                         .arg(pourcent));
        });
    }
    return tailles->menuAction();
}

// Where a button goes in the free row under the logo.
Twips frmTirage::placeSousLeLogo(int gauche) const
{
    const QRect sousLeLogo = logo->property(proprieteTwips).toRect();
    return {gauche, sousLeLogo.y() + sousLeLogo.height() + 105, 1905, 330};
}

// A button under the logo for one of the menu's commands.
QPushButton* frmTirage::boutonDeCommande(QAction* commande, const char* nom, const QString& texte, int gauche)
{
    QPushButton* b = bouton(this, nom, texte, placeSousLeLogo(gauche));
    connect(b, &QPushButton::clicked, commande, &QAction::trigger);
    return b;
}

void frmTirage::montreLeDossier()
{
    const QString chemin = QDir::toNativeSeparators(QDir::currentPath());
    const QString dossier = QStringLiteral("Dossier du jeu : %1\n"
                                           "Clic droit : « Choisir le dossier du jeu… », « Utiliser le jeu de "
                                           "l'Oracle » et « Journal des lectures… » (Ctrl+J)")
                                .arg(chemin);
    // The program's own deck is on offer wherever it is not the one in use.
    const QString fourni = dossierDuJeuFourni();
    jeuDeLOracle->setEnabled(!fourni.isEmpty() && QDir(fourni) != QDir::current());
    setToolTip(dossier);
    setAccessibleDescription(dossier);
    boutonDossier->setToolTip(QStringLiteral("Choisir le dossier du jeu (en ce moment\u00a0: %1)").arg(chemin));
    boutonJournal->setToolTip(QStringLiteral("Les lectures gardées (Ctrl+J)"));
}

// The menu comes back where the user left it. A window manager places a
// window shown again as if it were new unless the window asks for its place,
// and Qt asks only for a place that changed while the window was hidden.
void frmTirage::hideEvent(QHideEvent* evenement)
{
    if (!evenement->spontaneous())
        place = geometry().topLeft();
    QWidget::hideEvent(evenement);
}

// The menu's close box, or Alt+F4, ends the program as "Fin" does, every
// window with it: the menu is the program.
void frmTirage::closeEvent(QCloseEvent* evenement)
{
    if (programmeEnFin())
        return QWidget::closeEvent(evenement);
    // Ended once this close is over: the menu closes with the others then.
    evenement->ignore();
    QMetaObject::invokeMethod(this, &finProgramme, Qt::QueuedConnection);
}

void frmTirage::showEvent(QShowEvent* evenement)
{
    if (place && !evenement->spontaneous())
        if (QWindow* fenetre = windowHandle())
            fenetre->setPosition(*std::exchange(place, std::nullopt));
    QWidget::showEvent(evenement);
}

void frmTirage::choisitTirage(const Presentation& presentation)
{
    enCours->typeTirage = &presentation.tirage;
    choisi = &presentation;
    attente();
}

void frmTirage::attente()
{
    hide();
    const Presentation& presentation = *choisi;
    auto* dialogue = new frmWait(enCours, presentation);
    connect(dialogue, &frmWait::abandonne, this, &frmTirage::retour);
    connect(dialogue, &frmWait::tirageOuvert, this, [this, &presentation](FenetreTirage* fenetre) {
        // The reading on the board can be saved, kept and printed, from its
        // buttons and its box, and the journal is at hand.
        offreLaLecture(fenetre);
        connect(fenetre, &FenetreTirage::fermee, this, [this, &presentation] {
            retour();
            if (presentation.focusAuRetour)
                findChild<OptionButton*>(QLatin1String(presentation.choixDuMenu))->setFocus();
        });
    });
    dialogue->show();
    dialogue->choixManuel->setChecked(false);
    dialogue->choixAutomatique->setFocus();
    dialogue->choixAutomatique->setChecked(false);
}

// The viewer opens beside the menu where the screen has room for it whole,
// else beside the choices, over the logo or next to the menu, narrower if it
// must: never over the choices, which the user goes on with.
void frmTirage::placeLaVisionneuse()
{
    const QRect ecran = screen()->availableGeometry();
    const QRect menu = frameGeometry();
    const int bords = menu.width() - width();  // the window manager's frame
    int largeur = aide->width() + bords;
    const int debutDesChoix = mapToGlobal(cadreDesTirages->geometry().topLeft()).x();
    const int finDesChoix = debutDesChoix + std::max(cadreDesTirages->width(), cadreDesTextes->width());
    int x = menu.right() + 1;
    if (x + largeur > ecran.right() + 1 && menu.left() - largeur >= ecran.left()) {
        x = menu.left() - largeur;
    } else if (x + largeur > ecran.right() + 1) {
        const int aDroite = ecran.right() + 1 - finDesChoix, aGauche = debutDesChoix - ecran.left();
        largeur = std::min(largeur, std::max(aDroite, aGauche));
        aide->ajusteLargeur(largeur - bords);
        x = aDroite >= aGauche ? finDesChoix : debutDesChoix - largeur;
    }
    const int hauteur = aide->height() + menu.height() - height();
    aide->move(x, std::max(ecran.top(), std::min(menu.top(), ecran.bottom() + 1 - hauteur)));
}

void frmTirage::retour()
{
    show();
    for (OptionButton* choix : choixDesTirages)
        choix->setChecked(false);
}

// "Introduction" and "Aide": the title and a database text, through their
// report, into the viewer, whose whole content they replace.
void frmTirage::montreTexte(OptionButton* choix, Rapport type, const QString& titre, const QString& cle)
{
    choix->setChecked(false);
    FichierRapport rapport = ouvreRapport(type);
    if (!aide) {
        aide = new frmAide;
        placeLaVisionneuse();
    }
    aide->texte->setText(QString());
    rapport.sautLigne();
    rapport.ecrireLigne(titre);
    rapport.sautLigne();
    // Without its database the program still says what it needs.
    if (const QString defaut = defautDeLaBase(QDir::currentPath()); defaut.isEmpty()) {
        texteFixe(rapport, cle);
    } else {
        // A folder removed under the program has no path any more.
        const QString dossier = QDir::currentPath().isEmpty() ? QStringLiteral("(supprimé)")
                                                              : QDir::toNativeSeparators(QDir::currentPath());
        rapport.ecrireLigne(
            QStringLiteral("Ce texte est dans la base de textes de l'Oracle, or %1 dans le dossier « %2 ».")
                .arg(defaut, dossier));
        rapport.sautLigne();
        rapport.ecrireLigne(ceQueDoitContenirLeJeu());
    }
    afficheRapport(rapport, aide->texte);
    aide->show();
    aide->raise();
    aide->activateWindow();
}
