// A second copy of the program as far as the journal goes: keeps readings
// one by one in the journal at a path, each in its own transaction, and
// prints "gardee ID QUESTION" once each is committed.
//
//   ecrivain_journal CHEMIN NOMBRE PREFIXE

#include "journal/journal.h"
#include "tirages/seance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    Journal journal(arguments[1]);
    const int nombre = arguments[2].toInt();
    for (int n = 1; n <= nombre; ++n) {
        Lecture lecture{
            0,
            QDateTime::currentDateTime(),
            1,  // the triangle's number in the journal
            short(ModeTirage::Manuel),
            {{1, 1 + n % 57, {}}, {2, 1 + (n + 1) % 57, {}}, {3, 1 + (n + 2) % 57, {}}, {4, 1 + (n + 3) % 57, {}}},
            QStringLiteral("/dossier"),
            QStringLiteral("VOICI LA REPONSE\r\n").repeated(20),
            QStringLiteral("%1-%2").arg(arguments[3]).arg(n),
            QString()};
        if (!journal.garde(lecture)) {
            std::fprintf(stderr, "%s\n", qPrintable(journal.erreur()));
            return 1;
        }
        std::printf("gardee %lld %s\n", lecture.id, qPrintable(lecture.question));
        std::fflush(stdout);
    }
    return 0;
}
