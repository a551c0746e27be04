#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "texts/rapport.h"
#include "ui/Picture.h"
#include "ui/Planche.h"
#include "ui/TextBox.h"
#include "ui/ecoute.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

FenetreTirage::FenetreTirage(const Tirage& etale, std::shared_ptr<Seance> partagee, const char* nom,
                             const QString& legende, const QColor& couleurFond, QSize dessin)
    : QWidget(nullptr, Qt::FramelessWindowHint), tirage(etale), seance(*partagee), partage(std::move(partagee)),
      planche(new Planche(this, dessin))
{
    sansEntreeDeTache(this);
    setObjectName(QLatin1String(nom));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(legende);
    fond(this, couleurFond);
    // The size it will have maximised, known before it is shown.
    resize(screen()->availableGeometry().size());
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &FenetreTirage::echap);
}

// Escape leaves the board as "Fin" does, where "Fin" is offered; a reading
// on show is never thrown away by it.
void FenetreTirage::echap()
{
    if (boutonFin && boutonFin->isVisible() && boutonFin->isEnabled() && (!reponse || reponse->text().isEmpty()))
        boutonFin->click();
}

QSize FenetreTirage::tailleDuDessin() const
{
    // Fifteen twips to the pixel: a design 9600 twips wide gives 640.
    return planche->tailleDuDessin() / 15;
}

QRect FenetreTirage::zoneDuDessin() const
{
    return planche->zone();
}

void FenetreTirage::dispose(std::vector<QWidget*> devantDerriere)
{
    if (boutonsDesCommandes[0])
        devantDerriere.insert(devantDerriere.begin(), boutonsDesCommandes.begin(), boutonsDesCommandes.end());
    if (boutonEcouter)
        devantDerriere.insert(devantDerriere.begin(), boutonEcouter);
    empile(std::move(devantDerriere));
    planche->ajuste();
}

Lecture FenetreTirage::lecture() const
{
    Lecture l;
    l.quand = quandTire.isValid() ? quandTire : seance.horloge();
    l.question = question;
    l.notes = notes;
    l.typeTirage = tirage.numero;
    l.modeTirage = short(seance.modeTirage);
    l.dossier = QDir::currentPath();
    l.rapport = reponse ? reponse->text() : QString();
    for (const auto& [place, image] : images) {
        const int position = positionALaPlace(place);
        if (estPosition(position))
            l.lames.append({place, seance.jeu.jeuOrdre[position], image->property(proprieteTwips).toRect()});
    }
    return l;
}

void FenetreTirage::retiensLesMots(const QString& laQuestion, const QString& lesNotes)
{
    question = laQuestion;
    notes = lesNotes;
}

void FenetreTirage::montreLaLectureRouverte(const Lecture& rouverte)
{
    retiensLesMots(rouverte.question, rouverte.notes);
    QStringList lignes{QStringLiteral("Lecture du journal, tirée le %1").arg(dateDeLecture(rouverte.quand))};
    if (!question.isEmpty())
        lignes << QStringLiteral("Question\u00a0: %1").arg(question);
    if (!notes.isEmpty())
        lignes << QStringLiteral("Notes\u00a0: %1").arg(notes);
    reponse->montreEnTete(lignes.join(u'\n'));
    // Its words are the journal's: "OK" leaves the board, the journal
    // comes back where it was, rather than an empty board to leave again;
    // it does so even on a board whose own reading typed in ends otherwise.
    disconnect(boutonOK, &QPushButton::clicked, nullptr, nullptr);
    boutonOK->setEnabled(true);
    connect(boutonOK, &QPushButton::clicked, this, &QWidget::close);
    activateWindow();
    boutonOK->setFocus();
}

Picture* FenetreTirage::controleDeLame(const char* nom, Twips dessin, int place)
{
    Picture* carte = image(this, nom, dessin);
    retiensLaPlace(place, carte);
    carte->setEtiree(true);
    carte->setBordure(true);
    carte->setCursor(Qt::PointingHandCursor);
    // The position is looked up at the click, not captured, so the same connection serves after a
    // new deal.
    connect(carte, &Picture::clicked, this,
            [this, place, carte] { montreCarte(seance.jeu, positionALaPlace(place), carte); });
    return carte;
}

