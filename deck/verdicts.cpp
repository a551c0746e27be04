#include "deck/verdicts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <ctime>

namespace {

// Four decks of 57 pictures and 57 drawings, each line some 60 bytes and
// never more than 150 (seven numbers of at most 20 digits).
constexpr int plusDeVerdicts = 512;
constexpr qint64 plusGrosFichier = plusDeVerdicts * 150;
// A file written this recently may be written again without its time
// changing: its verdict is found anew each time.
constexpr time_t secondesDeDoute = 2;

struct Verdicts {
    QHash<QByteArray, int> connus;
    QSet<QByteArray> deCeTour;  // found or used in this run, kept first
    bool changes = false;
};

QByteArray cleDe(SorteDeFichier sorte, const struct stat& etat)
{
    const auto [appareil, inode, taille, secondes, nanosecondes] = identiteDe(etat);
    return QByteArray::number(int(sorte)) + ' ' + QByteArray::number(quint64(appareil)) + ' ' +
           QByteArray::number(quint64(inode)) + ' ' + QByteArray::number(qint64(taille)) + ' ' +
           QByteArray::number(qint64(secondes)) + ' ' + QByteArray::number(qint64(nanosecondes));
}

bool queDesChiffres(QByteArrayView champ)
{
    if (champ.isEmpty() || champ.size() > 20)
        return false;
    for (const char c : champ)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// One "key verdict" a line, the key six numbers; anything else in the file
// makes all of it untrusted: it is written anew at the next save.
QHash<QByteArray, int> lis(const QByteArray& octets)
{
    QHash<QByteArray, int> connus;
    for (const QByteArray& ligne : octets.split('\n')) {
        if (ligne.isEmpty())
            continue;
        const QList<QByteArray> champs = ligne.split(' ');
        if (champs.size() != 7 || connus.size() >= plusDeVerdicts)
            return {};
        for (const QByteArray& champ : champs)
            if (!queDesChiffres(champ))
                return {};
        const int verdict = champs.last().toInt();
        if (verdict > 255)
            return {};
        connus.insert(ligne.first(ligne.lastIndexOf(' ')), verdict);
    }
    return connus;
}

Verdicts& verdicts()
{
    static Verdicts tous = [] {
        Verdicts lus;
        const ContenuDeFichier contenu = lisFichierBorne(QFile::encodeName(fichierDesVerdicts()), plusGrosFichier);
        if (contenu.etat == EtatDeFichier::Lu)
            lus.connus = lis(contenu.octets);
        lus.changes = contenu.etat != EtatDeFichier::Absent && lus.connus.isEmpty();
        return lus;
    }();
    return tous;
}

}  // namespace

QString fichierDesVerdicts()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/velmira/verdicts-du-jeu");
}

std::optional<int> verdictConnu(SorteDeFichier sorte, const struct stat& etat)
{
    Verdicts& tous = verdicts();
    const QByteArray cle = cleDe(sorte, etat);
    const auto trouve = tous.connus.constFind(cle);
    if (trouve == tous.connus.constEnd())
        return std::nullopt;
    // Used again, it is kept first at the next save; an unchanged deck
    // writes nothing.
    tous.deCeTour.insert(cle);
    return *trouve;
}

void retiensVerdict(SorteDeFichier sorte, const struct stat& etat, int verdict)
{
    if (etat.st_mtim.tv_sec > std::time(nullptr) - secondesDeDoute)
        return;
    Verdicts& tous = verdicts();
    const QByteArray cle = cleDe(sorte, etat);
    tous.connus.insert(cle, verdict);
    tous.deCeTour.insert(cle);
    tous.changes = true;
}

void enregistreVerdicts()
{
    Verdicts& tous = verdicts();
    if (!tous.changes)
        return;
    QByteArray texte;
    int lignes = 0;
    const auto ecris = [&](const QByteArray& cle) {
        if (lignes++ < plusDeVerdicts)
            texte += cle + ' ' + QByteArray::number(tous.connus.value(cle)) + '\n';
    };
    for (const QByteArray& cle : std::as_const(tous.deCeTour))
        ecris(cle);
    for (auto v = tous.connus.constBegin(); v != tous.connus.constEnd(); ++v)
        if (!tous.deCeTour.contains(v.key()))
            ecris(v.key());
    QDir().mkpath(QFileInfo(fichierDesVerdicts()).path());
    QSaveFile fichier(fichierDesVerdicts());
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(texte) == texte.size() && fichier.commit())
        tous.changes = false;
}
