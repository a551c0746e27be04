#include "lectures/impression.h"
#include "spreads/tirages.h"

#include "deck/jeu.h"
#include "ui/Picture.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

namespace {
// On paper the cards keep their size in the window's design.
constexpr double pixelsDuDessinParTwip = 1.0 / 15;
// The document's pixels are those of a 96 dpi screen; the text's column is
// 11 cm across, about 80 characters of its type, whatever the paper.
constexpr double pixelsParPouce = 96;
constexpr double colonne = 11 / 2.54 * pixelsParPouce;
constexpr double corps = 10.5;  // points
// Marks a heading's block, which is never left at the foot of its page.
constexpr int proprieteIntitule = QTextFormat::UserProperty;

// The cards where their board laid them; a reading kept before the journal
// kept their places, or one whose place on the board the journal could not
// read for some card, has its cards in rows of seven, in the order of their
// places, each a card's proportions: no card is left off the page.
QList<LameDeLecture> lamesSurLaPlanche(const Lecture& lecture)
{
    QList<LameDeLecture> lames = lecture.lames;
    if (std::ranges::all_of(lames, [](const LameDeLecture& l) { return !l.dessin.isEmpty(); }))
        return lames;
    constexpr QSize carte(1455, 2527);
    constexpr int ecart = 120, parRangee = 7;
    for (qsizetype n = 0; n < lames.size(); ++n)
        lames[n].dessin = QRect(
            QPoint(int(n % parRangee) * (carte.width() + ecart), int(n / parRangee) * (carte.height() + ecart)), carte);
    return lames;
}

// The place's name across the foot of its card, dark on a band of white,
// so that the sheet says what each card stands for: at a size the page
// reads once the arrangement is fitted to the column, the place's short name
// from its board's plan where the whole one is wider than its card.
void nommeLaPlace(QPainter& peintre, const QRect& carte, int largeurDuDessin, const QStringList& noms)
{
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(std::max(8, largeurDuDessin / 45));
    peintre.setFont(police);
    const int hauteur = peintre.fontMetrics().height() * 3 / 2;
    const QRect bande(carte.left() + 1, carte.bottom() - hauteur, carte.width() - 2, hauteur);
    const auto tient = [&](const QString& nom) {
        return peintre.fontMetrics().horizontalAdvance(nom) <= bande.width() - 4;
    };
    const auto nom = std::ranges::find_if(noms, tient);
    peintre.fillRect(bande, QColor(255, 255, 255, 230));
    peintre.setPen(Qt::black);
    peintre.drawText(bande, Qt::AlignCenter,
                     nom != noms.end()
                         ? *nom
                         : peintre.fontMetrics().elidedText(noms.constLast(), Qt::ElideRight, bande.width() - 4));
}

// A place's names, whole then short (the plan's legend), for its spread.
QStringList nomsDeLaPlace(short typeTirage, int place)
{
    QStringList noms{nomDeLaPlace(tirageNumero(typeTirage), place)};
    for (const Presentation* presentation : tirages())
        if (presentation->tirage.numero == typeTirage && place >= 1 && place <= presentation->plan.size())
            noms << presentation->plan[place - 1].legende;
    return noms;
}

QFont policeDuTexte()
{
    QFont police(QStringLiteral("Liberation Serif"));
    police.setStyleHint(QFont::Serif);
    police.setPointSizeF(corps);
    return police;
}

QTextCharFormat gras(double points = corps)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(points);
    return format;
}

// A heading of the report: a short line that ends on a colon, or one in
// capitals (the triangle's title).
bool estUnIntitule(const QString& ligne)
{
    const QString texte = ligne.trimmed();
    return texte.size() <= 100 && (texte.endsWith(u':') || (texte == texte.toUpper() && texte != texte.toLower()));
}

// The sheet as it is written, one paragraph after another.
class Feuille {
public:
    explicit Feuille(QTextDocument* pages) : document(pages), curseur(pages) { }

