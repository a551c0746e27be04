#include "deck/dessinCarte.h"

#include <QXmlStreamReader>

namespace {

// Elements that draw from, or run, something outside the file.
bool elementExterieur(QStringView nom)
{
    return nom == u"image" || nom == u"foreignObject" || nom == u"script" || nom == u"audio" || nom == u"video" ||
           nom == u"animation" || nom == u"handler" || nom == u"listener";
}

// A reference inside the file is "#id" or "url(#id)"; anything else names
// a file, a server or data elsewhere.
bool valeurExterieure(QStringView nom, QStringView valeur)
{
    const QStringView v = valeur.trimmed();
    if (nom == u"href")
        return !v.startsWith(u'#');
    for (qsizetype i = v.indexOf(u"url("); i >= 0; i = v.indexOf(u"url(", i + 4))
        if (!v.sliced(i + 4).trimmed().startsWith(u'#'))
            return true;
    return false;
}

// The elements that put anything on the card.
bool elementVisible(QStringView nom)
{
    for (const char16_t* forme :
         {u"rect", u"circle", u"ellipse", u"line", u"polyline", u"polygon", u"path", u"text", u"use"})
        if (nom == forme)
            return true;
    return false;
}

EtatDessin examineElement(const QXmlStreamReader& lecteur, bool racine)
{
    if (racine && lecteur.name() != u"svg")
        return EtatDessin::MalForme;
    if (elementExterieur(lecteur.name()))
        return EtatDessin::Exterieur;
    for (const QXmlStreamAttribute& attribut : lecteur.attributes())
        if (valeurExterieure(attribut.name(), attribut.value()))
            return EtatDessin::Exterieur;
    return EtatDessin::Sain;
}

}  // namespace

EtatDessin examineDessin(QByteArrayView octets)
{
    if (octets.size() > plusGrosDessin)
        return EtatDessin::TropLourd;
    QXmlStreamReader lecteur(octets.toByteArray());
    int elements = 0;
    bool visible = false;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        // A DOCTYPE may declare entities that stand for other files, or
        // that expand a few bytes into megabytes.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        // A style sheet may be fetched by an instruction or imported.
        case QXmlStreamReader::ProcessingInstruction: return EtatDessin::Exterieur;
        case QXmlStreamReader::Characters:
            if (lecteur.text().contains(u"@import") || valeurExterieure(u"", lecteur.text()))
                return EtatDessin::Exterieur;
            break;
        case QXmlStreamReader::StartElement:
            if (++elements > plusDElements)
                return EtatDessin::TropGarni;
            if (const EtatDessin etat = examineElement(lecteur, elements == 1); etat != EtatDessin::Sain)
                return etat;
            visible = visible || elementVisible(lecteur.name());
            break;
        default: break;
        }
    }
    if (lecteur.hasError() || elements == 0)
        return EtatDessin::MalForme;
    return visible ? EtatDessin::Sain : EtatDessin::Vide;
}

QString dessinDeLame(const QString& image)
{
    const qsizetype point = image.lastIndexOf(u'.');
    return (point < 0 ? image : image.first(point)) + QStringLiteral(".svg");
}

QString raisonDuRefus(EtatDessin etat)
{
    switch (etat) {
    case EtatDessin::Illisible: return QStringLiteral("illisible");
    case EtatDessin::TropLourd: return QStringLiteral("plus de %1 Ko").arg(plusGrosDessin / 1024);
    case EtatDessin::MalForme: return QStringLiteral("ce n'est pas un dessin SVG bien formé");
    case EtatDessin::Exterieur: return QStringLiteral("référence extérieure");
    case EtatDessin::TropGarni: return QStringLiteral("plus de %1 éléments").arg(plusDElements);
    case EtatDessin::Vide: return QStringLiteral("il ne dessine rien");
    case EtatDessin::Sain: break;
    }
    return {};
}
