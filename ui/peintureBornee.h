#pragma once
// Drawing into a picture within a budget: the renderer of a drawing cannot
// be stopped halfway, so what it paints goes through a device that passes
// each stroke on to the picture until the budget is spent or the drawing
// is no longer wanted, and drops the rest. The renderer then runs through
// what is left of the drawing without painting any of it.

#include <QImage>
#include <QPaintDevice>
#include <atomic>
#include <chrono>
#include <memory>

class MoteurBorne;

class PeintureBornee : public QPaintDevice {
public:
    // `budget` is the processor time of the thread that paints; `abandon`,
    // if given, stops the painting as soon as it is set, from any thread.
    PeintureBornee(QImage& cible, std::chrono::milliseconds budget, const std::atomic<bool>* abandon);
    ~PeintureBornee() override;

    QPaintEngine* paintEngine() const override;

    // Whether the painting stopped before the end, and why.
    bool horsBudget() const;
    bool abandonnee() const;

protected:
    int metric(PaintDeviceMetric mesure) const override;

private:
    QImage& cible;
    std::unique_ptr<MoteurBorne> moteur;
};
