/*
 * Stops the painting of a picture once it has used its processor time or a flag is raised. A
 * painter opened on PeintureBornee is given a MoteurBorne, which repeats its state changes and
 * strokes on a second painter, opened on the real image. Each stroke first asks `epuise`; after a
 * refusal the caller's painter still runs to its end, but its strokes are dropped. The caller must
 * therefore read `horsBudget` and `abandonnee` afterwards to know whether the picture is whole.
 * The engine refers to the image without owning it, so the image must outlive it.
 */
#include "ui/peintureBornee.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <ctime>

namespace {

// The processor time this thread has used: a busy machine slows the clock
// on the wall, not this one, so a sound drawing is not cut short by it.
std::chrono::nanoseconds tempsDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

// Passes every stroke to a painter on the picture, with the state the
// renderer set, until the budget is spent. It claims every feature, so that
// the renderer's painter hands it each stroke as it was asked for, and the
// painter on the picture does what it would have done there itself.
class MoteurBorne : public QPaintEngine {
public:
    MoteurBorne(QImage& image, std::chrono::milliseconds temps, const std::atomic<bool>* arret)
        : QPaintEngine(AllFeatures), cible(image), budget(temps), abandon(arret)
    {
    }

    bool begin(QPaintDevice*) override
    {
        // The budget runs from here, not from construction, and on this thread's clock: the
        // strokes must come from the same thread. A second begin restarts the clock but does not
        // clear the two flags.
        debut = tempsDuFil();
        return peintre.begin(&cible);
    }
    bool end() override { return peintre.end(); }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& etat) override;

