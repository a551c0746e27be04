// Start-up time and peak memory of the program against a bare Qt Widgets
// program with the same logo, both measured as whole processes, alternated,
// in the same run.
//   velmira-bench-demarrage DIR_OF_HARNESSES DEMO_DIR
#include "bench/mesure.h"

#include <QDir>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// posix_spawn passes on only the environment it is given; through this one the children receive
// the QT_QPA_PLATFORM set in main.
extern char** environ;

namespace {
struct Processus {
    double micro;
    long maxRssKo;
};

Processus lance(const QString& programme)
{
    const QByteArray chemin = programme.toLocal8Bit();
    // The argument list must end with a null pointer. The cast only satisfies the parameter type,
    // as posix_spawn does not write to the strings.
    char* arguments[] = {const_cast<char*>(chemin.constData()), nullptr};
    // Started before the spawn and read after the wait, so the time covers process creation,
    // library loading and exit.
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, chemin.constData(), nullptr, nullptr, arguments, environ) != 0)
        std::abort();
    int statut = 0;
    rusage usage{};
    // wait4 reports the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
    // largest peak among the children waited for so far.
    wait4(pid, &statut, 0, &usage);
    const double duree = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
    // A run that crashed or returned an error ends the benchmark, so its time never enters the
    // figures.
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        std::abort();
    return {duree, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    // A platform already chosen in the environment is kept; otherwise "offscreen" lets the runs do
    // without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QDir harnais(QString::fromLocal8Bit(argv[1]));
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    QList<double> tempsMenu, tempsNu, memoireMenu, memoireNu;
    // Running both programs in each round spreads a slow drift in machine load over the two series
    // alike.
    for (int i = 0; i < 41; ++i) {
        const Processus menu = lance(harnais.filePath("velmira-bench-menu"));
        const Processus nu = lance(harnais.filePath("velmira-bench-nu"));
        tempsMenu << menu.micro;
        tempsNu << nu.micro;
        memoireMenu << menu.maxRssKo;
        memoireNu << nu.maxRssKo;
    }
    std::printf("\n== Start-up, process start to the first window exposed ==\n");
    rapporte("program: menu exposed", resume(tempsMenu));
    rapporte("floor: bare window with the logo", resume(tempsNu));
    ratio("start-up time / floor", resume(tempsMenu), resume(tempsNu), 1.2);
    std::printf("%-44s %ld KiB vs %ld KiB\n", "peak memory (median max RSS)", long(resume(memoireMenu).mediane),
                long(resume(memoireNu).mediane));
    ratio("peak memory / floor", resume(memoireMenu), resume(memoireNu), 1.2);
    return 0;
}
