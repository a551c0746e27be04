#include "tools/sourceTextes.h"

#include "texts/ligneTexte.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

// Splits an over-long record at spaces. A continuation never begins with a
// space or "µ", which would read as a layout marker. The line is walked once,
// never copied whole, so a line of megabytes splits in linear time.
enum class Coupe { Faite, MotTropLong, SeulementAvantUnParagraphe };
Coupe decoupe(QByteArrayView texte, QList<QByteArray>& enregistrements)
{
    while (texte.size() > tailleTexte) {
        qsizetype coupure = -1;
        qsizetype suite = 0;
        bool avantUnParagraphe = false;
        for (qsizetype i = tailleTexte; i >= 1 && coupure < 0; --i) {
            if (texte[i] != ' ' || texte[i - 1] == ' ')
                continue;
            suite = i;
            while (suite < texte.size() && texte[suite] == ' ')
                ++suite;
            if (suite < texte.size() && texte[suite] != marqueParagraphe)
                coupure = i;
            else if (suite < texte.size())
                avantUnParagraphe = true;
        }
        if (coupure < 0)
            return avantUnParagraphe ? Coupe::SeulementAvantUnParagraphe : Coupe::MotTropLong;
        enregistrements.append(texte.first(coupure).toByteArray());
        texte = texte.sliced(suite);
    }
    enregistrements.append(texte.toByteArray());
    return Coupe::Faite;
}

// The first character of `ligne` that Windows-1252 cannot spell: a table
// made once, so a line of megabytes is looked at in one pass.
std::optional<QChar> horsDeCp1252(const QString& ligne)
{
    static const QSet<QChar> possibles = [] {
        QSet<QChar> caracteres;
        QStringDecoder depuisCp1252("windows-1252");
        for (int octet = 0; octet < 256; ++octet) {
            const char c = char(octet);
            for (QChar q : QString(depuisCp1252.decode(QByteArrayView(&c, 1))))
                if (q != QChar::ReplacementCharacter)
                    caracteres.insert(q);
        }
        return caracteres;
    }();
    for (QChar c : ligne)
        if (!possibles.contains(c))
            return c;
    return std::nullopt;
}

// A line as an error message quotes it: the start of a long one.
QString cite(const QString& texte)
{
    constexpr qsizetype plusLong = 60;
    return texte.size() <= plusLong ? texte : texte.first(plusLong) + QStringLiteral("…");
}

// A control character has no place in a record: the program shows it as a
// blank, and no source could give it back (a CR is read as a line end).
std::optional<QChar> controleDans(const QString& ligne)
{
    for (QChar c : ligne)
        if (c.category() == QChar::Other_Control)
            return c;
    return std::nullopt;
}

}  // namespace

