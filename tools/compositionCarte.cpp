/*
 * Checks a figure's SVG scene and builds the card around it. verifieScene runs its tests in turn
 * and stops at the first that fails, leaving the reason in erreur, which must point to a string.
 * composeCarte writes the card from back to front: the scene moved into the window, the frame over
 * its edges, then the number and the name. Both pass the scene through copieScene, so an element
 * refused by one is refused by the other.
 */
#include "tools/compositionCarte.h"

#include "deck/dessinCarte.h"
#include "deck/jeu.h"
#include "ui/dessinLame.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

namespace {

struct Famille {
    const char* sombre;  // the frame, the number and the name
    const char* clair;   // the frame where the light falls
};

// Colour families help the eye; no family holds more than a sixth of the
// deck, so a spread of several cards does not read as one colour.
const std::map<QString, Famille> familles = {
    {QStringLiteral("or"), {"#7A5510", "#B8892E"}},       {QStringLiteral("rouge"), {"#7A1424", "#B03A3A"}},
    {QStringLiteral("rose"), {"#8E3A5C", "#CF7A98"}},     {QStringLiteral("vert"), {"#2D5A27", "#5E9446"}},
    {QStringLiteral("sarcelle"), {"#1F5C58", "#3F8F87"}}, {QStringLiteral("bleu"), {"#1D4E89", "#4683C4"}},
    {QStringLiteral("violet"), {"#4B2A6B", "#8461AD"}},   {QStringLiteral("terre"), {"#5A3A1E", "#93633A"}},
    {QStringLiteral("gris"), {"#3B4652", "#76838F"}},
};

const char* const filetOr = "#E9C46A";
const char* const parchemin = "#FBF4E2";
// Used in bold both to measure a name and to trace it, so the size chosen by tailleDuNom holds for
// the outline drawn.
const QString police = QStringLiteral("Liberation Serif");

// Where the scene stands on the card; the frame covers its outer 3 units.
constexpr double sceneX = 10.5, sceneY = 30;

// The match is exact and on the name without its prefix, since copieScene passes name(): svg:text
// is refused like text. Listing svg refuses a nested drawing; the scene's own root is skipped
// before this test.
bool elementInterdit(QStringView nom)
{
    for (const char16_t* interdit : {u"text", u"tspan", u"textArea", u"font", u"image", u"filter", u"mask", u"clipPath",
                                     u"pattern", u"style", u"foreignObject", u"script", u"svg"})
        if (nom == interdit)
            return true;
    return false;
}

// The scene's elements below its root, copied into the card; the frame's
// own identifiers start with "cadre-", which a scene may not use.
bool copieScene(QXmlStreamReader& lecteur, QXmlStreamWriter& ecrivain, QString* erreur)
{
    // Depth of the open elements, the root being 1. For a root holding a group holding a path, the
    // group (2) and the path (3) are copied; their ends bring the depth to 2 then 1 and are
    // written, while the root's end brings it to 0 and is not.
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        const QXmlStreamReader::TokenType genre = lecteur.readNext();
        if (genre == QXmlStreamReader::StartElement) {
            if (++profondeur == 1)
                continue;  // the scene's root
            if (elementInterdit(lecteur.name()) ||
                lecteur.attributes().value(QStringLiteral("id")).startsWith(u"cadre-")) {
                *erreur = QStringLiteral("élément <%1> refusé dans une scène").arg(lecteur.name());
                return false;
            }
            // Qualified names keep a prefix such as xlink:, which composeCarte declares on the
            // card's root. Character data and comments are not copied, as the loop handles start
            // and end tags only.
            ecrivain.writeStartElement(lecteur.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribut : lecteur.attributes())
                ecrivain.writeAttribute(attribut.qualifiedName().toString(), attribut.value().toString());
        } else if (genre == QXmlStreamReader::EndElement && --profondeur > 0) {
            ecrivain.writeEndElement();
        }
    }
    // Malformed XML also ends the loop, since atEnd() turns true on an error. The writer may by
    // then hold part of the scene.
    if (lecteur.hasError())
        *erreur = QStringLiteral("XML mal formé, ligne %1 : %2").arg(lecteur.lineNumber()).arg(lecteur.errorString());
    return !lecteur.hasError();
}

// The largest size, at most `taille`, at which the name fits the cartouche.
double tailleDuNom(const QString& nom, double taille, double largeur)
{
    QFont f(police);
    f.setBold(true);
    // 12 is the floor: a name still too wide at 12.5 gets 12 without being measured again.
    for (; taille > 12; taille -= 0.5) {
        // Pixel sizes are whole numbers, so the name is measured four times larger and its width
        // divided by 4: a step from 22 to 21.5 is then one from 88 to 86 pixels.
        f.setPixelSize(qRound(taille * 4));
        if (QFontMetricsF(f).horizontalAdvance(nom) / 4 <= largeur)
            break;
    }
    return taille;
}