    // A paragraph, `avant` points of room above it; a heading is kept with
    // the paragraph after it.
    void paragraphe(const QString& texte, const QTextCharFormat& format = {}, double avant = 0, bool intitule = false)
    {
        QTextBlockFormat bloc;
        bloc.setTopMargin(avant);
        bloc.setBottomMargin(3);
        bloc.setProperty(proprieteIntitule, intitule);
        if (document->isEmpty())
            curseur.setBlockFormat(bloc);
        else
            curseur.insertBlock(bloc);
        curseur.insertText(texte, format);
    }

    // The cards as their board laid them, drawn at twice the paper's size
    // for a sharp print, no wider than the column.
    void disposition(const Lecture& lecture)
    {
        const QImage cartes = dispositionDeLecture(lecture, 2 * pixelsDuDessinParTwip);
        if (cartes.isNull())
            return;
        const QUrl nom(QStringLiteral("velmira:disposition"));
        document->addResource(QTextDocument::ImageResource, nom, cartes);
        paragraphe(QString(), {}, 8);
        QTextImageFormat image;
        image.setName(nom.toString());
        const double reduction = std::min(1.0, colonne / (cartes.width() / 2.0));
        image.setWidth(cartes.width() / 2.0 * reduction);
        image.setHeight(cartes.height() / 2.0 * reduction);
        curseur.insertImage(image);
    }

private:
    QTextDocument* document;
    QTextCursor curseur;
};

// The date of the draw, the spread and how it was drawn, the card at each
// place, then the question.
void enTete(Feuille& feuille, const Lecture& lecture)
{
    const QStringList lignes =
        enTeteDeLecture(lecture, tirageNumero(lecture.typeTirage)).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype n = 0; n < lignes.size(); ++n)
        feuille.paragraphe(lignes[n], n == 0 ? gras(13) : QTextCharFormat());
    if (!lecture.question.isEmpty())
        feuille.paragraphe(QStringLiteral("Question\u00a0: %1").arg(lecture.question), gras(), 6);
}

// The report paragraph by paragraph, each heading in bold with room above.
void rapport(Feuille& feuille, const QString& texte)
{
    bool premier = true;
    for (const QString& ligne : QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        if (ligne.trimmed().isEmpty())
            continue;
        const bool intitule = estUnIntitule(ligne);
        feuille.paragraphe(ligne, intitule ? gras() : QTextCharFormat(), premier ? 10 : (intitule ? 9 : 0), intitule);
        premier = false;
    }
}

void notes(Feuille& feuille, const QString& texte)
{
    if (texte.trimmed().isEmpty())
        return;
    feuille.paragraphe(QStringLiteral("Vos notes\u00a0:"), gras(), 12, true);
    for (const QString& ligne : texte.split(u'\n'))
        feuille.paragraphe(ligne);
}

// The page a line of a block lies on, once the document is laid out.
int pageDeLaLigne(const QTextDocument& document, const QTextBlock& bloc, int ligne)
{
    document.pageCount();  // lays the whole document out first
    const QTextLayout* mise = bloc.layout();
    return int((mise->position().y() + mise->lineAt(ligne).y()) / document.pageSize().height());
}

bool estUnIntitule(const QTextBlock& bloc)
{
    return bloc.isValid() && bloc.blockFormat().boolProperty(proprieteIntitule);
}

// The block starts a page, and the heading it follows with it.
void passeALaPage(QTextBlock bloc)
{
    if (estUnIntitule(bloc.previous()))
        bloc = bloc.previous();
    QTextBlockFormat format = bloc.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(bloc).setBlockFormat(format);
}

// A last page that would hold only a line or two takes with it the
// paragraph they end, or the one before them.
void evitePageSeule(QTextDocument& document)
{
    const int derniere = document.pageCount() - 1;
    int lignes = 0;
    for (QTextBlock bloc = document.lastBlock(); derniere > 0 && bloc.isValid(); bloc = bloc.previous())
        for (int n = bloc.layout()->lineCount() - 1; n >= 0; --n) {
            if (pageDeLaLigne(document, bloc, n) < derniere) {
                if (lignes <= 2)
                    passeALaPage(bloc);
                return;
            }
            ++lignes;
        }
}

