#include "tools/verifieJeu.h"

#include "deck/dessinCarte.h"
#include "deck/fichierOrdinaire.h"
#include "deck/figures.h"
#include "deck/jeu.h"
#include "texts/cles.h"
#include "texts/clesLues.h"
#include "texts/ligneTexte.h"
#include "ui/decodeCarte.h"
#include "ui/dessinLame.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QSet>

namespace {

constexpr QSize tailleDesImages(201, 349);
// A database of the oracle's texts holds a few thousand records: 16 MB is a
// hundred times more, and the most the checker reads.
constexpr qint64 plusGrandeBase = 16 * 1024 * 1024;
// Past this many faulty records, one line tells how many more there are: a
// file of zeros would otherwise print a line for each of its records.
constexpr int plusDeDefautsDEnregistrement = 50;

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

// Each record's faults, the first few told one a line; the keys it holds.
QSet<qint32> verifieEnregistrements(const QByteArray& base, BilanDuJeu& bilan)
{
    QSet<qint32> presentes;
    qint32 precedente = 0;
    int rang = 0;
    qint64 fautifs = 0;
    for (qint64 r = 1; r * tailleLigne <= base.size(); ++r) {
        const ligneTexte ligne = lisLigneTexte(base.constData() + (r - 1) * tailleLigne);
        const QString ici =
            QStringLiteral("%1, enregistrement %2 (clé %3)").arg(fichierBaseVelmira).arg(r).arg(ligne.cle);
        rang = (r > 1 && ligne.cle == precedente) ? rang + 1 : 1;
        QStringList fautes;
        if (r > 1 && ligne.cle < precedente)
            fautes << QStringLiteral("%1 : la clé vient après la clé %2 ; les clés doivent croître")
                          .arg(ici)
                          .arg(precedente);
        if (ligne.numLigne != float(rang))
            fautes << QStringLiteral("%1 : numéro de ligne %2 au lieu de %3").arg(ici).arg(ligne.numLigne).arg(rang);
        if (const auto octet = std::find_if(ligne.texte.cbegin(), ligne.texte.cend(),
                                            [](char c) { return horsDuCodage(static_cast<unsigned char>(c)); });
            octet != ligne.texte.cend())
            fautes << QStringLiteral("%1 : l'octet 0x%2 n'est pas un caractère du codage Windows-1252")
                          .arg(ici)
                          .arg(static_cast<unsigned char>(*octet), 2, 16, QLatin1Char('0'));
        if (!fautes.isEmpty() && ++fautifs <= plusDeDefautsDEnregistrement)
            bilan.defauts << fautes;
        presentes.insert(ligne.cle);
        precedente = ligne.cle;
    }
    if (fautifs > plusDeDefautsDEnregistrement)
        bilan.defauts << QStringLiteral("%1 : %2 autres enregistrements fautifs")
                             .arg(fichierBaseVelmira)
                             .arg(fautifs - plusDeDefautsDEnregistrement);
    return presentes;
}

void verifieBase(const QDir& dossier, const QMap<int, QString>& noms, BilanDuJeu& bilan)
{
    // Read as the program reads it: a regular file only, never blocking, and
    // no further than a database can run.
    const ContenuDeFichier contenu =
        lisFichierBorne(QFile::encodeName(dossier.filePath(fichierBaseVelmira)), plusGrandeBase);
    if (contenu.etat != EtatDeFichier::Lu) {
        bilan.defauts << QStringLiteral("%1 : %2").arg(fichierBaseVelmira,
                                                       raisonEnFrancais(contenu.etat, plusGrandeBase));
        return;
    }
    if (const qint64 reste = contenu.octets.size() % tailleLigne)
        bilan.defauts << QStringLiteral("%1 : le fichier finit par un enregistrement incomplet de %2 octets")
                             .arg(fichierBaseVelmira)
                             .arg(reste);
    const QSet<qint32> presentes = verifieEnregistrements(contenu.octets, bilan);
    QSet<qint32> lues;
    for (const CleLue& cle : clesLues()) {
        lues.insert(cle.valeur);
        if (presentes.contains(cle.valeur))
            ++bilan.clesLuesPresentes;
        else if (cle.carte)
            bilan.defauts
                << QStringLiteral("clé %1 absente : %2, %3").arg(cle.valeur).arg(nomDeCarte(cle.carte, noms), cle.ou);
        else
            bilan.defauts << QStringLiteral("clé %1 absente : %2").arg(chiffresDeCle(cle.valeur), cle.ou);
    }
    QList<qint32> enTrop(presentes.cbegin(), presentes.cend());
    std::sort(enTrop.begin(), enTrop.end());
    for (qint32 cle : enTrop)
        if (!lues.contains(cle))
            bilan.defauts << QStringLiteral("clé %1 présente, mais le programme ne la lit jamais").arg(cle);
}

// What is wrong with one card picture, as the program would find it: read
// only as a regular file and within a card's bound, its codes weighed before
// any decoding, then its size. Empty for a sound card.
QString defautDImage(const QString& chemin)
{
    const ContenuDeFichier contenu = lisFichierBorne(QFile::encodeName(chemin), plusGrosseCarte);
    if (contenu.etat != EtatDeFichier::Lu)
        return raisonEnFrancais(contenu.etat, plusGrosseCarte);
    if (!contenu.octets.startsWith("GIF87a") && !contenu.octets.startsWith("GIF89a"))
        return QStringLiteral("ce n'est pas une image GIF");
    switch (examineCarte(contenu.octets)) {
    case EtatCarte::Abimee: return QStringLiteral("illisible, l'image est endommagée ou tronquée");
    case EtatCarte::Demesuree: return QStringLiteral("anormalement lourde à décoder");
    case EtatCarte::Saine: break;
    }
    QBuffer tampon(const_cast<QByteArray*>(&contenu.octets));
    QImageReader lecteur(&tampon, "gif");
    const QSize taille = lecteur.size();
    if (taille.isValid() && taille != tailleDesImages)
        return QStringLiteral("%1 × %2 pixels au lieu de 201 × 349").arg(taille.width()).arg(taille.height());
    if (!taille.isValid() || lecteur.read().isNull())
        return QStringLiteral("illisible, l'image est endommagée ou tronquée");
    return {};
}

void verifieImages(const QDir& dossier, const QMap<int, QString>& noms, BilanDuJeu& bilan)
{
    for (int carte = 1; carte <= nombreDeLames; ++carte) {
        const QString nom = imageDeLame(codeDeLame(carte));
        if (const QString defaut = defautDImage(dossier.filePath(nom)); !defaut.isEmpty())
            bilan.defauts << QStringLiteral("image « %1 », %2 : %3").arg(nom, nomDeCarte(carte, noms), defaut);
        else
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

// The names list, read as the program reads it; where there is one, it
// names the cards in the other messages, and it must name every card.
QMap<int, QString> verifieFigures(const QDir& dossier, BilanDuJeu& bilan)
{
    QMap<int, QString> noms;
    const ListeDesFigures liste = lisListeDesFigures(dossier.path());
    if (!liste.presente)
        return noms;
    if (!liste.defaut.isEmpty())
        bilan.defauts << QStringLiteral("%1%2 %3").arg(fichierDesFigures,
                                                       liste.etat == EtatDeFichier::Lu ? "," : " :", liste.defaut);
    for (const Figure& figure : liste.figures)
        noms[figure.numero] = figure.nom;
    if (const QString sansNom = lamesSansNom(liste.figures); liste.defaut.isEmpty() && !sansNom.isEmpty())
        bilan.defauts << QStringLiteral("%1 : %2").arg(fichierDesFigures, sansNom);
    bilan.figuresNommees = int(noms.size());
    return noms;
}

}  // namespace

BilanDuJeu verifieJeu(const QString& chemin)
{
    BilanDuJeu bilan;
    const QDir dossier(chemin);
    if (!QFileInfo(chemin).isDir()) {
        bilan.defauts << QStringLiteral("« %1 » n'est pas un dossier").arg(chemin);
        return bilan;
    }
    const QMap<int, QString> noms = verifieFigures(dossier, bilan);
    verifieBase(dossier, noms, bilan);
    verifieImages(dossier, noms, bilan);
    verifieDessins(dossier, noms, bilan);
    return bilan;
}