// The outline of `texte`, centred on x with its baseline at y, as SVG path
// data. A card carries its letters as shapes: it then draws the same with
// or without the font, and drawing it on a worker thread needs no font.
QString contourDuTexte(double x, double y, double taille, const QString& texte)
{
    constexpr int grand = 200;  // outlines taken large, then scaled down
    QFont f(police);
    f.setBold(true);
    f.setPixelSize(grand);
    QPainterPath trace;
    trace.addText(0, 0, f, texte);
    const double echelle = taille / grand;
    // Points are scaled first, then moved. At size 17 the scale is 0.085, so a text 300 wide at
    // 200 pixels takes 25.5 units and starts 12.75 to the left of x.
    const QTransform place = QTransform::fromTranslate(x - QFontMetricsF(f).horizontalAdvance(texte) * echelle / 2, y)
                                 .scale(echelle, echelle);
    trace = place.map(trace);
    QString d;
    const auto point = [](const QPainterPath::Element& p) {
        return QString::number(p.x, 'f', 2) + u' ' + QString::number(p.y, 'f', 2);
    };
    for (int i = 0; i < trace.elementCount(); ++i) {
        const QPainterPath::Element el = trace.elementAt(i);
        // Each new contour closes the one before it, hence ZM for all but the first; the last is
        // closed by the Z added on return.
        if (el.isMoveTo())
            d += QLatin1String(d.isEmpty() ? "M" : "ZM") + point(el);
        else if (el.isLineTo())
            d += u'L' + point(el);
        else if (el.isCurveTo() && i + 2 < trace.elementCount()) {
            // Qt stores a cubic curve as three elements in a row, two control points and the end
            // point. They are written as one C command, and the index skips the two already used.
            d += u'C' + point(el) + u' ' + point(trace.elementAt(i + 1)) + u' ' + point(trace.elementAt(i + 2));
            i += 2;
        }
    }
    return d + u'Z';
}

void ecrisTexte(QXmlStreamWriter& e, double x, double y, double taille, const char* couleur, const QString& texte)
{
    // An empty element takes its attributes right after this call, before anything else is
    // written.
    e.writeEmptyElement(QStringLiteral("path"));
    e.writeAttribute(QStringLiteral("fill"), QLatin1String(couleur));
    e.writeAttribute(QStringLiteral("d"), contourDuTexte(x, y, taille, texte));
}

void ecrisElement(QXmlStreamWriter& e, const QString& nom,
                  std::initializer_list<std::pair<const char*, QString>> attributs)
{
    e.writeEmptyElement(nom);
    for (const auto& [cle, valeur] : attributs)
        e.writeAttribute(QLatin1String(cle), valeur);
}

}  // namespace

bool verifieScene(const QByteArray& scene, QString* erreur)
{
    // The drawing is examined before any of it is parsed here, and the reason for a refusal comes
    // from the same module.
    if (const EtatDessin etat = examineDessin(scene); etat != EtatDessin::Sain) {
        *erreur = raisonDuRefus(etat);
        return false;
    }
    QXmlStreamReader lecteur(scene);
    lecteur.readNextStartElement();
    // simplified() forgives extra spaces between the four numbers, but commas or other values are
    // refused. composeCarte places the scene without scaling it, so it relies on this exact size.
    if (lecteur.attributes().value(QStringLiteral("viewBox")).toString().simplified() != QLatin1String("0 0 180 250")) {
        *erreur = QStringLiteral("la scène doit avoir viewBox=\"0 0 180 250\"");
        return false;
    }
    // The copy is thrown away; it is made only to run copieScene's refusals on the scene.
    QByteArray copie;
    QXmlStreamWriter ecrivain(&copie);
    QXmlStreamReader elements(scene);
    if (!copieScene(elements, ecrivain, erreur))
        return false;
    // A trial at half size, which catches a scene that passes the tests above and still gives no
    // picture.
    if (rendDessin(scene, QSize(90, 125)).isNull()) {
        *erreur = QStringLiteral("QtSvg ne la lit pas, ou elle ne dessine rien");
        return false;
    }
    return true;
}

