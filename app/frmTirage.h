#pragma once
// The main menu: the hub of the program, loaded at start-up and kept for the
// whole run.

#include "spreads/tirages.h"
#include "texts/rapport.h"
#include "ui/Twips.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class OptionButton;
class Picture;
class QAction;
class Groupe;
class QPushButton;
class frmAide;
struct Seance;

class frmTirage : public QWidget {
    Q_OBJECT
public:
    // One choice for each row of `table`, in its order.
    explicit frmTirage(TableDesTirages table = tirages());

    // Hides the menu and opens a freshly loaded draw-mode dialog.
    void attente();
    // Where a spread, the browser or the dialog hands back: the menu shows
    // again with none of its spread choices selected.
    void retour();
    // Tells, in the menu's tooltip, which deck folder is in use.
    void montreLeDossier();

    // The reading in progress, which the menu keeps for the whole run and
    // hands to each window it opens.
    Seance& seance() const { return *enCours; }

    QList<OptionButton*> choixDesTirages;  // "Option1".. in the table's order
    OptionButton* choixLames;              // Option4
    OptionButton* choixIntroduction;       // Option5
    OptionButton* choixAide;               // Option6
    QPushButton* boutonFin;                // Command1
    QPushButton* boutonJournal;            // Journal, "Journal des lectures…"
    QPushButton* boutonDossier;            // Dossier, "Dossier du jeu…", its menu the two ways to a deck

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    void construit(TableDesTirages table);
    void relie();
    void offreLeDossierEtLeJournal();
    void entree();
    QAction* tailleDuTexteAChoisir();
    Twips placeSousLeLogo(int gauche) const;
    QPushButton* boutonDeCommande(QAction* commande, const char* nom, const QString& texte, int gauche);
    void choisitTirage(const Presentation& presentation);
    void placeLaVisionneuse();
    void montreTexte(OptionButton* choix, Rapport rapport, const QString& titre, const QString& cle);

    std::shared_ptr<Seance> enCours;
    const Presentation* choisi = nullptr;  // the spread chosen last
    Groupe* cadreDesTirages;               // Frame1
    Groupe* cadreDesTextes;                // Frame2
    Picture* logo;                         // Image1
    QPointer<frmAide> aide;
    QAction* jeuDeLOracle;        // "Utiliser le jeu de l'Oracle"
    std::optional<QPoint> place;  // where the menu stood when it was hidden
};
