#include "ui/dessinLame.h"

#include "deck/fichierOrdinaire.h"
#include "ui/decodeCarte.h"
#include "ui/peintureBornee.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <cerrno>
#include <mutex>
#include <unistd.h>

namespace {

std::atomic<std::chrono::milliseconds::rep> budget{1000};

// The drawings that ran past their budget this run, as their files stood
// then: each is drawn from its GIF from then on, not tried at every showing.
struct DessinsTropLongs {
    std::mutex verrou;
    QSet<QString> fichiers;
};
DessinsTropLongs& tropLongs()
{
    static DessinsTropLongs dessins;
    return dessins;
}
QString identite(const QString& chemin)
{
    const QFileInfo info(chemin);
    return QStringLiteral("%1 %2 %3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}
bool connuTropLong(const QString& chemin)
{
    std::lock_guard garde(tropLongs().verrou);
    return tropLongs().fichiers.contains(identite(chemin));
}
void retiensTropLong(const QString& chemin)
{
    std::lock_guard garde(tropLongs().verrou);
    tropLongs().fichiers.insert(identite(chemin));
}

// The drawing's bytes, or why there are none to use.
EtatDessin lisDessin(const QString& chemin, QByteArray& octets)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(chemin), etat);
    if (fichier < 0)
        return EtatDessin::Illisible;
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
    QByteArray octets;
    const QString fichierDessin = dessinDeLame(chemin);
    EtatDessin etat = EtatDessin::Sain;
    if (!pixelsDessin.isEmpty() && !connuTropLong(fichierDessin) &&
        lisDessin(fichierDessin, octets) == EtatDessin::Sain) {
        QImage image = rendDessin(octets, pixelsDessin, &etat, abandon);
        if (!image.isNull()) {
            image.setText(QStringLiteral("source"), QStringLiteral("svg"));
            return image;
        }
        if (abandon && abandon->load())
            return {};
        if (etat == EtatDessin::TropCouteux)
            retiensTropLong(fichierDessin);
    }
    QImage gif = decodeCarte(chemin, pixels);
    if (etat == EtatDessin::TropCouteux)
        gif.setText(QStringLiteral("refus"), raisonDuRefus(etat));
    return gif;
}
