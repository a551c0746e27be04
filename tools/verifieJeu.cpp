#include "tools/verifieJeu.h"

#include "deck/dessinCarte.h"
#include "deck/figures.h"
#include "deck/jeu.h"
#include "texts/cles.h"
#include "texts/clesLues.h"
#include "texts/ligneTexte.h"
#include "ui/dessinLame.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QSet>

namespace {

constexpr QSize tailleDesImages(201, 349);

// A byte of a record that no Windows-1252 text holds: the five code points
// the encoding leaves undefined, and control characters.
bool horsDuCodage(unsigned char octet)
{
    return octet < 0x20 || octet == 0x7F || octet == 0x81 || octet == 0x8D || octet == 0x8F || octet == 0x90 ||
           octet == 0x9D;
}

QString nomDeCarte(int carte, const QMap<int, QString>& noms)
{
    const QString code = codeDeLame(carte);
    return noms.contains(carte) ? QStringLiteral("lame %1 (%2)").arg(code, noms[carte])
                                : QStringLiteral("lame %1").arg(code);
}

QString chiffresDeCle(qint32 valeur)
{
    return valeur == 807 ? QStringLiteral("807") : QStringLiteral("%1").arg(valeur, 4, 10, QLatin1Char('0'));
}

void verifieBase(const QDir& dossier, const QMap<int, QString>& noms, BilanDuJeu& bilan)
{
    QFile fichier(dossier.filePath(fichierBaseVelmira));
    if (!fichier.open(QIODevice::ReadOnly)) {
        bilan.defauts << (fichier.exists() ? QStringLiteral("%1 : illisible").arg(fichierBaseVelmira)
                                           : QStringLiteral("%1 : absente").arg(fichierBaseVelmira));
        return;
    }
    const QByteArray base = fichier.readAll();
    if (const qint64 reste = base.size() % tailleLigne)
        bilan.defauts << QStringLiteral("%1 : le fichier finit par un enregistrement incomplet de %2 octets")
                             .arg(fichierBaseVelmira)
                             .arg(reste);

    QSet<qint32> presentes;
    qint32 precedente = 0;
    int rang = 0;
    for (qint64 r = 1; r * tailleLigne <= base.size(); ++r) {
        const ligneTexte ligne = lisLigneTexte(base.constData() + (r - 1) * tailleLigne);
        const QString ici =
            QStringLiteral("%1, enregistrement %2 (clé %3)").arg(fichierBaseVelmira).arg(r).arg(ligne.cle);
        rang = (r > 1 && ligne.cle == precedente) ? rang + 1 : 1;
        if (r > 1 && ligne.cle < precedente)
            bilan.defauts << QStringLiteral("%1 : la clé vient après la clé %2 ; les clés doivent croître")
                                 .arg(ici)
                                 .arg(precedente);
        if (ligne.numLigne != float(rang))
            bilan.defauts
                << QStringLiteral("%1 : numéro de ligne %2 au lieu de %3").arg(ici).arg(ligne.numLigne).arg(rang);
        for (char octet : ligne.texte)
            if (horsDuCodage(static_cast<unsigned char>(octet))) {
                bilan.defauts << QStringLiteral("%1 : l'octet 0x%2 n'est pas un caractère du codage Windows-1252")
                                     .arg(ici)
                                     .arg(static_cast<unsigned char>(octet), 2, 16, QLatin1Char('0'));
                break;
            }
        presentes.insert(ligne.cle);
        precedente = ligne.cle;
    }

    QSet<qint32> lues;
    for (const CleLue& cle : clesLues()) {
        lues.insert(cle.valeur);
        if (presentes.contains(cle.valeur))
            ++bilan.clesLuesPresentes;
        else if (cle.carte)
            bilan.defauts
                << QStringLiteral("clé %1 absente : %2, %3").arg(cle.valeur).arg(nomDeCarte(cle.carte, noms), cle.ou);
        else
            bilan.defauts << QStringLiteral("clé %1 absente : %2").arg(chiffresDeCle(cle.valeur), cle.ou);
    }
    QList<qint32> enTrop(presentes.cbegin(), presentes.cend());
    std::sort(enTrop.begin(), enTrop.end());
    for (qint32 cle : enTrop)
        if (!lues.contains(cle))
            bilan.defauts << QStringLiteral("clé %1 présente, mais le programme ne la lit jamais").arg(cle);
}

void verifieImages(const QDir& dossier, const QMap<int, QString>& noms, BilanDuJeu& bilan)
{
    for (int carte = 1; carte <= nombreDeLames; ++carte) {
        const QString nom = imageDeLame(codeDeLame(carte));
        const QString chemin = dossier.filePath(nom);
        const QString qui = QStringLiteral("image « %1 », %2").arg(nom, nomDeCarte(carte, noms));
        if (!QFile::exists(chemin)) {
            bilan.defauts << qui + QStringLiteral(" : absente");
            continue;
        }
        QImageReader lecteur(chemin);
        lecteur.setDecideFormatFromContent(true);
        if (lecteur.format() != "gif") {
            bilan.defauts << qui + QStringLiteral(" : ce n'est pas une image GIF");
            continue;
        }
        const QSize taille = lecteur.size();
        if (taille.isValid() && taille != tailleDesImages) {
            bilan.defauts << qui + QStringLiteral(" : %1 × %2 pixels au lieu de 201 × 349")
                                       .arg(taille.width())
                                       .arg(taille.height());
            continue;
        }
        if (!taille.isValid() || lecteur.read().isNull()) {
            bilan.defauts << qui + QStringLiteral(" : illisible, l'image est endommagée ou tronquée");
            continue;
        }
        ++bilan.imagesBonnes;
    }
}

// A card's vector drawing is optional; one that is there and refused leaves
// the card to its GIF, which the author should know.
void verifieDessins(const QDir& dossier, const QMap<int, QString>& noms, BilanDuJeu& bilan)
{
    for (int carte = 1; carte <= nombreDeLames; ++carte) {
        const QString nom = dessinDeLame(imageDeLame(codeDeLame(carte)));
        const QFileInfo fichier(dossier.filePath(nom));
        if (!fichier.exists() && !fichier.isSymLink())
            continue;
        const EtatDessin etat = verifieDessin(fichier.filePath());
        if (etat == EtatDessin::Sain)
            ++bilan.dessinsBons;
        else
            bilan.defauts << QStringLiteral("dessin «\u00a0%1\u00a0», %2\u00a0: refusé (%3), l'image GIF est utilisée")
                                 .arg(nom, nomDeCarte(carte, noms), raisonDuRefus(etat));
    }
}

}  // namespace

