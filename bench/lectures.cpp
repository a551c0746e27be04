// Readings of the program's own deck as its reports write them, on a fixed
// random sequence: for reading them aloud, and for counting how often a
// sentence opening comes back within one Velmira analysis.
//
//   velmira-lectures DEMO_DIR             the figures over 1,000 analyses
//   velmira-lectures DEMO_DIR --texte N   N readings of each spread, whole

#include "deck/jeu.h"
#include "texts/rapport.h"
#include "tirages/reponses.h"
#include "tirages/tirage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <random>

namespace {

// A deck freshly shuffled, its first fourteen positions at the places.
struct Donne {
    Jeu jeu;
    Places places{};
    Donne()
    {
        jeu.prepare(true);
        for (int place = 1; place <= nombreDeCases; ++place)
            places[place] = place;
    }
};

// Where the report goes is no matter here: it is written to memory.
constexpr Rapport enMemoire{"lecture.txt", false};

QString rapport(void (*ecrit)(FichierRapport&, const Jeu&, const Places&), const Donne& donne)
{
    FichierRapport fichier(enMemoire, std::make_unique<QBuffer>());
    fichier.fichier()->open(QIODevice::ReadWrite);
    ecrit(fichier, donne.jeu, donne.places);
    return fichier.termine();
}

// The first three words of each distinct sentence of a report.
QMap<QString, int> ouvertures(const QString& texte)
{
    static const QRegularExpression finDePhrase(QStringLiteral("(?<=[.!?…])\\s+|\\r\\n"));
    static const QRegularExpression mot(QStringLiteral("[^\\s\\x{00A0},;:.!?'’«»]+"));
    QSet<QString> phrases;
    for (const QString& phrase : texte.split(finDePhrase, Qt::SkipEmptyParts))
        phrases.insert(phrase.trimmed());
    QMap<QString, int> compte;
    for (const QString& phrase : phrases) {
        QStringList mots;
        for (auto it = mot.globalMatch(phrase.toLower()); it.hasNext() && mots.size() < 3;)
            mots << it.next().captured();
        if (mots.size() == 3)
            ++compte[mots.join(u' ')];
    }
    return compte;
}

void chiffres(int analyses)
{
    QMap<int, int> repartition;  // repeated openings in an analysis -> analyses
    QMap<QString, int> coupables;
    for (int i = 0; i < analyses; ++i) {
        int repetees = 0;
        const auto compte = ouvertures(rapport(ecritAnalyseVelmira, Donne()));
        for (auto it = compte.cbegin(); it != compte.cend(); ++it)
            if (it.value() > 1) {
                repetees += it.value() - 1;
                ++coupables[it.key()];
            }
        ++repartition[repetees];
    }
    std::printf("Analyses de la Velmira : %d (14 lames chacune)\n", analyses);
    for (auto it = repartition.cbegin(); it != repartition.cend(); ++it)
        std::printf("  %d ouverture(s) répétée(s) : %d analyses\n", it.key(), it.value());
    std::printf("Ouvertures qui reviennent le plus souvent dans une même analyse :\n");
    QList<std::pair<int, QString>> tri;
    for (auto it = coupables.cbegin(); it != coupables.cend(); ++it)
        tri.append({-it.value(), it.key()});
    std::sort(tri.begin(), tri.end());
    for (const auto& [n, o] : tri.mid(0, 12))
        std::printf("  « %s » : %d analyses\n", qPrintable(o), -n);
}

void textes(int nombre)
{
    for (int i = 0; i < nombre; ++i) {
        const Donne donne;
        std::printf("=== Triangle %d ===\n%s\n", i + 1, qPrintable(rapport(ecritReponseTriangle, donne)));
        std::printf("=== Croix %d ===\n%s\n", i + 1, qPrintable(rapport(ecritReponseCroix, donne)));
        std::printf("=== Velmira %d ===\n%s\n", i + 1, qPrintable(rapport(ecritAnalyseVelmira, donne)));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2 || !QDir::setCurrent(arguments[1])) {
        std::fprintf(stderr, "usage : velmira-lectures DOSSIER_DU_JEU [--texte N]\n");
        return 2;
    }
    std::mt19937 generateur(1);
    QList<double> suite;
    for (int i = 0; i < 200000; ++i)
        suite << std::generate_canonical<double, 53>(generateur);
    installeSuiteHasard(suite);
    if (arguments.value(2) == QStringLiteral("--texte"))
        textes(arguments.value(3).toInt());
    else
        chiffres(1000);
    return 0;
}