    void drawRects(const QRect* r, int n) override
    {
        if (!epuise())
            peintre.drawRects(r, n);
    }
    void drawRects(const QRectF* r, int n) override
    {
        if (!epuise())
            peintre.drawRects(r, n);
    }
    void drawLines(const QLine* l, int n) override
    {
        if (!epuise())
            peintre.drawLines(l, n);
    }
    void drawLines(const QLineF* l, int n) override
    {
        if (!epuise())
            peintre.drawLines(l, n);
    }
    void drawEllipse(const QRectF& r) override
    {
        if (!epuise())
            peintre.drawEllipse(r);
    }
    void drawEllipse(const QRect& r) override
    {
        if (!epuise())
            peintre.drawEllipse(r);
    }
    void drawPath(const QPainterPath& p) override
    {
        if (!epuise())
            peintre.drawPath(p);
    }
    void drawPoints(const QPointF* p, int n) override
    {
        if (!epuise())
            peintre.drawPoints(p, n);
    }
    void drawPoints(const QPoint* p, int n) override
    {
        if (!epuise())
            peintre.drawPoints(p, n);
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override
    {
        if (!epuise())
            polygone(p, n, mode);
    }
    void drawPolygon(const QPoint* p, int n, PolygonDrawMode mode) override
    {
        if (epuise())
            return;
        // Whole-number points are converted so that both overloads end in `polygone`; the budget
        // is asked first, which spares a refused polygon the copy.
        const QPolygonF points = QPolygon(QList<QPoint>(p, p + n)).toPolygonF();
        polygone(points.constData(), n, mode);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        if (!epuise())
            peintre.drawPixmap(r, pm, sr);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        if (!epuise())
            peintre.drawTiledPixmap(r, pm, s);
    }
    void drawImage(const QRectF& r, const QImage& im, const QRectF& sr, Qt::ImageConversionFlags f) override
    {
        if (!epuise())
            peintre.drawImage(r, im, sr, f);
    }
    void drawTextItem(const QPointF& p, const QTextItem& texte) override
    {
        if (epuise())
            return;
        // The font comes from the text item itself, and the inner painter lays the string out
        // again from it.
        peintre.setFont(texte.font());
        peintre.drawText(p, texte.text());
    }

    bool horsBudget = false;
    bool abandonnee = false;

private:
    // True once nothing more is painted. The clock is read every few
    // strokes: reading it costs more than a small stroke.
    bool epuise()
    {
        // A refusal is final: neither flag is ever set back to false.
        if (horsBudget || abandonnee)
            return true;
        // Read at every stroke, unlike the clock. Relaxed order is enough, as only the flag's own
        // value matters here.
        abandonnee = abandon && abandon->load(std::memory_order_relaxed);
        // The clock is read at strokes 0, 8, 16 and so on. If the budget runs out during stroke 1,
        // strokes 2 to 7 are still painted and stroke 8 is the first refused; a stroke already
        // under way is not interrupted. A budget of zero refuses the very first.
        if (traits++ % 8 == 0)
            horsBudget = tempsDuFil() - debut >= budget;
        return horsBudget || abandonnee;
    }
    void polygone(const QPointF* p, int n, PolygonDrawMode mode);

    QImage& cible;
    QPainter peintre;
    std::chrono::milliseconds budget;
    const std::atomic<bool>* abandon;
    std::chrono::nanoseconds debut{};
    unsigned traits = 0;
};

void MoteurBorne::polygone(const QPointF* p, int n, PolygonDrawMode mode)
{
    // A polyline stays open and unfilled. The two fill rules part where an outline crosses itself:
    // for a five-pointed star drawn in one line, winding fills the middle and odd-even leaves it
    // empty.
    switch (mode) {
    case ConvexMode: peintre.drawConvexPolygon(p, n); break;
    case PolylineMode: peintre.drawPolyline(p, n); break;
    case WindingMode: peintre.drawPolygon(p, n, Qt::WindingFill); break;
    case OddEvenMode: peintre.drawPolygon(p, n, Qt::OddEvenFill); break;
    }
}

void MoteurBorne::updateState(const QPaintEngineState& etat)
{
    // Only what changed is passed on, and this goes on even when strokes are refused.
    const DirtyFlags sale = etat.state();
    // The transformation first: a clip is set in the coordinates of its time.
    if (sale & DirtyTransform)
        peintre.setTransform(etat.transform());
    if (sale & DirtyPen)
        peintre.setPen(etat.pen());
    if (sale & DirtyBrush)
        peintre.setBrush(etat.brush());
    if (sale & DirtyBrushOrigin)
        peintre.setBrushOrigin(etat.brushOrigin());
    if (sale & DirtyBackground)
        peintre.setBackground(etat.backgroundBrush());
    if (sale & DirtyBackgroundMode)
        peintre.setBackgroundMode(etat.backgroundMode());
    if (sale & DirtyFont)
        peintre.setFont(etat.font());
    // The operation travels with the shape, so an intersecting clip narrows the one the inner
    // painter already has.
    if (sale & DirtyClipRegion)
        peintre.setClipRegion(etat.clipRegion(), etat.clipOperation());
    if (sale & DirtyClipPath)
        peintre.setClipPath(etat.clipPath(), etat.clipOperation());
    // After the region and the path, because setting either turns clipping on.
    if (sale & DirtyClipEnabled)
        peintre.setClipping(etat.isClipEnabled());
    if (sale & DirtyHints) {
        // Turning hints on only adds to those present, so the old ones are cleared first;
        // otherwise antialiasing, once set, would outlast a state that no longer asks for it.
        peintre.setRenderHints(peintre.renderHints(), false);
        peintre.setRenderHints(etat.renderHints(), true);
    }
    if (sale & DirtyCompositionMode)
        peintre.setCompositionMode(etat.compositionMode());
    if (sale & DirtyOpacity)
        peintre.setOpacity(etat.opacity());
}

PeintureBornee::PeintureBornee(QImage& image, std::chrono::milliseconds budget, const std::atomic<bool>* abandon)
    : cible(image), moteur(std::make_unique<MoteurBorne>(image, budget, abandon))
{
}

// Defined here, where MoteurBorne is a complete type, as the unique_ptr needs in order to delete
// it.
PeintureBornee::~PeintureBornee() = default;

QPaintEngine* PeintureBornee::paintEngine() const
{
    return moteur.get();
}

bool PeintureBornee::horsBudget() const
{
    return moteur->horsBudget;
}

bool PeintureBornee::abandonnee() const
{
    return moteur->abandonnee;
}

// The device answers with the image's own measures, so that a renderer sizes its drawing as if it
// painted there directly.
int PeintureBornee::metric(PaintDeviceMetric mesure) const
{
    switch (mesure) {
    case PdmWidth: return cible.width();
    case PdmHeight: return cible.height();
    case PdmWidthMM: return cible.widthMM();
    case PdmHeightMM: return cible.heightMM();
    case PdmNumColors: return cible.colorCount();
    case PdmDepth: return cible.depth();
    case PdmDpiX: return cible.logicalDpiX();
    case PdmDpiY: return cible.logicalDpiY();
    case PdmPhysicalDpiX: return cible.physicalDpiX();
    case PdmPhysicalDpiY: return cible.physicalDpiY();
    case PdmDevicePixelRatio: return int(cible.devicePixelRatio());
    // Scaled before it is cut to an integer, which keeps the fraction: a ratio of 1.5 gives 1 on
    // the line above, but one and a half times the scale here.
    case PdmDevicePixelRatioScaled: return int(cible.devicePixelRatio() * devicePixelRatioFScale());
    }
    return 0;
}
