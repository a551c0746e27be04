#include "deck/figures.h"

#include "deck/jeu.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace {

// The names of the deck in use, by card number; empty where it has none.
std::array<QString, nombreDeLames + 1> nomsDuJeu;

}  // namespace

bool lisFigures(const QByteArray& contenu, QList<Figure>& figures, QString* erreur)
{
    const QList<QByteArray> lignes = contenu.split('\n');
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString ligne = QString::fromUtf8(lignes[i]).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u'#'))
            continue;
        const QStringList champs = ligne.split(u'\t');
        bool nombre = false;
        Figure figure;
        figure.numero = champs[0].trimmed().toInt(&nombre);
        figure.nom = champs.value(1).trimmed();
        figure.theme = champs.value(2).trimmed();
        figure.famille = champs.value(3).trimmed();
        QString faute;
        if (!nombre || !estPosition(figure.numero))
            faute = QStringLiteral("un numéro de lame de 1 à 57 doit commencer la ligne");
        else if (figure.nom.isEmpty())
            faute = QStringLiteral("le nom de la lame manque après le numéro et une tabulation");
        else if (std::any_of(figures.cbegin(), figures.cend(),
                             [&](const Figure& f) { return f.numero == figure.numero; }))
            faute = QStringLiteral("la lame %1 est déjà nommée plus haut").arg(figure.numero);
        if (!faute.isEmpty()) {
            if (erreur)
                *erreur = QStringLiteral("ligne %1 : %2").arg(i + 1).arg(faute);
            return false;
        }
        figures.append(figure);
    }
    return true;
}

void lisNomsDuJeu()
{
    nomsDuJeu.fill(QString());
    QFile fichier(fichierDesFigures);
    // A names list is a few kilobytes; anything far larger is not one.
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > 64 * 1024)
        return;
    QList<Figure> figures;
    if (!lisFigures(fichier.readAll(), figures, nullptr))
        return;
    for (const Figure& figure : figures)
        nomsDuJeu[size_t(figure.numero)] = figure.nom;
}

QString nomDeFigure(int carte)
{
    return estPosition(carte) ? nomsDuJeu[size_t(carte)] : QString();
}

QString nomDeLame(const QString& code)
{
    const QString nom = nomDeFigure(code.toInt());
    return nom.isEmpty() ? QStringLiteral("lame ") + code : QStringLiteral("%1 (%2)").arg(nom, code);
}

QString carteNommee(int carte)
{
    const QString nom = nomDeFigure(carte);
    return nom.isEmpty() ? QString::number(carte) : QStringLiteral("%1 (%2)").arg(nom, codeDeLame(carte));
}
