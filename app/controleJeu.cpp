#include "app/controleJeu.h"

#include "app/dossierDuJeu.h"
#include "deck/dessinCarte.h"
#include "deck/fichierOrdinaire.h"
#include "deck/figures.h"
#include "deck/jeu.h"
#include "deck/verdicts.h"
#include "texts/bilanDeLaBase.h"
#include "texts/cles.h"
#include "texts/ligneTexte.h"
#include "ui/avertissement.h"
#include "ui/decodeCarte.h"
#include "ui/dessinLame.h"
#include "ui/fenetres.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <unistd.h>

namespace {

enum class Defaut { Aucun, Absente, Illisible, PasGif, Tronquee, Abimee, Demesuree };

// How a fault reads, for one picture and for several.
QString enFrancais(Defaut defaut, bool plusieurs)
{
    switch (defaut) {
    case Defaut::Absente: return plusieurs ? QStringLiteral("sont absentes") : QStringLiteral("est absente");
    case Defaut::Illisible: return plusieurs ? QStringLiteral("sont illisibles") : QStringLiteral("est illisible");
    case Defaut::PasGif:
        return plusieurs ? QStringLiteral("ne sont pas des images GIF") : QStringLiteral("n'est pas une image GIF");
    case Defaut::Tronquee: return plusieurs ? QStringLiteral("sont tronquées") : QStringLiteral("est tronquée");
    case Defaut::Abimee: return plusieurs ? QStringLiteral("sont endommagées") : QStringLiteral("est endommagée");
    case Defaut::Demesuree:
        return plusieurs ? QStringLiteral("sont anormalement lourdes à décoder")
                         : QStringLiteral("est anormalement lourde à décoder");
    case Defaut::Aucun: break;
    }
    return {};
}

// What a picture's bytes are, read from `fichier` of status `etat`.
Defaut defautDuContenu(int fichier, const struct stat& etat)
{
    // The whole file is read, as a card is: what its codes would cost to
    // decode is told here, not found out as a window hangs.
    const bool tropGros = etat.st_size > plusGrosseCarte;
    QByteArray octets(tropGros ? 6 : etat.st_size, Qt::Uninitialized);
    const bool lue = lisA(fichier, 0, octets.data(), octets.size()) == octets.size();
    if (!lue || (!octets.startsWith("GIF87a") && !octets.startsWith("GIF89a")))
        return Defaut::PasGif;
    if (tropGros)
        return Defaut::Demesuree;
    // Every GIF ends with its trailer byte; a file cut short does not.
    if (!octets.endsWith(0x3B))
        return Defaut::Tronquee;
    switch (examineCarte(octets)) {
    case EtatCarte::Abimee: return Defaut::Abimee;
    case EtatCarte::Demesuree: return Defaut::Demesuree;
    case EtatCarte::Saine: break;
    }
    return Defaut::Aucun;
}

Defaut defautDImage(const QString& chemin)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(chemin), etat);
    if (fichier < 0)
        return errno == ENOENT ? Defaut::Absente : Defaut::Illisible;
    // A picture seen before as it is now is not read again.
    const std::optional<int> connu = verdictConnu(SorteDeFichier::Image, etat);
    const bool valable = connu && *connu >= int(Defaut::Aucun) && *connu <= int(Defaut::Demesuree) &&
                         *connu != int(Defaut::Absente) && *connu != int(Defaut::Illisible);
    const Defaut defaut = valable ? Defaut(*connu) : defautDuContenu(fichier, etat);
    ::close(fichier);
    if (!valable)
        retiensVerdict(SorteDeFichier::Image, etat, int(defaut));
    return defaut;
}

