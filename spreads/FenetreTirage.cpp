#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "texts/rapport.h"
#include "ui/Picture.h"
#include "ui/Planche.h"
#include "ui/TextBox.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QScreen>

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
}

QRect FenetreTirage::zoneDuDessin() const
{
    return planche->zone();
}

void FenetreTirage::dispose(std::vector<QWidget*> devantDerriere)
{
    empile(std::move(devantDerriere));
    planche->ajuste();
}

Lecture FenetreTirage::lecture() const
{
    Lecture l;
    l.quand = seance.horloge();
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

Picture* FenetreTirage::controleDeLame(const char* nom, Twips dessin, int place)
{
    Picture* carte = image(this, nom, dessin);
    retiensLaPlace(place, carte);
    carte->setEtiree(true);
    carte->setBordure(true);
    carte->setCursor(Qt::PointingHandCursor);
    connect(carte, &Picture::clicked, this,
            [this, place, carte] { montreCarte(seance.jeu, positionALaPlace(place), carte); });
    return carte;
}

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
    return reponse;
}

void FenetreTirage::ecritRapport()
{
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
        tire();
    }
    affiche();
}

void FenetreTirage::tire()
{
    boutonFin->hide();
    boutonTirage->hide();
    boutonOK->show();
    donne();
    ecritRapport();
    couvre(false);
}

void FenetreTirage::ok()
{
    reponse->setText(QString());
    couvre(true);
    boutonFin->show();
    boutonTirage->setVisible(seance.automatique());
    boutonOK->hide();
}

void FenetreTirage::montreLame(Picture* image, int position)
{
    image->montreLame(seance.jeu, position);
}

void FenetreTirage::affiche()
{
    showMaximized();
}

void FenetreTirage::closeEvent(QCloseEvent* evenement)
{
    emit fermee();
    evenement->accept();
}