// Records the control that stands for a place; lecture() goes through this map, so an image not
// registered here is missing from the reading kept.
void FenetreTirage::retiensLaPlace(int place, Picture* image)
{
    image->setLieu(nomDeLaPlace(tirage, place));
    images[place] = image;
}

Picture* FenetreTirage::logo(const char* nom, Twips place, bool bordure)
{
    Picture* dessin = image(this, nom, place);
    dessin->setEtiree(true);
    dessin->setBordure(bordure);
    dessin->setDessin(QStringLiteral(":/art/logo.svg"));
    dessin->setAccessibleName(QStringLiteral("Logo de l'Oracle de la Velmira"));
    return dessin;
}

TextBox* FenetreTirage::boiteRapport(const char* nom, Twips place, const Apparence& apparence)
{
    reponse = boiteTexte(this, nom, place, apparence);
    auto* menu = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), reponse, nullptr, nullptr, Qt::WidgetShortcut);
    connect(menu, &QShortcut::activated, reponse, [boite = reponse] {
        // At the text cursor when it shows, as the Menu key opens it.
        const QRect vue = boite->viewport()->rect();
        // A text cursor scrolled out of sight would open the menu outside the box, so the middle
        // of the visible text is used instead.
        const QPoint ici = vue.contains(boite->cursorRect().center()) ? boite->cursorRect().center() : vue.center();
        QContextMenuEvent evenement(QContextMenuEvent::Keyboard, ici, boite->viewport()->mapToGlobal(ici));
        QCoreApplication::sendEvent(boite, &evenement);
    });
    connect(reponse, &QPlainTextEdit::textChanged, this, &FenetreTirage::montreLesCommandes);
    return reponse;
}

void FenetreTirage::placeLesCommandes(Twips premier)
{
    constexpr int rangee = 360;  // as the boards' own buttons follow one another
    const std::array<std::pair<const char*, QString>, 4> legendes = {{
        {"Garder", QStringLiteral("Garder…")},
        {"Enregistrer", QStringLiteral("Enregistrer…")},
        {"Imprimer", QStringLiteral("Imprimer…")},
        {"Journal", QStringLiteral("Journal")},
    }};
    const auto enRangee = [premier](int n) {
        Twips place = premier;
        place.haut = premier.haut + rangee * n;
        return place;
    };
    for (std::size_t n = 0; n < 3; ++n)
        boutonsDesCommandes[n] = bouton(this, legendes[n].first, legendes[n].second, enRangee(int(n)));
    boutonEcouter = bouton(this, "Ecouter", QStringLiteral("Écouter"), enRangee(3));
    offreLEcoute(boutonEcouter, [this] { return reponse->toPlainText(); });
    // The journal stands apart: it is no command on the reading.
    Twips journal = enRangee(4);
    journal.haut += rangee / 3;
    boutonsDesCommandes[3] = bouton(this, legendes[3].first, legendes[3].second, journal);
    for (QPushButton* b : boutonsDesCommandes)
        b->hide();
    boutonEcouter->hide();
}

void FenetreTirage::offreCommandes(const CommandesDeLecture& offertes)
{
    commandes = offertes;
    const std::array actions = {commandes.garder, commandes.enregistrer, commandes.imprimer, commandes.journal};
    QWidget* precedent = reponse;
    for (std::size_t n = 0; n < actions.size(); ++n) {
        QPushButton* b = boutonsDesCommandes[n];
        QAction* action = actions[n];
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        // Its caption says the command short, its tooltip whole, as it
        // stands ("Gardée ✓", "Gardée dans le journal ✓").
        const auto ditLaCommande = [b, action] {
            b->setText(action->iconText());
            b->setToolTip(action->text());
        };
        connect(action, &QAction::changed, b, ditLaCommande);
        ditLaCommande();
        if (n == 3) {  // « Écouter » before the journal, as they stand
            setTabOrder(precedent, boutonEcouter);
            precedent = boutonEcouter;
        }
        setTabOrder(precedent, b);
        precedent = b;
    }
    boutonsDesCommandes[3]->show();
    montreLesCommandes();
}

