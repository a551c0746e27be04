#include "texts/mesureDesTextes.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// A word as it is compared: lower case, the punctuation around it and an
// elided article or pronoun before it dropped ("« l'Arbre, » -> "arbre").
QString motNu(QString mot)
{
    static const QRegularExpression bords(QStringLiteral("^[^\\p{L}\\p{N}]+|[^\\p{L}\\p{N}]+$"));
    mot = mot.toLower().replace(u'’', u'\'').remove(bords);
    const qsizetype apostrophe = mot.lastIndexOf(u'\'');
    return apostrophe >= 0 && apostrophe <= 3 ? mot.mid(apostrophe + 1) : mot;
}

QStringList motsNus(const QString& texte)
{
    QStringList nus;
    for (const QString& mot : motsDuTexte(texte))
        nus << motNu(mot);
    return nus;
}

// Words that end like a verb of « vous » or « nous » and are none.
bool verbeALImperatif(const QString& mot)
{
    static const QSet<QString> faux = {"chez", "assez", "nez", "rez", "nous", "vous", "dons", "bons"};
    return (mot.endsWith(u"ez") || mot.endsWith(u"ons")) && mot.size() > 3 && !faux.contains(mot);
}

}  // namespace

QStringList motsDuTexte(const QString& texte)
{
    static const QRegularExpression espaces(QStringLiteral("[\\s\\x{00A0}\\x{202F}]+"));
    static const QRegularExpression lettre(QStringLiteral("[\\p{L}\\p{N}]"));
    QStringList mots;
    for (const QString& mot : texte.split(espaces, Qt::SkipEmptyParts))
        if (mot.contains(lettre))
            mots << mot;
    return mots;
}

QStringList phrasesDuTexte(const QString& texte)
{
    static const QRegularExpression fin(QStringLiteral("(?<=[.!?…])[ \\t]+|[ \\t]*[\\r\\n]+[ \\t]*"));
    QStringList phrases;
    for (const QString& phrase : texte.split(fin, Qt::SkipEmptyParts))
        if (!motsDuTexte(phrase).isEmpty())
            phrases << phrase.trimmed();
    return phrases;
}

bool nommeTot(const QString& texte, const QString& nom, int mots)
{
    static const QSet<QString> articles = {"le", "la", "les"};
    QStringList figure = motsNus(nom);
    if (!figure.isEmpty() && articles.contains(figure.first()))
        figure.removeFirst();
    const QStringList debut = motsNus(texte).mid(0, mots);
    for (qsizetype i = 0; !figure.isEmpty() && i + figure.size() <= debut.size(); ++i)
        if (debut.mid(i, figure.size()) == figure)
            return true;
    return false;
}

// Whether « vous » or « nous » stands as a subject among `mots`: the verbs
// after a comma then carry on its sentence ("Vous poussez la porte, posez
// vos clés").
bool sujetDit(const QStringList& mots)
{
    for (qsizetype i = 0; i + 1 < mots.size(); ++i)
        if ((mots[i] == u"vous" || mots[i] == u"nous") && verbeALImperatif(mots[i + 1]))
            return true;
    return false;
}

bool estImperative(const QString& phrase)
{
    for (const QString& membre : phrase.split(u',')) {
        QStringList mots = motsNus(membre);
        if (!mots.isEmpty() && mots.first() == u"ne")
            mots.removeFirst();
        if (!mots.isEmpty() && verbeALImperatif(mots.first()))
            return true;
        if (sujetDit(mots))
            return false;
    }
    return false;
}
