#include "deck/dessinCarte.h"

#include "deck/coutDessin.h"

#include <QXmlStreamReader>

namespace {

// Elements that draw from, or run, something outside the file.
bool elementExterieur(QStringView nom)
{
    return nom == u"image" || nom == u"foreignObject" || nom == u"script" || nom == u"audio" || nom == u"video" ||
           nom == u"animation" || nom == u"handler" || nom == u"listener";
}

// Calls `chaque` with what each "url(...)" of a value names, trimmed: "#id"
// for a reference inside the file.
// Most values hold no parenthesis at all: the search goes from one to the
// next, the quickest search there is, and looks back for "url" there.
template <typename Chaque> void pourChaqueUrl(QStringView valeur, Chaque chaque)
{
    for (qsizetype i = valeur.indexOf(u'('); i >= 0; i = valeur.indexOf(u'(', i + 1)) {
        if (i < 3 || valeur.sliced(i - 3, 3) != u"url")
            continue;
        QStringView cible = valeur.sliced(i + 1);
        const qsizetype fin = cible.indexOf(u')');
        chaque(cible.first(fin < 0 ? cible.size() : fin).trimmed());
    }
}

// A reference inside the file is "#id" or "url(#id)"; anything else names
// a file, a server or data elsewhere.
bool valeurExterieure(QStringView valeur)
{
    bool exterieure = false;
    pourChaqueUrl(valeur, [&exterieure](QStringView cible) { exterieure = exterieure || !cible.startsWith(u'#'); });
    return exterieure;
}

// What a path or a list of points costs beyond its element: a segment per
// command letter, a point per pair of numbers.
qint64 segments(QStringView nom, QStringView valeur)
{
    qint64 n = 0;
    if (nom == u"d") {
        for (const QChar c : valeur)
            n += c.isLetter() && c != u'e' && c != u'E';
    } else if (nom == u"points") {
        for (qsizetype i = 0; i < valeur.size(); ++i)
            n += (valeur[i].isDigit() || valeur[i] == u'.') &&
                 (i == 0 || !(valeur[i - 1].isDigit() || valeur[i - 1] == u'.'));
        n /= 2;
    }
    return n;
}

// Letters cost far more than shapes: each text is laid out, then its
// glyphs drawn one by one.
bool elementDeTexte(QStringView nom)
{
    return nom == u"text" || nom == u"tspan" || nom == u"textArea" || nom == u"tref";
}
constexpr qint64 coutDUnTexte = 16;

// What an element draws beyond itself: what its references name and its
// segments; false if a value of it reaches outside the file. Each value is
// looked at once, for both.
bool compteElement(const QXmlStreamReader& lecteur, CoutDuDessin& cout)
{
    const QXmlStreamAttributes attributs = lecteur.attributes();
    QStringView id;
    for (const QXmlStreamAttribute& attribut : attributs)
        if (attribut.name() == u"id")
            id = attribut.value();
    cout.ouvre(id);
    if (elementDeTexte(lecteur.name()))
        cout.ajoute(coutDUnTexte);
    for (const QXmlStreamAttribute& attribut : attributs) {
        const QStringView valeur = attribut.value().trimmed();
        // A link is "#id" as a whole; "url(#id)" stands in any other value.
        const bool lien = attribut.name() == u"href";
        if (lien && !valeur.startsWith(u'#'))
            return false;
        if (lien)
            cout.refere(valeur.sliced(1));
        bool exterieure = false;
        pourChaqueUrl(valeur, [&](QStringView cible) {
            if (cible.startsWith(u'#'))
                cout.refere(cible.sliced(1));
            else
                exterieure = exterieure || !lien;
        });
        if (exterieure)
            return false;
        cout.ajoute(segments(attribut.name(), valeur));
    }
    return true;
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

EtatDessin examineElement(const QXmlStreamReader& lecteur, bool racine, CoutDuDessin& cout)
{
    if (racine && lecteur.name() != u"svg")
        return EtatDessin::MalForme;
    if (elementExterieur(lecteur.name()))
        return EtatDessin::Exterieur;
    return compteElement(lecteur, cout) ? EtatDessin::Sain : EtatDessin::Exterieur;
}

}  // namespace

EtatDessin examineDessin(QByteArrayView octets)
{
    if (octets.size() > plusGrosDessin)
        return EtatDessin::TropLourd;
    QXmlStreamReader lecteur(QByteArray::fromRawData(octets.data(), octets.size()));
    int elements = 0;
    int textes = 0;  // text elements open
    bool visible = false;
    CoutDuDessin cout;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        // A DOCTYPE may declare entities that stand for other files, or
        // that expand a few bytes into megabytes.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        // A style sheet may be fetched by an instruction or imported.
        case QXmlStreamReader::ProcessingInstruction: return EtatDessin::Exterieur;
        case QXmlStreamReader::Characters:
            if (lecteur.text().contains(u"@import") || valeurExterieure(lecteur.text()))
                return EtatDessin::Exterieur;
            if (textes > 0)
                cout.ajoute(lecteur.text().size());
            break;
        case QXmlStreamReader::StartElement:
            if (++elements > plusDElements)
                return EtatDessin::TropGarni;
            if (const EtatDessin etat = examineElement(lecteur, elements == 1, cout); etat != EtatDessin::Sain)
                return etat;
            visible = visible || elementVisible(lecteur.name());
            textes += elementDeTexte(lecteur.name());
            break;
        case QXmlStreamReader::EndElement:
            textes -= elementDeTexte(lecteur.name());
            cout.ferme();
            break;
        default: break;
        }
    }
    if (lecteur.hasError() || elements == 0)
        return EtatDessin::MalForme;
    if (cout.total(plusGrandCout) > plusGrandCout)
        return EtatDessin::TropCouteux;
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
    case EtatDessin::TropCouteux: return QStringLiteral("trop long à dessiner");
    case EtatDessin::Vide: return QStringLiteral("il ne dessine rien");
    case EtatDessin::Sain: break;
    }
    return {};
}

QString dessinRefuse(const QString& nom, const QString& raison)
{
    return QStringLiteral("le dessin «\u00a0%1\u00a0» est refusé (%2)\u00a0: la lame est montrée par son image GIF")
        .arg(nom, raison);
}
