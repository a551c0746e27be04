#include "ui/dessinLame.h"

#include "deck/fichierOrdinaire.h"
#include "deck/jeu.h"
#include "ui/cacheDesLames.h"
#include "ui/decodeCarte.h"
#include "ui/peintureBornee.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

std::atomic<std::chrono::milliseconds::rep> budget{1000};

// The drawings that ran past their budget this run, as their files stood
// then: each is drawn from its GIF from then on, not tried at every showing.
struct DessinsTropLongs {
    std::mutex verrou;
    std::set<IdentiteDeFichier> fichiers;
};
DessinsTropLongs& tropLongs()
{
    static DessinsTropLongs dessins;
    return dessins;
}
bool connuTropLong(const IdentiteDeFichier& dessin)
{
    std::lock_guard garde(tropLongs().verrou);
    return tropLongs().fichiers.contains(dessin);
}
void retiensTropLong(const IdentiteDeFichier& dessin)
{
    std::lock_guard garde(tropLongs().verrou);
    tropLongs().fichiers.insert(dessin);
}

// Drawings parsed once while their files stay as they are: a card drawn at
// a new size (another screen, the enlarged card) is not read, checked and
// parsed again. A renderer draws for one worker at a time.
struct DessinParse {
    explicit DessinParse(const QByteArray& octets) : rendu(octets) { }
    std::mutex verrou;
    QSvgRenderer rendu;
};
struct DessinsParses {
    std::mutex verrou;
    std::map<IdentiteDeFichier, std::shared_ptr<DessinParse>> dessins;
};
// A deck's drawings and those of the deck before it.
constexpr size_t plusDeDessinsParses = 2 * nombreDeLames;

DessinsParses& parses()
{
    static DessinsParses dessins;
    return dessins;
}
std::shared_ptr<DessinParse> dessinParse(const IdentiteDeFichier& dessin)
{
    std::lock_guard garde(parses().verrou);
    const auto trouve = parses().dessins.find(dessin);
    return trouve == parses().dessins.end() ? nullptr : trouve->second;
}
void retiensDessinParse(const IdentiteDeFichier& dessin, std::shared_ptr<DessinParse> parse)
{
    std::lock_guard garde(parses().verrou);
    if (parses().dessins.size() >= plusDeDessinsParses)
        parses().dessins.clear();
    parses().dessins.emplace(dessin, std::move(parse));
}

// The drawing's bytes from its file, opened as `etat` tells, or why there
// are none to use; the file is closed.
EtatDessin litDessin(int fichier, const struct stat& etat, QByteArray& octets)
{
    const bool tropLourd = etat.st_size > plusGrosDessin;
    if (!tropLourd) {
        octets.resize(etat.st_size);
        if (lisA(fichier, 0, octets.data(), octets.size()) != octets.size())
            octets.clear();
    }
    ::close(fichier);
    if (tropLourd)
        return EtatDessin::TropLourd;
    return octets.isEmpty() ? EtatDessin::MalForme : examineDessin(octets);
}

// The drawing's bytes, or why there are none to use.
EtatDessin lisDessin(const QString& chemin, QByteArray& octets)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(chemin), etat);
    return fichier < 0 ? EtatDessin::Illisible : litDessin(fichier, etat, octets);
}

// A card that covers its whole picture is painted as one without alpha:
// the screen then takes its pixels as they are, with no look at each of
// them on the window's thread.
void rendOpaque(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(ligne[x]) != 255)
                return;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage marqueeVectorielle(QImage image)
{
    image.setText(QStringLiteral("source"), QStringLiteral("svg"));
    return image;
}

// Reads each pixel as a 32-bit QRgb, so the image must be in a 32-bit format and hold at least one
// pixel; rendDessin ensures both.
bool toutPareil(const QImage& image)
{
    const QRgb premier = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (ligne[x] != premier)
                return false;
    }
    return true;
}

QImage rendAvec(QSvgRenderer& rendu, QSize pixels, EtatDessin* etat, const std::atomic<bool>* abandon)
{
    if (!rendu.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    PeintureBornee bornee(image, budgetDuDessin(), abandon);
    QPainter peintre(&bornee);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    rendu.render(&peintre);
    peintre.end();
    if (bornee.horsBudget() && etat)
        *etat = EtatDessin::TropCouteux;
    if (bornee.horsBudget() || bornee.abandonnee())
        return {};
    return toutPareil(image) ? QImage() : image;
}

// The card drawn from its drawing, or a null image with why in `etat`
// (TropCouteux for a drawing that ran past its budget, which is then left
// to its GIF for the rest of the run). A card drawn before at that size is
// read back rather than drawn.
QImage dessinDeLaLame(const QString& fichierDessin, QSize pixels, EtatDessin& etat, const std::atomic<bool>* abandon)
{
    struct stat fiche { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(fichierDessin), fiche);
    if (fichier < 0)
        return {};
    const IdentiteDeFichier identite = identiteDe(fiche);
    if (QImage deja = lameDejaDessinee(identite, pixels); !deja.isNull() || connuTropLong(identite)) {
        ::close(fichier);
        return deja.isNull() ? QImage() : marqueeVectorielle(std::move(deja));
    }
    std::shared_ptr<DessinParse> parse = dessinParse(identite);
    if (parse) {
        ::close(fichier);
    } else {
        QByteArray octets;
        if (litDessin(fichier, fiche, octets) != EtatDessin::Sain)
            return {};
        parse = std::make_shared<DessinParse>(octets);
        retiensDessinParse(identite, parse);
    }
    QImage image;
    {
        std::lock_guard garde(parse->verrou);
        image = rendAvec(parse->rendu, pixels, &etat, abandon);
    }
    if (etat == EtatDessin::TropCouteux)
        retiensTropLong(identite);
    if (image.isNull())
        return {};
    rendOpaque(image);
    retiensLameDessinee(identite, pixels, image);
    return marqueeVectorielle(std::move(image));
}

}  // namespace

std::chrono::milliseconds budgetDuDessin()
{
    return std::chrono::milliseconds(budget.load());
}

void fixeBudgetDuDessin(std::chrono::milliseconds nouveau)
{
    budget = nouveau.count();
}

QImage rendDessin(const QByteArray& octets, QSize pixels, EtatDessin* etat, const std::atomic<bool>* abandon)
{
    QSvgRenderer rendu(octets);
    return rendAvec(rendu, pixels, etat, abandon);
}

EtatDessin examineFichierDessin(const QString& chemin)
{
    QByteArray octets;
    return lisDessin(chemin, octets);
}

EtatDessin verifieDessin(const QString& chemin)
{
    QByteArray octets;
    EtatDessin etat = lisDessin(chemin, octets);
    if (etat != EtatDessin::Sain)
        return etat;
    // A third of a card is enough to see whether anything is drawn.
    return rendDessin(octets, tailleCarte / 3, &etat).isNull() && etat == EtatDessin::Sain ? EtatDessin::Vide : etat;
}

QImage decodeLame(const QString& chemin, QSize pixels, QSize pixelsDessin, const std::atomic<bool>* abandon)
{
    if (abandon && abandon->load())
        return {};
    EtatDessin etat = EtatDessin::Sain;
    if (!pixelsDessin.isEmpty()) {
        if (QImage image = dessinDeLaLame(dessinDeLame(chemin), pixelsDessin, etat, abandon); !image.isNull())
            return image;
        if (abandon && abandon->load())
            return {};
    }
    QImage gif = decodeCarte(chemin, pixels);
    if (etat == EtatDessin::TropCouteux)
        gif.setText(QStringLiteral("refus"), raisonDuRefus(etat));
    return gif;
}