void gardeLesIntitulesAvecLeurTexte(QTextDocument& document)
{
    for (QTextBlock bloc = document.firstBlock(); bloc.next().isValid(); bloc = bloc.next())
        if (estUnIntitule(bloc) && bloc.layout()->lineCount() > 0 &&
            pageDeLaLigne(document, bloc.next(), 0) > pageDeLaLigne(document, bloc, bloc.layout()->lineCount() - 1))
            passeALaPage(bloc.next());
}
}  // namespace

QImage dispositionDeLecture(const Lecture& lecture, double pixelsParTwip)
{
    const QList<LameDeLecture> lames = lamesSurLaPlanche(lecture);
    QRect etendue;
    for (const LameDeLecture& lame : lames)
        etendue |= lame.dessin;
    if (etendue.isEmpty())
        return {};
    const auto enPixels = [&](const QRect& twips) {
        const QPointF coin = QPointF(twips.topLeft() - etendue.topLeft()) * pixelsParTwip;
        return QRectF(coin, QSizeF(twips.size()) * pixelsParTwip).toRect();
    };
    // The cards are the program's own picture controls, so a missing card
    // looks on paper as it does on screen.
    QWidget planche;
    planche.resize(enPixels(etendue).size());
    for (const LameDeLecture& lame : lames) {
        auto* carte = new Picture(&planche);
        carte->setGeometry(enPixels(lame.dessin));
        carte->setEtiree(true);
        carte->setBordure(true);
        const QString code = codeDeLame(lame.carte);
        carte->chargeImage(imageDeLame(code), code);
        carte->show();
    }
    Picture::attendsLesDecodages();
    QImage image(planche.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    planche.render(&peintre, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const LameDeLecture& lame : lames)
        nommeLaPlace(peintre, enPixels(lame.dessin), image.width(), nomsDeLaPlace(lecture.typeTirage, lame.place));
    return image;
}

std::unique_ptr<QTextDocument> documentDeLecture(const Lecture& lecture)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(policeDuTexte());
    Feuille feuille(document.get());
    enTete(feuille, lecture);
    feuille.disposition(lecture);
    rapport(feuille, lecture.rapport);
    notes(feuille, lecture.notes);
    return document;
}

void metEnPage(QTextDocument& document, QPagedPaintDevice& page)
{
    document.documentLayout()->setPaintDevice(&page);
    document.setPageSize(QSizeF(page.width(), page.height()));
    const double largeur = page.width() * pixelsParPouce / page.logicalDpiX();
    const double marge = std::max(0.0, (largeur - colonne) / 2);
    QTextFrameFormat cadre = document.rootFrame()->frameFormat();
    cadre.setMargin(0);
    cadre.setLeftMargin(marge);
    cadre.setRightMargin(marge);
    document.rootFrame()->setFrameFormat(cadre);
    evitePageSeule(document);
    gardeLesIntitulesAvecLeurTexte(document);
}

void imprimeLecture(QPrinter& imprimante, const Lecture& lecture)
{
    // Room around the column on any paper, where the printer left none.
    if (imprimante.pageLayout().margins(QPageLayout::Millimeter).isNull())
        imprimante.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const std::unique_ptr<QTextDocument> document = documentDeLecture(lecture);
    metEnPage(*document, imprimante);
    document->print(&imprimante);
}

std::unique_ptr<QTextDocument> documentDeLaLame(const QImage& carte, const QString& texte)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor curseur(document.get());
    if (!carte.isNull()) {
        const QUrl nom(QStringLiteral("velmira:lame"));
        document->addResource(QTextDocument::ImageResource, nom, carte);
        QTextImageFormat image;
        image.setName(nom.toString());
        // At the card's size in the window's design, whatever the screen's scale.
        image.setWidth(carte.width() / carte.devicePixelRatio());
        image.setHeight(carte.height() / carte.devicePixelRatio());
        curseur.insertImage(image);
        curseur.insertBlock();
    }
    curseur.insertText(texte);
    return document;
}
