// velmira-db: builds a text database from readable sources, prints the
// source of a database, and checks a whole deck folder.
//
//   velmira-db build SOURCE... OUT.dir
//   velmira-db dump IN.dir
//   velmira-db verifie DOSSIER

#include "texts/clesLues.h"
#include "tools/sourceTextes.h"
#include "tools/verifieJeu.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

// Runs one of three commands chosen by the first argument and turns its outcome into the exit
// status: 0 for success, 1 for a failure or a faulty deck, 2 for a wrong command line. Helpers
// hand back a message, which the command passes to this function, returning its 1 as the status.
// Errors go to stderr, while the dumped source and the deck report go to stdout.
int echec(const QString& message)
{
    std::fprintf(stderr, "velmira-db: %s\n", qPrintable(message));
    return 1;
}

bool lis(const QString& nom, QByteArray& contenu, QString& erreur)
{
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) {
        erreur = QStringLiteral("%1: %2").arg(nom, fichier.errorString());
        return false;
    }
    contenu = fichier.readAll();
    return true;
}

// All sources fill the same map, so a key given in two files is refused just as one given twice in
// a file. Nothing is written until every source has been read.
int construit(const QStringList& sources, const QString& sortie)
{
    TextesParCle textes;
    for (const QString& nom : sources) {
        QByteArray contenu;
        QString erreur;
        if (!lis(nom, contenu, erreur) || !lisSource(nom, contenu, textes, &erreur))
            return echec(erreur);
    }
    // QSaveFile writes beside the target and replaces it only on commit, so a failed build leaves
    // an existing database as it was.
    QSaveFile fichier(sortie);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(compileBase(textes)) < 0 || !fichier.commit())
        return echec(QStringLiteral("%1: %2").arg(sortie, fichier.errorString()));
    return 0;
}

int restitue(const QString& nom)
{
    QByteArray base, source;
    QString erreur;
    if (!lis(nom, base, erreur))
        return echec(erreur);
    // This message does not name the file, so the name is added here; the one from lis already has
    // it.
    if (!sourceDeBase(base, &source, &erreur))
        return echec(QStringLiteral("%1: %2").arg(nom, erreur));
    // Reached only once the source has been built again into the same bytes, so a refused database
    // prints nothing on stdout.
    std::fwrite(source.constData(), 1, size_t(source.size()), stdout);
    return 0;
}

int verifie(const QString& dossier)
{
    const BilanDuJeu bilan = verifieJeu(dossier);
    for (const QString& defaut : bilan.defauts)
        std::printf("%s\n", qPrintable(defaut));
    // The last two places vanish when their count is zero: 57 good images, no drawing and one name
    // end in "57 images sur 57, 1 figure nommée".
    const QString compte =
        QStringLiteral("%1 clés lues sur %2, %3 images sur 57%4%5")
            .arg(bilan.clesLuesPresentes)
            .arg(clesLues().size())
            .arg(bilan.imagesBonnes)
            .arg(bilan.dessinsBons == 0 ? QString() : QStringLiteral(", %1 dessins").arg(bilan.dessinsBons))
            .arg(bilan.figuresNommees == 0   ? QString()
                 : bilan.figuresNommees == 1 ? QStringLiteral(", 1 figure nommée")
                                             : QStringLiteral(", %1 figures nommées").arg(bilan.figuresNommees));
    const qsizetype n = bilan.defauts.size();
    const QString verdict = n == 0   ? QStringLiteral("le jeu est complet")
                            : n == 1 ? QStringLiteral("1 défaut")
                                     : QStringLiteral("%1 défauts").arg(n);
    std::printf("%s : %s (%s).\n", qPrintable(dossier), qPrintable(verdict), qPrintable(compte));
    return n == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The deck check renders the cards' vector drawings, text and all: a
    // windowing platform is needed, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    // At least one source must stand between the command and the output: "build a b out" has four
    // arguments, and mid(1, 2) keeps a and b.
    if (arguments.size() >= 3 && arguments[0] == QLatin1String("build"))
        return construit(arguments.mid(1, arguments.size() - 2), arguments.last());
    if (arguments.size() == 2 && arguments[0] == QLatin1String("dump"))
        return restitue(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("verifie"))
        return verifie(arguments[1]);
    std::fprintf(stderr, "usage: velmira-db build SOURCE... OUT.dir\n"
                         "       velmira-db dump IN.dir\n"
                         "       velmira-db verifie DOSSIER\n");
    return 2;
}