// What a drawing is, remembered while its file stays the same; the file is
// looked at again after its examination, so that a verdict found in a file
// replaced meanwhile is not kept for the new one.
EtatDessin etatDuDessin(const QString& chemin)
{
    struct stat avant { };
    const QByteArray nom = QFile::encodeName(chemin);
    if (::stat(nom.constData(), &avant) != 0 || !S_ISREG(avant.st_mode))
        return examineFichierDessin(chemin);
    if (const std::optional<int> connu = verdictConnu(SorteDeFichier::Dessin, avant);
        connu && *connu >= int(EtatDessin::Sain) && *connu <= int(EtatDessin::Vide) &&
        *connu != int(EtatDessin::Illisible))
        return EtatDessin(*connu);
    const EtatDessin etat = examineFichierDessin(chemin);
    struct stat apres { };
    if (etat != EtatDessin::Illisible && ::stat(nom.constData(), &apres) == 0 && identiteDe(apres) == identiteDe(avant))
        retiensVerdict(SorteDeFichier::Dessin, avant, int(etat));
    return etat;
}

// The vector drawings the deck holds beside its GIFs that the program will
// not use, each named with why: those cards are drawn from their GIFs.
QStringList defautsDesDessins(const QDir& dossier)
{
    QStringList defauts;
    for (int carte = 1; carte <= nombreDeLames; ++carte) {
        const QString nom = dessinDeLame(imageDeLame(codeDeLame(carte)));
        const QFileInfo fichier(dossier.filePath(nom));
        if (!fichier.exists() && !fichier.isSymLink())
            continue;
        // Rendering 57 drawings would hold the menu back; a drawing that
        // renders no pixel is left to its GIF by the worker that draws it.
        const EtatDessin etat = etatDuDessin(fichier.filePath());
        if (etat != EtatDessin::Sain)
            defauts << dessinRefuse(nom, raisonDuRefus(etat));
    }
    return defauts;
}

}  // namespace

QString defautDeLaBase(const QString& dossier)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(QDir(dossier).filePath(fichierBaseVelmira)), etat);
    if (fichier < 0)
        return errno == ENOENT ? QStringLiteral("la base de textes « %1 » est absente").arg(fichierBaseVelmira)
                               : QStringLiteral("la base de textes « %1 » est illisible").arg(fichierBaseVelmira);
    ::close(fichier);
    if (etat.st_size < tailleLigne)
        return QStringLiteral("la base de textes « %1 » ne contient aucun enregistrement complet")
            .arg(fichierBaseVelmira);
    return {};
}

// A names list the program cannot use, or that leaves cards without a name,
// is told with the rest: those cards then go by their numbers, and the
// author would not know why.
QString defautDeLaListe(const QString& dossier)
{
    const ListeDesFigures liste = lisListeDesFigures(dossier);
    if (!liste.presente)
        return {};
    if (liste.defaut.isEmpty()) {
        const QString sansNom = lamesSansNom(liste.figures);
        return sansNom.isEmpty() ? QString()
                                 : QStringLiteral("la liste des noms «\u00a0%1\u00a0» est incomplète (%2)\u00a0; "
                                                  "une lame sans nom est appelée par son numéro")
                                       .arg(fichierDesFigures, sansNom);
    }
    return QStringLiteral("la liste des noms « %1 » ne peut pas servir (%2) ; les lames vont sans leurs noms")
        .arg(fichierDesFigures, liste.defaut);
}

QStringList defautsDuJeu(const QString& dossier)
{
    QStringList defauts;
    if (const QString base = defautDeLaBase(dossier); !base.isEmpty())
        defauts << base;
    if (const QString abimee = verdictDeLaBase(dossier); !abimee.isEmpty())
        defauts << abimee;
    if (const QString liste = defautDeLaListe(dossier); !liste.isEmpty())
        defauts << liste;
    const QDir d(dossier);
    // Runs of neighbouring pictures with the same fault make one line: an
    // empty folder is one line, not fifty-seven.
    int debut = 1;
    Defaut enCours = Defaut::Aucun;
    const auto ferme = [&](int derniere) {
        const QString premiere = imageDeLame(codeDeLame(debut));
        if (enCours == Defaut::Aucun)
            return;
        if (derniere == debut)
            defauts << QStringLiteral("l'image « %1 » %2").arg(premiere, enFrancais(enCours, false));
        else
            defauts << QStringLiteral("les images « %1 » à « %2 » %3")
                           .arg(premiere, imageDeLame(codeDeLame(derniere)), enFrancais(enCours, true));
    };
    for (int carte = 1; carte <= nombreDeLames; ++carte) {
        const Defaut defaut = defautDImage(d.filePath(imageDeLame(codeDeLame(carte))));
        if (defaut != enCours) {
            ferme(carte - 1);
            debut = carte;
            enCours = defaut;
        }
    }
    ferme(nombreDeLames);
    defauts += defautsDesDessins(d);
    enregistreVerdicts();
    return defauts;
}

