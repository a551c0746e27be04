#include "deck/figures.h"

#include "deck/jeu.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

// The names of the deck in use, by card number; empty where it has none.
std::array<QString, nombreDeLames + 1> nomsDuJeu;

// A character that no name may carry: control characters (but the tab that
// separates the columns), invisible format characters such as the direction
// overrides, and line or paragraph separators.
bool horsDUnNom(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control: return c != u'\t';
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// The fault of a line's text, or nothing: bytes that are not UTF-8, a
// character no name may carry.
QString defautDuTexte(const QByteArray& octets, QString& texte)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    texte = utf8.decode(octets);
    if (utf8.hasError())
        return QStringLiteral("le texte n'est pas en UTF-8");
    texte = texte.trimmed();
    for (const QChar c : std::as_const(texte))
        if (horsDUnNom(c))
            return QStringLiteral("le caractère de commande U+%1 n'a pas sa place dans un nom")
                .arg(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    return {};
}

// What is wrong with a line read into `figure` (`nombre`: whether it began
// with a number), given the figures named above it.
QString fauteDeFigure(const Figure& figure, bool nombre, const QList<Figure>& figures)
{
    if (!nombre || !estPosition(figure.numero))
        return QStringLiteral("un numéro de lame de 1 à 57 doit commencer la ligne");
    if (figure.nom.isEmpty())
        return QStringLiteral("le nom de la lame manque après le numéro et une tabulation");
    if (std::any_of(figures.cbegin(), figures.cend(), [&](const Figure& f) { return f.numero == figure.numero; }))
        return QStringLiteral("la lame %1 est déjà nommée plus haut").arg(figure.numero);
    return {};
}

}  // namespace

bool lisFigures(const QByteArray& contenu, QList<Figure>& figures, QString* erreur)
{
    // A byte order mark is how some editors begin a UTF-8 file.
    const QList<QByteArray> lignes = (contenu.startsWith("\xEF\xBB\xBF") ? contenu.sliced(3) : contenu).split('\n');
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        QString ligne;
        const QString defaut = defautDuTexte(lignes[i], ligne);
        if (defaut.isEmpty() && (ligne.isEmpty() || ligne.startsWith(u'#')))
            continue;
        const QStringList champs = ligne.split(u'\t');
        bool nombre = false;
        Figure figure;
        figure.numero = champs[0].trimmed().toInt(&nombre);
        figure.nom = champs.value(1).trimmed();
        figure.theme = champs.value(2).trimmed();
        figure.famille = champs.value(3).trimmed();
        if (const QString faute = defaut.isEmpty() ? fauteDeFigure(figure, nombre, figures) : defaut;
            !faute.isEmpty()) {
            if (erreur)
                *erreur = QStringLiteral("ligne %1 : %2").arg(i + 1).arg(faute);
            return false;
        }
        figures.append(figure);
    }
    return true;
}

QString lamesSansNom(const QList<Figure>& figures)
{
    std::array<bool, nombreDeLames + 2> nommee{};
    for (const Figure& figure : figures)
        nommee[size_t(figure.numero)] = true;
    nommee[nombreDeLames + 1] = true;
    // Runs of three cards or more as "10 à 12", shorter ones card by card.
    QStringList sansNom;
    int combien = 0;
    for (int debut = 1; debut <= nombreDeLames; ++debut) {
        if (nommee[size_t(debut)])
            continue;
        int fin = debut;
        while (!nommee[size_t(fin + 1)])
            ++fin;
        combien += fin - debut + 1;
        if (fin - debut >= 2)
            sansNom << QStringLiteral("%1 à %2").arg(codeDeLame(debut), codeDeLame(fin));
        else
            for (int carte = debut; carte <= fin; ++carte)
                sansNom << codeDeLame(carte);
        debut = fin;
    }
    if (combien <= 1)
        return combien ? QStringLiteral("la lame %1 n'a pas de nom").arg(sansNom[0]) : QString();
    const QString derniere = sansNom.takeLast();
    const QString lames = sansNom.isEmpty() ? derniere : sansNom.join(QStringLiteral(", ")) + " et " + derniere;
    return QStringLiteral("les lames %1 n'ont pas de nom").arg(lames);
}

ListeDesFigures lisListeDesFigures(const QString& dossier)
{
    // Only a regular file, opened without blocking and read no further than
    // a names list can run: a pipe or a device under its name cannot hold
    // the program's start.
    const ContenuDeFichier contenu =
        lisFichierBorne(QFile::encodeName(QDir(dossier).filePath(fichierDesFigures)), plusGrandeListe);
    ListeDesFigures liste;
    liste.etat = contenu.etat;
    liste.presente = contenu.etat != EtatDeFichier::Absent;
    if (contenu.etat != EtatDeFichier::Lu && liste.presente)
        liste.defaut = raisonEnFrancais(contenu.etat, plusGrandeListe);
    else if (!lisFigures(contenu.octets, liste.figures, &liste.defaut))
        liste.figures.clear();
    return liste;
}

void lisNomsDuJeu()
{
    nomsDuJeu.fill(QString());
    for (const Figure& figure : lisListeDesFigures(QDir::currentPath()).figures)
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
    // Put together rather than formatted: an export names 1.4 million cards.
    return nom.isEmpty() ? QString::number(carte) : nom + QStringLiteral(" (") + codeDeLame(carte) + u')';
}

namespace {
// A name as it is searched: its letters without their accents.
QString sansAccents(const QString& texte)
{
    QString base;
    for (const QChar c : texte.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    return base;
}
}  // namespace

int lameDemandee(const QString& saisie)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d{1,2})\\s*$|\\((\\d{1,2})\\)\\s*$"));
    if (const QRegularExpressionMatch m = numero.match(saisie); m.hasMatch()) {
        const int carte = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
        return carte >= 1 && carte <= nombreDeLames ? carte : 0;
    }
    const QString cherche = sansAccents(saisie.trimmed());
    if (cherche.isEmpty())
        return 0;
    for (int carte = 1; carte <= nombreDeLames; ++carte)
        if (sansAccents(nomDeFigure(carte)).contains(cherche, Qt::CaseInsensitive))
            return carte;
    return 0;
}
