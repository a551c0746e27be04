// velmira-db: builds a text database from readable sources, and prints the
// source of a database.
//
//   velmira-db build SOURCE... OUT.dir
//   velmira-db dump IN.dir

#include "tools/sourceTextes.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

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

int construit(const QStringList& sources, const QString& sortie)
{
    TextesParCle textes;
    for (const QString& nom : sources) {
        QByteArray contenu;
        QString erreur;
        if (!lis(nom, contenu, erreur) || !lisSource(nom, contenu, textes, &erreur))
            return echec(erreur);
    }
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
    if (!sourceDeBase(base, &source, &erreur))
        return echec(QStringLiteral("%1: %2").arg(nom, erreur));
    std::fwrite(source.constData(), 1, size_t(source.size()), stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() >= 3 && arguments[0] == QLatin1String("build"))
        return construit(arguments.mid(1, arguments.size() - 2), arguments.last());
    if (arguments.size() == 2 && arguments[0] == QLatin1String("dump"))
        return restitue(arguments[1]);
    std::fprintf(stderr, "usage: velmira-db build SOURCE... OUT.dir\n"
                         "       velmira-db dump IN.dir\n");
    return 2;
}