bool lisSource(const QString& nomFichier, const QByteArray& contenu, TextesParCle& textes, QString* erreur)
{
    static const QRegularExpression entete(QStringLiteral("^\\[(-?[0-9]+)\\]$"));
    const QList<QByteArray> lignes = contenu.split('\n');
    QList<QByteArray>* courant = nullptr;
    auto echec = [&](int numero, const QString& message) {
        *erreur = QStringLiteral("%1:%2: %3").arg(nomFichier).arg(numero).arg(message);
        return false;
    };
    // One converter each for the whole file: making one costs more than a line.
    QStringDecoder depuisUtf8(QStringDecoder::Utf8);
    QStringEncoder versCp1252("windows-1252");
    for (int i = 0; i < lignes.size(); ++i) {
        QByteArray brute = lignes[i];
        if (brute.endsWith('\r'))
            brute.chop(1);
        if (brute.isEmpty() || brute.startsWith('#'))
            continue;
        depuisUtf8.resetState();
        QString ligne = depuisUtf8.decode(brute);
        if (depuisUtf8.hasError())
            return echec(i + 1, QStringLiteral("ce n'est pas du texte UTF-8"));
        const auto cle = entete.match(ligne);
        if (cle.hasMatch()) {
            bool ok = false;
            const qint64 valeur = cle.captured(1).toLongLong(&ok);
            if (!ok || valeur < std::numeric_limits<qint32>::min() || valeur > std::numeric_limits<qint32>::max())
                return echec(i + 1, QStringLiteral("clé hors des limites : %1").arg(cite(cle.captured(1))));
            if (textes.contains(qint32(valeur)))
                return echec(i + 1, QStringLiteral("clé en double : %1").arg(cle.captured(1)));
            courant = &textes[qint32(valeur)];
            continue;
        }
        if (ligne.startsWith(u'['))
            return echec(i + 1, QStringLiteral("en-tête de clé mal formé : %1").arg(cite(ligne)));
        if (!courant)
            return echec(i + 1, QStringLiteral("texte avant le premier en-tête de clé"));
        if (const auto c = controleDans(ligne))
            return echec(i + 1, QStringLiteral("caractère de contrôle U+%1 dans le texte")
                                    .arg(QString::number(c->unicode(), 16).toUpper().rightJustified(4, u'0')));
        if (ligne.startsWith(u'\\'))
            ligne.remove(0, 1);
        versCp1252.resetState();
        const QByteArray texte = versCp1252.encode(ligne);
        if (versCp1252.hasError()) {
            if (const auto c = horsDeCp1252(ligne))
                return echec(i + 1, QStringLiteral("caractère impossible en Windows-1252 : « %1 » (U+%2)")
                                        .arg(*c)
                                        .arg(c->unicode(), 4, 16, QLatin1Char('0')));
            return echec(i + 1, QStringLiteral("caractère impossible en Windows-1252"));
        }
        switch (decoupe(texte, *courant)) {
        case Coupe::Faite: break;
        case Coupe::MotTropLong:
            return echec(i + 1, QStringLiteral("un mot de plus de 79 octets ne peut pas être coupé"));
        case Coupe::SeulementAvantUnParagraphe:
            return echec(i + 1,
                         QStringLiteral("cette ligne de plus de 79 octets ne peut être coupée qu'avant un « µ », "
                                        "qui commencerait un paragraphe ; mettez une espace ou un mot sans « µ » "
                                        "avant le 80e octet"));
        }
    }
    return true;
}

QByteArray compileBase(const TextesParCle& textes)
{
    QByteArray base;
    for (auto it = textes.cbegin(); it != textes.cend(); ++it) {
        float numero = 0;
        for (const QByteArray& texte : it.value())
            ajouteLigneTexte(base, {it.key(), ++numero, texte});
    }
    return base;
}

bool sourceDeBase(const QByteArray& base, QByteArray* source, QString* erreur)
{
    if (base.size() % tailleLigne != 0) {
        *erreur = QStringLiteral("la taille du fichier (%1 octets) n'est pas un multiple de 87").arg(base.size());
        return false;
    }
    QStringDecoder depuisCp1252("windows-1252");
    QString texteSource;
    const qint64 n = base.size() / tailleLigne;
    for (qint64 r = 1; r <= n; ++r) {
        const ligneTexte ligne = lisLigneTexte(base.constData() + (r - 1) * tailleLigne);
        if (r == 1 || lisLigneTexte(base.constData() + (r - 2) * tailleLigne).cle != ligne.cle) {
            const QString chiffres = QStringLiteral("%1").arg(qAbs(qint64(ligne.cle)), 4, 10, QLatin1Char('0'));
            texteSource += (r > 1 ? QStringLiteral("\n[") : QStringLiteral("[")) +
                           (ligne.cle < 0 ? QStringLiteral("-") : QString()) + chiffres + QStringLiteral("]\n");
        }
        QByteArray texte = ligne.texte;
        while (texte.endsWith(' '))
            texte.chop(1);
        QString enClair = depuisCp1252.decode(texte);
        if (enClair.isEmpty())
            enClair = QStringLiteral(" ");
        else if (enClair.startsWith(u'#') || enClair.startsWith(u'[') || enClair.startsWith(u'\\'))
            enClair.prepend(u'\\');
        texteSource += enClair + u'\n';
    }
    *source = texteSource.toUtf8();

    // Whatever the source cannot say (keys out of order, line numbers out of
    // step, padding other than spaces, line breaks inside a text) shows up as
    // a difference when the source is built again.
    TextesParCle textes;
    QString erreurRelue;
    const QByteArray rebatie =
        lisSource(QStringLiteral("(source)"), *source, textes, &erreurRelue) ? compileBase(textes) : QByteArray();
    if (rebatie == base)
        return true;
    qint64 r = 1;
    while (r <= n && rebatie.mid((r - 1) * tailleLigne, tailleLigne) == base.mid((r - 1) * tailleLigne, tailleLigne))
        ++r;
    *erreur = QStringLiteral("l'enregistrement %1 ne peut pas être restitué à l'identique depuis une source").arg(r);
    return false;
}
