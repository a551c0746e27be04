#include "spreads/FenetreTirage.h"

#include "deck/frmCarte.h"
#include "deck/jeu.h"
#include "deck/tirage.h"
#include "texts/baseTextes.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "ui/Picture.h"
#include "ui/Planche.h"
#include "ui/TextBox.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QCloseEvent>
#include <QScreen>

FenetreTirage::FenetreTirage(const char* nom, const QString& legende, const QColor& couleurFond, QSize dessin)
    : QWidget(nullptr, Qt::FramelessWindowHint), planche(new Planche(this, dessin))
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

void FenetreTirage::dispose(std::initializer_list<QWidget*> devantDerriere)
{
    empile(devantDerriere);
    planche->ajuste();
}

Picture* FenetreTirage::imageDeLame(const char* nom, Twips place, const QString& lieu, std::function<int()> position)
{
    Picture* carte = image(this, nom, place);
    carte->setLieu(lieu);
    carte->setEtiree(true);
    carte->setBordure(true);
    carte->setCursor(Qt::PointingHandCursor);
    connect(carte, &Picture::clicked, this, [position] { montreCarte(position()); });
    return carte;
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

TextBox* FenetreTirage::boiteRapport(const char* nom, Twips place, const QString& nomRapport,
                                     const Apparence& apparence)
{
    TextBox* boite = boiteTexte(this, nom, place, apparence);
    boite->offreEnregistrement();
    enregistreBoite(nomRapport, boite);
    return boite;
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

void texteDeLame(int prefixe, int position, int suffixe)
{
    if (estPosition(position))
        texteDeCarte(prefixe, jeuCode[position], suffixe);
}