namespace {

// The frame over the scene: the family's colour, lit from the upper left,
// with the window cut out, gold rules, the number's oval and the name's
// cartouche.
void ecrisCadre(QXmlStreamWriter& e, const Famille& famille)
{
    const QString sombre = QLatin1String(famille.sombre), filet = QLatin1String(filetOr);
    // With the even-odd rule the second outline is a hole in the first. The hole spans 13.5 to
    // 187.5 across and 33 to 277 down, while the scene, moved to (10.5, 30), spans 10.5 to 190.5
    // and 30 to 280: hence the 3 units hidden on each side.
    ecrisElement(e, QStringLiteral("path"),
                 {{"fill-rule", QStringLiteral("evenodd")},
                  {"fill", QStringLiteral("url(#cadre-lumiere)")},
                  {"d", QStringLiteral("M0 0H201V349H0Z M19.5 33H181.5A6 6 0 0 1 187.5 39V271A6 6 0 0 1 181.5 "
                                       "277H19.5A6 6 0 0 1 13.5 271V39A6 6 0 0 1 19.5 33Z")}});
    // Arguments in order: left, top, width, height, corner radius, line colour, line width, fill.
    const auto regle = [&](QString x, QString y, QString l, QString h, QString rayon, QString trait, QString epaisseur,
                           QString fond) {
        ecrisElement(e, QStringLiteral("rect"),
                     {{"x", x},
                      {"y", y},
                      {"width", l},
                      {"height", h},
                      {"rx", rayon},
                      {"fill", fond},
                      {"stroke", trait},
                      {"stroke-width", epaisseur}});
    };
    const QString aucun = QStringLiteral("none");
    regle("0.75", "0.75", "199.5", "347.5", "0", QStringLiteral("#2E2419"), "1.5", aucun);
    regle("5", "5", "191", "339", "7", filet, "1", aucun);
    regle("13.5", "33", "174", "244", "6", filet, "1.8", aucun);
    regle("12", "285", "177", "46", "9", filet, "1.8", QLatin1String(parchemin));
    ecrisElement(e, QStringLiteral("ellipse"),
                 {{"cx", "100.5"},
                  {"cy", "18"},
                  {"rx", "19"},
                  {"ry", "12.5"},
                  {"fill", QLatin1String(parchemin)},
                  {"stroke", filet},
                  {"stroke-width", "1.5"}});
    // One small diamond, drawn around the origin, is moved to either side of the oval and to the
    // middle of the bottom edge.
    for (const char* centre : {"40 18", "161 18", "100.5 339.5"})
        ecrisElement(e, QStringLiteral("polygon"),
                     {{"transform", QStringLiteral("translate(%1)").arg(QLatin1String(centre))},
                      {"points", "0,-4.5 4.5,0 0,4.5 -4.5,0"},
                      {"fill", filet},
                      {"stroke", sombre},
                      {"stroke-width", "0.6"}});
}

void ecrisLumiere(QXmlStreamWriter& e, const Famille& famille)
{
    e.writeStartElement(QStringLiteral("defs"));
    e.writeStartElement(QStringLiteral("linearGradient"));
    // The identifier must stay the one ecrisCadre fills the frame with. The coordinates are
    // fractions of the filled shape's box, so the light runs from the card's upper left corner to
    // its lower right.
    for (const auto& [cle, valeur] :
         {std::pair{"id", "cadre-lumiere"}, {"x1", "0"}, {"y1", "0"}, {"x2", "1"}, {"y2", "1"}})
        e.writeAttribute(QLatin1String(cle), QLatin1String(valeur));
    ecrisElement(e, QStringLiteral("stop"), {{"offset", "0"}, {"stop-color", QLatin1String(famille.clair)}});
    // From 65% of the way on, the dark colour holds to the far corner.
    ecrisElement(e, QStringLiteral("stop"), {{"offset", "0.65"}, {"stop-color", QLatin1String(famille.sombre)}});
    e.writeEndElement();
    e.writeEndElement();
}

}  // namespace

bool composeCarte(const Figure& figure, const QByteArray& scene, QByteArray& carte, QString* erreur)
{
    const auto famille = familles.find(figure.famille);
    if (famille == familles.end()) {
        *erreur = QStringLiteral("famille de couleur inconnue « %1 »").arg(figure.famille);
        return false;
    }
    // An unknown family returns before this line and leaves carte as it was; a scene refused
    // further down leaves it cut short, to be used only when the result is true.
    carte.clear();
    QXmlStreamWriter e(&carte);
    e.setAutoFormatting(true);
    e.writeStartElement(QStringLiteral("svg"));
    e.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    e.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    for (const auto& [cle, valeur] : {std::pair{"version", "1.2"},
                                      {"baseProfile", "tiny"},
                                      {"viewBox", "0 0 201 349"},
                                      {"width", "201"},
                                      {"height", "349"}})
        e.writeAttribute(QLatin1String(cle), QLatin1String(valeur));
    // Both values go through a single arg() call, so a percent sign in the name is not taken for a
    // marker.
    e.writeComment(QStringLiteral(" %1 %2 : composée par velmira-figures ").arg(codeDeLame(figure.numero), figure.nom));
    ecrisLumiere(e, famille->second);
    e.writeStartElement(QStringLiteral("g"));
    e.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(%1 %2)").arg(sceneX).arg(sceneY));
    QXmlStreamReader lecteur(scene);
    if (!copieScene(lecteur, e, erreur))
        return false;
    e.writeEndElement();
    // Written after the scene, because SVG paints later elements over earlier ones; the texts come
    // later still, to lie on the oval and the cartouche.
    ecrisCadre(e, famille->second);
    ecrisTexte(e, 100.5, 24, 17, famille->second.sombre, codeDeLame(figure.numero));
    const double taille = tailleDuNom(figure.nom, 22, 166);
    // The cartouche runs from 285 to 331, so its middle is 308; lowering the baseline by 0.35 of
    // the size centres the capitals by eye. At size 22 the baseline is at 315.7.
    ecrisTexte(e, 100.5, 308 + 0.35 * taille, taille, famille->second.sombre, figure.nom);
    e.writeEndElement();
    e.writeEndDocument();
    return true;
}