// The commands on the reading are offered while there is one on the board,
// and the user's words on it kept as long.
void FenetreTirage::montreLesCommandes()
{
    const bool lecture = !reponse->text().isEmpty();
    // The user's words went with the reading they were said of.
    if (!lecture)
        retiensLesMots(QString(), QString());
    if (!commandes.garder)
        return;
    for (QAction* action : {commandes.garder, commandes.enregistrer, commandes.imprimer})
        action->setEnabled(lecture);
    for (std::size_t n = 0; n < 3; ++n)
        boutonsDesCommandes[n]->setVisible(lecture);
    boutonEcouter->setVisible(lecture);
}

void FenetreTirage::ecritRapport()
{
    // The reading is dated by its draw, however long after it is saved or kept.
    quandTire = seance.horloge();
    // A reading reopened from the journal shows the report it was kept
    // with, not one written again from the texts of the deck in use now.
    if (const std::optional<QString>& garde = seance.propre<RapportGarde>().texte) {
        reponse->ajouteTexte(*garde);
        return;
    }
    Places places{};
    for (int place = 1; place <= nombreDeCases; ++place)
        places[place] = positionALaPlace(place);
    FichierRapport rapport = ouvreRapport(tirage.rapport);
    tirage.ecritReponse(rapport, seance.jeu, places);
    afficheRapport(rapport, reponse);
}

void FenetreTirage::relieLesBoutons()
{
    connect(boutonFin, &QPushButton::clicked, this, &QWidget::close);
    // Without a draw button, boutonOK is left unconnected too. commenceLePlateau() uses both
    // without a test, so it needs them set.
    if (!boutonTirage)
        return;
    connect(boutonTirage, &QPushButton::clicked, this, &FenetreTirage::tire);
    connect(boutonOK, &QPushButton::clicked, this, &FenetreTirage::ok);
}

void FenetreTirage::commenceLePlateau()
{
    seance.prepareJeu();
    boutonFin->show();
    boutonOK->hide();
    if (seance.automatique()) {
        couvre(true);
        boutonTirage->show();
    } else {
        couvre(false);
        boutonTirage->hide();
        // With no draw to wait for, the deal is made before the window is shown. tire() also swaps
        // the way out, shown above, for the OK button.
        tire();
    }
    affiche();
}

void FenetreTirage::tire()
{
    boutonFin->hide();
    boutonTirage->hide();
    boutonOK->show();
    // The deal comes first because ecritRapport() reads the position at each place; the cards are
    // uncovered once the report is written.
    donne();
    ecritRapport();
    couvre(false);
}

void FenetreTirage::ok()
{
    // Emptying the report also hides the commands on the reading, through textChanged.
    reponse->setText(QString());
    couvre(true);
    boutonFin->show();
    boutonTirage->setVisible(seance.automatique());
    // The keyboard goes on to the next step: a new deal, or the way out.
    (seance.automatique() ? boutonTirage : boutonFin)->setFocus();
    // Hidden after the focus has moved: hiding a focused button makes Qt pass the focus to the
    // next widget in the tab order.
    boutonOK->hide();
}

void FenetreTirage::montreLame(Picture* image, int position)
{
    image->montreLame(seance.jeu, position);
}

void FenetreTirage::affiche()
{
    showMaximized();
    // Kept out of the switcher, the board is not given the keyboard by the
    // window manager as it maps: it asks for it, as the enlarged card does.
    raise();
    activateWindow();
}

void FenetreTirage::closeEvent(QCloseEvent* evenement)
{
    // Emitted while the window still exists; its deletion follows the accepted close.
    emit fermee();
    evenement->accept();
}