BilanDuJeu verifieJeu(const QString& chemin)
{
    BilanDuJeu bilan;
    const QDir dossier(chemin);
    if (!QFileInfo(chemin).isDir()) {
        bilan.defauts << QStringLiteral("« %1 » n'est pas un dossier").arg(chemin);
        return bilan;
    }
    // The names list is optional; where there is one, it names the cards in
    // the messages below, and it must be whole.
    QMap<int, QString> noms;
    QFile liste(dossier.filePath(fichierDesFigures));
    if (liste.exists()) {
        QList<Figure> figures;
        QString erreur;
        if (!liste.open(QIODevice::ReadOnly))
            bilan.defauts << QStringLiteral("%1 : illisible").arg(fichierDesFigures);
        else if (!lisFigures(liste.readAll(), figures, &erreur))
            bilan.defauts << QStringLiteral("%1, %2").arg(fichierDesFigures, erreur);
        for (const Figure& figure : figures)
            noms[figure.numero] = figure.nom;
        for (int carte = 1; carte <= nombreDeLames && bilan.defauts.isEmpty(); ++carte)
            if (!noms.contains(carte))
                bilan.defauts
                    << QStringLiteral("%1 : la lame %2 n'a pas de nom").arg(fichierDesFigures, codeDeLame(carte));
        bilan.figuresNommees = int(noms.size());
    }
    verifieBase(dossier, noms, bilan);
    verifieImages(dossier, noms, bilan);
    verifieDessins(dossier, noms, bilan);
    return bilan;
}