QString ceQueDoitContenirLeJeu()
{
    return QStringLiteral(
        "Le dossier du jeu doit contenir la base de textes « velmira1.dir » et les 57 images des lames, "
        "« velmira01.gif » à « velmira57.gif » (images GIF). Pour prendre un autre dossier : "
        "le bouton « Dossier du jeu… » du menu, sous le logo ; il offre aussi « Utiliser le jeu de "
        "l'Oracle », le jeu qui vient avec le programme.");
}

bool choisitUnDossier(QWidget* parent)
{
    const QString dossier =
        QFileDialog::getExistingDirectory(parent, QStringLiteral("Choisir le dossier du jeu"), QDir::currentPath());
    if (dossier.isEmpty())
        return false;
    if (!changeDeJeu(dossier)) {
        QMessageBox::warning(
            parent, QStringLiteral("L'Oracle de la Velmira"),
            QStringLiteral("Le dossier « %1 » ne peut pas être ouvert ; le jeu reste celui du dossier "
                           "« %2 ».")
                .arg(QDir::toNativeSeparators(dossier), QDir::toNativeSeparators(QDir::currentPath())));
        return false;
    }
    verifieLeJeu(parent);
    return true;
}

void verifieLeJeu(QWidget* parent)
{
    const QStringList defauts = defautsDuJeu(QDir::currentPath());
    if (defauts.isEmpty())
        return;
    QMessageBox message(QMessageBox::Warning, QStringLiteral("L'Oracle de la Velmira"),
                        QStringLiteral("Le jeu du dossier « %1 » est incomplet :\n\n• %2.\n\n%3")
                            .arg(QDir::toNativeSeparators(QDir::currentPath()), defauts.join(QStringLiteral(" ;\n• ")),
                                 ceQueDoitContenirLeJeu()),
                        QMessageBox::NoButton, parent);
    message.setObjectName(QStringLiteral("controleJeu"));
    QPushButton* choisir = message.addButton(QStringLiteral("Choisir un dossier…"), QMessageBox::ActionRole);
    QPushButton* jeuFourni = nullptr;
    const QString fourni = dossierDuJeuFourni();
    if (!fourni.isEmpty() && QDir(fourni) != QDir::current())
        jeuFourni = message.addButton(QStringLiteral("Utiliser le jeu de l'Oracle"), QMessageBox::ActionRole);
    QPushButton* continuer = message.addButton(QStringLiteral("Continuer"), QMessageBox::AcceptRole);
    message.setDefaultButton(continuer);
    message.setEscapeButton(continuer);
    // Beside the menu, whose button it names.
    if (parent && parent->isVisible())
        tientACoteDe(&message, parent->window());
    message.exec();
    if (message.clickedButton() == choisir) {
        if (!choisitUnDossier(parent))
            verifieLeJeu(parent);
    } else if (jeuFourni && message.clickedButton() == jeuFourni) {
        changeDeJeu(fourni);
    } else {
        // Going on with this deck, the user knows what it lacks: the first
        // reading does not say it again, box upon box.
        const bool sansBase = !defautDeLaBase(QDir::currentPath()).isEmpty();
        if (sansBase)
            dejaAverti(QStringLiteral("base"));
        const bool abimee = !verdictDeLaBase(QDir::currentPath()).isEmpty();
        if (abimee)
            dejaAverti(QStringLiteral("base endommagée"));
        const bool sansListe = !defautDeLaListe(QDir::currentPath()).isEmpty();
        if (defauts.size() > (sansBase ? 1 : 0) + (abimee ? 1 : 0) + (sansListe ? 1 : 0))
            dejaAverti(QStringLiteral("image"));
    }
}
