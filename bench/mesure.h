#pragma once
// Timing helpers for the benchmarks: the median and spread of many runs.

#include <QList>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

struct Mesure {
    double mediane;  // microseconds
    double q1, q3;   // interquartile range
};

inline Mesure resume(QList<double> durees)
{
    std::sort(durees.begin(), durees.end());
    return {durees[durees.size() / 2], durees[durees.size() / 4], durees[durees.size() * 3 / 4]};
}

inline double chronometre(const std::function<void()>& action)
{
    const auto debut = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
}

inline Mesure mesure(int repetitions, const std::function<void()>& action)
{
    QList<double> durees;
    for (int i = 0; i < repetitions; ++i)
        durees << chronometre(action);
    return resume(durees);
}

// An action and its floor timed in turn, repetition after repetition, so
// that both meet the same state of the machine. `prepare`, if given, runs
// before each repetition, outside the timing; the floor runs first, so that
// it never shares the machine with work the action left running.
struct Paire {
    Mesure action, plancher;
};
inline Paire mesureEnAlternance(int repetitions, const std::function<void()>& action,
                                const std::function<void()>& plancher, const std::function<void()>& prepare = {})
{
    QList<double> durees, planchers;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare)
            prepare();
        planchers << chronometre(plancher);
        durees << chronometre(action);
    }
    return {resume(durees), resume(planchers)};
}

inline void rapporte(const char* nom, const Mesure& m)
{
    std::printf("%-44s median %10.1f us   (IQR %.1f .. %.1f)\n", nom, m.mediane, m.q1, m.q3);
}

inline void ratio(const char* nom, const Mesure& mesure, const Mesure& plancher, double cible)
{
    const double r = mesure.mediane / plancher.mediane;
    const double bas = mesure.q1 / plancher.q3, haut = mesure.q3 / plancher.q1;
    std::printf("%-44s ratio %5.2f  (spread %.2f .. %.2f)  target <= %.1f  %s\n", nom, r, bas, haut, cible,
                r <= cible ? "met" : "MISSED");
}
