#include "journal/journal.h"
#include "journal/filDuJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The free space asked of the folder's own file system: a mount table
// (which QStorageInfo reads) may have no entry for it in a chroot or a
// container, and would then say the disk is full.
bool disquePlein(const QString& dossier)
{
    struct statvfs etat { };
    return ::statvfs(QFile::encodeName(dossier).constData(), &etat) == 0 &&
           quint64(etat.f_bavail) * etat.f_frsize < 1024 * 1024;
}

// SQLite's result codes that matter for what the user is told.
constexpr int sqliteOccupe = 5;
constexpr int sqliteVerrouille = 6;
constexpr int sqliteLectureSeule = 8;
constexpr int sqliteES = 10;
constexpr int sqlitePlein = 13;
constexpr int sqliteImpossibleDOuvrir = 14;
constexpr int sqlitePasUneBase = 26;
constexpr int sqliteDossierEnLectureSeule = sqliteLectureSeule | 6 << 8;

// Whether this process may write in a folder, as the system will judge it
// (root's privileges included, or not).
bool peutEcrireDans(const QString& dossier)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(dossier).constData(), W_OK, AT_EACCESS) == 0;
}

// The primary code: SQLite gives the extended one (SQLITE_IOERR_WRITE…).
int codeDe(const QSqlError& erreur)
{
    return erreur.nativeErrorCode().toInt() & 0xff;
}

// The text a search is made on: letter case and accents aside, so that
// "reponse" finds "RÉPONSE".
QString pourLaRecherche(const QString& texte)
{
    QString plie;
    const QString decompose = texte.normalized(QString::NormalizationForm_D);
    plie.reserve(decompose.size());
    for (QChar c : decompose)
        if (c.category() != QChar::Mark_NonSpacing)
            plie += c;
    return plie.toCaseFolded();
}

QString texteCherche(const QString& question, const QString& notes, const QString& rapport)
{
    return pourLaRecherche(question + u'\n' + notes + u'\n' + rapport);
}

// A text as the journal stores it: empty rather than null, which the
// columns refuse.
QVariant texte(const QString& t)
{
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

QString enTexte(const QDateTime& quand)
{
    return quand.toUTC().toString(Qt::ISODateWithMs);
}

// Read back from the form enTexte writes, "2026-12-14T06:33:12.345Z", in
// UTC: a list of thousands of readings is read faster than a general date
// parser and a time zone lookup would allow, and shows only a few.
QDateTime dateDe(const QVariant& valeur)
{
    const QString texte = valeur.toString();
    const QStringView t(texte);
    const auto nombre = [&](qsizetype debut, qsizetype longueur) { return t.mid(debut, longueur).toInt(); };
    if (t.size() == 24 && t[4] == u'-' && t[10] == u'T' && t[23] == u'Z')
        return QDateTime(QDate(nombre(0, 4), nombre(5, 2), nombre(8, 2)),
                         QTime(nombre(11, 2), nombre(14, 2), nombre(17, 2), nombre(20, 3)), Qt::UTC);
    QDateTime quand = QDateTime::fromString(texte, Qt::ISODateWithMs);
    quand.setTimeSpec(Qt::UTC);
    return quand;
}

// Each step brings the file from one version to the next, inside the
// transaction that then records the new version.
bool versLaVersion1(QSqlQuery& q)
{
    return q.exec(QStringLiteral("CREATE TABLE lecture ("
                                 " id INTEGER PRIMARY KEY,"
                                 " quand TEXT NOT NULL,"
                                 " tirage INTEGER NOT NULL,"
                                 " mode INTEGER NOT NULL,"
                                 " dossier TEXT NOT NULL,"
                                 " rapport TEXT NOT NULL,"
                                 " question TEXT NOT NULL DEFAULT '',"
                                 " notes TEXT NOT NULL DEFAULT '')")) &&
           q.exec(QStringLiteral("CREATE TABLE lame ("
                                 " lecture INTEGER NOT NULL REFERENCES lecture(id) ON DELETE CASCADE,"
                                 " place INTEGER NOT NULL,"
                                 " carte INTEGER NOT NULL,"
                                 " PRIMARY KEY (lecture, place))"));
}

// Version 2 searches without regard to accents or letter case, on a folded
// copy of each reading's texts; finds a card through an index; and lists
// the readings from an index that holds the list's columns, rather than
// reading every report on the way to its question.
bool versLaVersion2(QSqlQuery& q)
{
    if (!q.exec(QStringLiteral("ALTER TABLE lecture ADD COLUMN cherche TEXT NOT NULL DEFAULT ''")) ||
        !q.exec(QStringLiteral("CREATE INDEX lame_carte ON lame(carte, lecture)")) ||
        !q.exec(QStringLiteral("CREATE INDEX lecture_liste ON lecture(quand, id, tirage, question)")) ||
        !q.exec(QStringLiteral("SELECT id, question, notes, rapport FROM lecture")))
        return false;
    QList<QPair<qint64, QString>> textes;
    while (q.next())
        textes.append({q.value(0).toLongLong(),
                       texteCherche(q.value(1).toString(), q.value(2).toString(), q.value(3).toString())});
    q.finish();
    if (!q.prepare(QStringLiteral("UPDATE lecture SET cherche = ? WHERE id = ?")))
        return false;
    for (const auto& [id, texte] : textes) {
        q.addBindValue(texte);
        q.addBindValue(id);
        if (!q.exec())
            return false;
    }
    return true;
}

// Version 3 finds a word through a full-text index of the folded texts, by
// their three-letter pieces (SQLite's trigram tokenizer), so that any part
// of a word is still found: a search in a hundred thousand readings reads
// the index, not every report. Triggers keep the index with the readings.
bool versLaVersion3(QSqlQuery& q)
{
    for (const char* requete :
         {"CREATE VIRTUAL TABLE lecture_mots USING fts5(cherche, content='lecture', content_rowid='id',"
          " tokenize='trigram')",
          "INSERT INTO lecture_mots(lecture_mots) VALUES ('rebuild')",
          "CREATE TRIGGER lecture_mots_ajout AFTER INSERT ON lecture BEGIN"
          " INSERT INTO lecture_mots(rowid, cherche) VALUES (new.id, new.cherche); END",
          "CREATE TRIGGER lecture_mots_retrait AFTER DELETE ON lecture BEGIN"
          " INSERT INTO lecture_mots(lecture_mots, rowid, cherche) VALUES ('delete', old.id, old.cherche); END",
          "CREATE TRIGGER lecture_mots_change AFTER UPDATE OF cherche ON lecture BEGIN"
          " INSERT INTO lecture_mots(lecture_mots, rowid, cherche) VALUES ('delete', old.id, old.cherche);"
          " INSERT INTO lecture_mots(rowid, cherche) VALUES (new.id, new.cherche); END"})
        if (!q.exec(QString::fromLatin1(requete)))
            return false;
    return true;
}

// Version 4 keeps where each card lay on its spread's board, in twips, so
// that a reading prints from the journal as its board laid it. A reading
// kept before has no place on a board (the columns are null).
bool versLaVersion4(QSqlQuery& q)
{
    for (const char* colonne : {"gauche", "haut", "largeur", "hauteur"})
        if (!q.exec(QStringLiteral("ALTER TABLE lame ADD COLUMN %1 INTEGER").arg(QLatin1String(colonne))))
            return false;
    return true;
}

using Etape = bool (*)(QSqlQuery&);
constexpr Etape etapes[Journal::version] = {versLaVersion1, versLaVersion2, versLaVersion3, versLaVersion4};

// A text as the word index's query language reads it whole: one phrase.
QString enPhrase(const QString& texte)
{
    return QStringLiteral("\"%1\"").arg(QString(texte).replace(u'"', QStringLiteral("\"\"")));
}

// Whether a query of one value answers true.
bool repondVrai(QSqlQuery& q)
{
    return q.exec() && q.next() && q.value(0).toBool();
}

bool repondVrai(QSqlQuery& q, const QString& requete)
{
    return q.prepare(requete) && repondVrai(q);
}

// Whether the word index agrees with the readings, as far as a look that
// costs a few milliseconds at open can tell: its triggers all there, one
// entry per reading, and the newest and the oldest reading found through
// the first three letters of their texts. That catches an index gone,
// emptied, zeroed, or left behind by readings written without it; not one
// damaged page amid the rest, which only SQLite's own check of every entry
// against the readings finds, in seconds on a long journal.
bool indexEnAccord(QSqlQuery& q)
{
    if (!repondVrai(q, QStringLiteral("SELECT count(*) = 3 FROM sqlite_master WHERE type = 'trigger' AND name IN"
                                      " ('lecture_mots_ajout', 'lecture_mots_retrait', 'lecture_mots_change')")) ||
        !repondVrai(q, QStringLiteral("SELECT (SELECT count(*) FROM lecture_mots_docsize) ="
                                      " (SELECT count(*) FROM lecture)")) ||
        !q.exec(QStringLiteral("SELECT id, substr(cherche, 1, 3) FROM lecture WHERE length(cherche) >= 3 AND id IN"
                               " ((SELECT min(id) FROM lecture), (SELECT max(id) FROM lecture))")))
        return false;
    QList<QPair<qint64, QString>> temoins;
    while (q.next())
        temoins.append({q.value(0).toLongLong(), q.value(1).toString()});
    q.finish();
    for (const auto& [id, debut] : temoins) {
        q.prepare(QStringLiteral("SELECT count(*) = 1 FROM lecture_mots WHERE lecture_mots MATCH ? AND rowid = ?"));
        q.addBindValue(enPhrase(debut));
        q.addBindValue(id);
        if (!repondVrai(q))
            return false;
    }
    return true;
}

// Makes the word index anew from the readings, whatever is left of it. An
// index that has lost its version or its structure cannot even be dropped:
// it is given back empty ones first.
bool refaisLIndex(QSqlQuery& q)
{
    for (const char* requete :
         {"DROP TRIGGER IF EXISTS lecture_mots_ajout", "DROP TRIGGER IF EXISTS lecture_mots_retrait",
          "DROP TRIGGER IF EXISTS lecture_mots_change",
          "CREATE TABLE IF NOT EXISTS lecture_mots_config(k PRIMARY KEY, v) WITHOUT ROWID",
          "INSERT OR REPLACE INTO lecture_mots_config(k, v) VALUES ('version', 4)",
          "CREATE TABLE IF NOT EXISTS lecture_mots_data(id INTEGER PRIMARY KEY, block BLOB)",
          "INSERT OR REPLACE INTO lecture_mots_data(id, block) VALUES (10, X'')", "DROP TABLE IF EXISTS lecture_mots",
          "DROP TABLE IF EXISTS lecture_mots_data", "DROP TABLE IF EXISTS lecture_mots_idx",
          "DROP TABLE IF EXISTS lecture_mots_docsize", "DROP TABLE IF EXISTS lecture_mots_config"})
        if (!q.exec(QString::fromLatin1(requete)))
            return false;
    return versLaVersion3(q);
}

// Who is told when a journal begins its long work, and the lock that lets
// the windows' thread set it while the journal's thread reads it.
struct Annonce {
    QMutex verrou;
    std::function<void(const QString&)> ecoute;
};

Annonce& annonce()
{
    static Annonce a;
    return a;
}

const QString colonnesLecture = QStringLiteral("id, quand, tirage, mode, dossier, rapport, question, notes");
const QString colonnesLame = QStringLiteral("place, carte, gauche, haut, largeur, hauteur");

// A reading's cards in one text, each "place * 1000 + carte" (a number is
// the least the database has to write, and to read back), in the order of
// their places, for its line of the list and its export. A value that no
// version writes reads as no card: a text or a blob is past the bounds
// and stands as "?", a real makes the sum a real, written with its decimal
// point ("5007.0"); a text may hold the very commas that part the cards.
constexpr int parPlace = 1000;
const QString lamesEnUnTexte =
    QStringLiteral("(SELECT group_concat(CASE WHEN place BETWEEN 0 AND %1 AND carte BETWEEN 0 AND %1"
                   " THEN place * %2 + carte ELSE '?' END)"
                   " FROM (SELECT place, carte FROM lame WHERE lecture = l.id ORDER BY place))")
        .arg(parPlace - 1)
        .arg(parPlace);

// The number a card stands as, or nothing for "?" or a real.
std::optional<int> lameEnNombre(QStringView texte)
{
    if (texte.isEmpty() || texte.size() > 6)
        return std::nullopt;
    int n = 0;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The cards of that text, each checked as a row read on its own is; read
// in place, without lists: an export reads 100,000 of these.
void ajouteLesLames(Lecture& lecture, const QString& texte)
{
    lecture.lames.reserve(lecture.lames.size() + texte.count(u',') + 1);
    for (QStringView reste(texte); !reste.isEmpty();) {
        const qsizetype virgule = reste.indexOf(u',');
        const QStringView lame = virgule < 0 ? reste : reste.first(virgule);
        reste = virgule < 0 ? QStringView() : reste.sliced(virgule + 1);
        if (const std::optional<int> n = lameEnNombre(lame))
            ajouteLameLue(lecture, {qlonglong(*n / parPlace), qlonglong(*n % parPlace), {}, {}, {}, {}});
        else if (!lame.isEmpty())
            ajouteLameLue(lecture, {});
    }
}

// Every change this program made to a journal, counted, so that a window
// showing the journal can tell it is behind; counted on the journal's
// thread, read on the windows'.
std::atomic<int> changements = 0;

std::unique_ptr<Journal>& journalCourant()
{
    static std::unique_ptr<Journal> journal;
    return journal;
}

}  // namespace

Journal::Journal(const QString& chemin)
    : fichier(chemin), connexion(QStringLiteral("journal-%1").arg(quintptr(this), 0, 16))
{
}

Journal::~Journal()
{
    deconnecte();
}

QString Journal::echecDOuverture() const
{
    // An empty file is one this program has just begun.
    const QFileInfo info(fichier);
    return info.exists() && !(info.isFile() && info.size() == 0)
               ? QStringLiteral("Le journal des lectures n'a pas pu être ouvert")
               : QStringLiteral("Le journal des lectures n'a pas pu être créé");
}

bool Journal::connecte()
{
    // SQLite would open a folder and fail with a word of English, and open
    // a pipe and wait on it for ever: only a regular file, or none, is used.
    const QFileInfo info(fichier);
    if (info.exists() && !info.isFile()) {
        derniereErreur = QStringLiteral("%1 (« %2 ») : %3.")
                             .arg(echecDOuverture(), QDir::toNativeSeparators(fichier),
                                  info.isDir() ? QStringLiteral("à sa place se trouve un dossier")
                                               : QStringLiteral("à sa place se trouve un fichier spécial (un tube, "
                                                                "un périphérique), pas un fichier ordinaire"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
    if (!db.isValid()) {
        derniereErreur = QStringLiteral("Le journal des lectures ne peut pas être ouvert : le pilote SQLite de Qt "
                                        "(paquet libqt6sql6-sqlite) n'est pas installé.");
        return false;
    }
    db.setDatabaseName(fichier);
    // Another running copy of the program may be writing, usually for a few
    // milliseconds, but a commit waits for the disk, which a busy machine can
    // hold for seconds: a second is not enough to keep a reading safe there.
    // A program that holds it longer than this is told.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        derniereErreur = echec(echecDOuverture(), db.lastError());
        return false;
    }
    return true;
}

void Journal::deconnecte()
{
    if (QSqlDatabase::contains(connexion)) {
        QSqlDatabase::database(connexion, false).close();
        QSqlDatabase::removeDatabase(connexion);
    }
    ouvert = false;
}

bool Journal::ouvre()
{
    occupeParUnAutre = false;
    if (ouvert)
        return true;
    avisDOuverture.clear();
    const QString dossier = QFileInfo(fichier).absolutePath();
    if (!QDir().mkpath(dossier)) {
        derniereErreur = QStringLiteral("Le journal des lectures ne peut pas être ouvert : le dossier « %1 » n'a pas "
                                        "pu être créé.")
                             .arg(QDir::toNativeSeparators(dossier));
        return false;
    }
    // A journal that could not even be begun (a full disk, say) leaves no
    // empty file behind, which the next run would take for a journal. Only
    // a file this call made is taken back, and only while it is empty.
    const int cree = ::open(QFile::encodeName(fichier).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (cree >= 0)
        ::close(cree);
    const auto sansReste = qScopeGuard([this, cree] {
        if (cree >= 0 && !ouvert)
            retireSiVide();
    });
    for (int essai = 0; essai < 2; ++essai) {
        if (!connecte()) {
            deconnecte();
            return false;
        }
        QString raison;
        switch (examine(&raison)) {
        case Etat::Sain:
            if (indexARefaire)
                annonceLeTravail(QStringLiteral("Le journal remet en état son index de recherche…"));
            ouvert = metAJour();
            if (!ouvert)
                deconnecte();
            return ouvert;
        case Etat::PlusRecent:
        case Etat::Inaccessible:
            derniereErreur = raison;
            deconnecte();
            return false;
        case Etat::Endommage:
            deconnecte();
            if (essai > 0) {
                // The new file, just made, cannot be read either.
                derniereErreur = echec(echecDOuverture(), QSqlError(raison));
                return false;
            }
            if (!metsDeCote(raison))
                return false;
            break;
        }
    }
    return false;
}

void Journal::retireSiVide()
{
    deconnecte();
    for (const QString& suffixe :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (const QFileInfo info(fichier + suffixe); info.isFile() && info.size() == 0)
            QFile::remove(fichier + suffixe);
}

Journal::Etat Journal::examine(QString* raison)
{
    QSqlQuery q(QSqlDatabase::database(connexion));
    const auto echoue = [&](const QSqlError& erreur) {
        const int code = codeDe(erreur);
        // No file yet, and none can be made: nothing to set aside.
        if (code == sqliteOccupe || code == sqliteVerrouille || !QFileInfo::exists(fichier)) {
            *raison = echec(echecDOuverture(), erreur);
            return Etat::Inaccessible;
        }
        *raison = erreur.databaseText().isEmpty() ? erreur.text() : erreur.databaseText();
        return Etat::Endommage;
    };
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return echoue(q.lastError());
    while (q.next())
        if (q.value(0).toString() != QLatin1String("ok")) {
            *raison = q.value(0).toString();
            return Etat::Endommage;
        }
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return echoue(q.lastError());
    const int versionDuFichier = q.value(0).toInt();
    if (versionDuFichier > version) {
        *raison = QStringLiteral("Le journal des lectures « %1 » vient d'une version plus récente du programme ; "
                                 "cette version ne peut pas s'en servir et n'y touche pas.")
                      .arg(QDir::toNativeSeparators(fichier));
        return Etat::PlusRecent;
    }
    if (versionDuFichier == 0) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return echoue(q.lastError());
        if (q.value(0).toInt() == 0)
            return Etat::Sain;  // a new file
        *raison = QStringLiteral("ce n'est pas un journal des lectures");
        return Etat::Endommage;
    }
    const QString colonnes = colonnesLecture + (versionDuFichier >= 2 ? QStringLiteral(", cherche") : QString());
    if (!q.exec(QStringLiteral("SELECT %1 FROM lecture LIMIT 0").arg(colonnes)) ||
        !q.exec(QStringLiteral("SELECT lecture, %1 FROM lame LIMIT 0")
                    .arg(versionDuFichier >= 4 ? colonnesLame : QStringLiteral("place, carte"))))
        return echoue(q.lastError());
    // The word index is only a copy of the readings' texts: one that does
    // not agree with them is made anew, never a reason to set them aside.
    indexARefaire = versionDuFichier >= 3 && !indexEnAccord(q);
    return Etat::Sain;
}

bool Journal::metsDeCote(const QString& raison)
{
    const QFileInfo info(fichier);
    const QString base = info.dir().filePath(
        QStringLiteral("journal-mis-de-cote-%1").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
    QString nouveau = base + QStringLiteral(".sqlite");
    for (int n = 2; QFileInfo::exists(nouveau); ++n)
        nouveau = QStringLiteral("%1-%2.sqlite").arg(base).arg(n);
    if (!QFile::rename(fichier, nouveau)) {
        derniereErreur = QStringLiteral("Le journal des lectures « %1 » ne peut pas être lu (%2) et n'a pas pu être "
                                        "mis de côté ; il est laissé tel quel et ne sera pas utilisé.")
                             .arg(QDir::toNativeSeparators(fichier), raison);
        return false;
    }
    // What SQLite keeps beside the file belongs to it: left behind, it would
    // be played back into the new journal.
    for (const QString& suffixe : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(fichier + suffixe))
            QFile::rename(fichier + suffixe, nouveau + suffixe);
    avisDOuverture = QStringLiteral("Le journal des lectures « %1 » ne pouvait pas être lu (%2).\n"
                                    "Il a été mis de côté, intact, sous le nom « %3 », et un nouveau journal commence.")
                         .arg(QDir::toNativeSeparators(fichier), raison, QDir::toNativeSeparators(nouveau));
    return true;
}

bool Journal::metAJour()
{
    QSqlDatabase db = QSqlDatabase::database(connexion);
    for (;;) {
        QSqlQuery q(db);
        // Another copy may be bringing the same file up to date: the version
        // is read again once the file is ours.
        bool fait =
            q.exec(QStringLiteral("BEGIN IMMEDIATE")) && q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
        const int versionDuFichier = fait ? q.value(0).toInt() : 0;
        const bool aJour = versionDuFichier >= version;
        if (fait && !aJour)
            fait = etapes[versionDuFichier](q) &&
                   q.exec(QStringLiteral("PRAGMA user_version = %1").arg(versionDuFichier + 1));
        // Looked at again once the file is ours: another copy may have
        // made the index anew meanwhile.
        if (fait && aJour && indexARefaire)
            fait = indexEnAccord(q) || refaisLIndex(q);
        if (fait && q.exec(QStringLiteral("COMMIT"))) {
            if (!aJour)
                continue;
            indexARefaire = false;
            return true;
        }
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être mis à jour"), q.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
}

QString Journal::echec(const QString& quoi, const QSqlError& erreur) const
{
    const QString dossier = QFileInfo(fichier).absolutePath();
    QString cause;
    occupeParUnAutre = codeDe(erreur) == sqliteOccupe || codeDe(erreur) == sqliteVerrouille;
    switch (codeDe(erreur)) {
    case sqlitePlein: cause = QStringLiteral("le disque est plein"); break;
    case sqliteOccupe:
    case sqliteVerrouille:
        cause = QStringLiteral("un autre programme l'occupe, peut-être une autre copie de l'Oracle ou une "
                               "sauvegarde en cours ; réessayez dans un moment");
        break;
    case sqliteLectureSeule:
    case sqliteImpossibleDOuvrir:
    case sqliteES:
        if (erreur.nativeErrorCode().toInt() == sqliteDossierEnLectureSeule || !peutEcrireDans(dossier))
            cause = QStringLiteral("le dossier « %1 » est en lecture seule").arg(QDir::toNativeSeparators(dossier));
        else if (codeDe(erreur) == sqliteLectureSeule)
            cause = QStringLiteral("le fichier est en lecture seule");
        else if (codeDe(erreur) == sqliteES)
            cause = disquePlein(dossier) ? QStringLiteral("le disque est plein")
                                         : QStringLiteral("l'écriture sur le disque a échoué");
        break;
    case sqlitePasUneBase: cause = QStringLiteral("ce n'est pas un journal des lectures"); break;
    }
    if (cause.isEmpty())
        cause = QStringLiteral("erreur inattendue de SQLite (%1)")
                    .arg(erreur.databaseText().isEmpty() ? erreur.text() : erreur.databaseText());
    return QStringLiteral("%1 (« %2 ») : %3.").arg(quoi, QDir::toNativeSeparators(fichier), cause);
}

bool Journal::ecrit(const std::function<bool(QSqlQuery&)>& travail, const QString& quoi)
{
    if (!ouvre())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connexion);
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")) && travail(q) && q.exec(QStringLiteral("COMMIT"))) {
        ++changements;
        return true;
    }
    derniereErreur = echec(quoi, q.lastError());
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool Journal::garde(Lecture& lecture)
{
    qint64 id = 0;
    const bool fait = ecrit(
        [&](QSqlQuery& q) {
            q.prepare(QStringLiteral("INSERT INTO lecture (quand, tirage, mode, dossier, rapport, question, notes, "
                                     "cherche) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& valeur :
                 {QVariant(enTexte(lecture.quand)), QVariant(lecture.typeTirage), QVariant(lecture.modeTirage),
                  texte(lecture.dossier), texte(lecture.rapport), texte(lecture.question), texte(lecture.notes),
                  texte(texteCherche(lecture.question, lecture.notes, lecture.rapport))})
                q.addBindValue(valeur);
            if (!q.exec())
                return false;
            id = q.lastInsertId().toLongLong();
            q.prepare(QStringLiteral("INSERT INTO lame (lecture, %1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(colonnesLame));
            for (const LameDeLecture& lame : lecture.lames) {
                // A card that lay on no board keeps no place (null).
                const QRect& d = lame.dessin;
                const auto surLaPlanche = [&d](int valeur) { return d.isEmpty() ? QVariant() : QVariant(valeur); };
                for (const QVariant& valeur :
                     {QVariant(id), QVariant(lame.place), QVariant(lame.carte), surLaPlanche(d.x()),
                      surLaPlanche(d.y()), surLaPlanche(d.width()), surLaPlanche(d.height())})
                    q.addBindValue(valeur);
                if (!q.exec())
                    return false;
            }
            return true;
        },
        QStringLiteral("La lecture n'a pas pu être gardée dans le journal"));
    if (fait)
        lecture.id = id;
    return fait;
}

bool Journal::changeNotes(qint64 id, const QString& notes)
{
    return ecrit(
        [&](QSqlQuery& q) {
            q.prepare(QStringLiteral("SELECT question, rapport FROM lecture WHERE id = ?"));
            q.addBindValue(id);
            if (!q.exec() || !q.next())
                return false;
            const QString cherche = texteCherche(q.value(0).toString(), notes, q.value(1).toString());
            q.finish();
            q.prepare(QStringLiteral("UPDATE lecture SET notes = ?, cherche = ? WHERE id = ?"));
            q.addBindValue(texte(notes));
            q.addBindValue(cherche);
            q.addBindValue(id);
            return q.exec();
        },
        QStringLiteral("Les notes n'ont pas pu être enregistrées dans le journal"));
}

bool Journal::supprime(qint64 id)
{
    return ecrit(
        [&](QSqlQuery& q) {
            for (const QString& requete : {QStringLiteral("DELETE FROM lame WHERE lecture = ?"),
                                           QStringLiteral("DELETE FROM lecture WHERE id = ?")}) {
                q.prepare(requete);
                q.addBindValue(id);
                if (!q.exec())
                    return false;
            }
            return true;
        },
        QStringLiteral("La lecture n'a pas pu être supprimée du journal"));
}

QString requeteDeLaListe(const QString& filtre)
{
    return QStringLiteral("SELECT l.id, l.quand, l.tirage, l.question, %1 FROM lecture l %2"
                          " ORDER BY l.quand DESC, l.id DESC")
        .arg(lamesEnUnTexte, filtre);
}

namespace {

// What a search asks of the database: the WHERE clause of the list, the
// query that counts what it finds, and the value both are bound to. A whole
// number 1..57 finds the readings with that card, any other text is looked
// for in the questions, notes and reports.
struct Filtre {
    QString clause;
    QString compte;
    QVariant valeur;
};

Filtre filtreDe(const QString& recherche)
{
    const QString terme = recherche.trimmed();
    bool estNombre = false;
    const int carte = terme.toInt(&estNombre);
    if (estNombre && carte >= 1 && carte <= 57)
        // Counted in the cards' index alone.
        // The list walks its index newest first and stops at a page: each
        // reading is asked whether it holds the card.
        return {QStringLiteral("WHERE EXISTS (SELECT 1 FROM lame m WHERE m.lecture = l.id AND m.carte = ?)"),
                QStringLiteral("SELECT count(DISTINCT lecture) FROM lame WHERE carte = ?"), carte};
    const QString plie = pourLaRecherche(terme);
    // The index holds pieces of three letters: a longer text is found
    // through it, as one phrase; a shorter one is looked for in every text.
    if (plie.size() >= 3)
        return {QStringLiteral("WHERE l.id IN (SELECT rowid FROM lecture_mots WHERE lecture_mots MATCH ?)"),
                QStringLiteral("SELECT count(*) FROM lecture_mots WHERE lecture_mots MATCH ?"), enPhrase(plie)};
    if (!terme.isEmpty())
        return {QStringLiteral("WHERE instr(l.cherche, ?) > 0"),
                QStringLiteral("SELECT count(*) FROM lecture l WHERE instr(l.cherche, ?) > 0"), plie};
    return {QString(), QStringLiteral("SELECT count(*) FROM lecture"), {}};
}

}  // namespace

std::optional<int> Journal::nombreDEntrees(const QString& recherche)
{
    if (!ouvre())
        return std::nullopt;
    const Filtre filtre = filtreDe(recherche);
    QSqlQuery q(QSqlDatabase::database(connexion));
    q.prepare(filtre.compte);
    if (filtre.valeur.isValid())
        q.addBindValue(filtre.valeur);
    if (!q.exec() || !q.next()) {
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être lu"), q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

std::optional<QList<EntreeDuJournal>> Journal::entrees(const QString& recherche, int debut, int nombre)
{
    if (!ouvre())
        return std::nullopt;
    const Filtre filtre = filtreDe(recherche);
    QSqlQuery q(QSqlDatabase::database(connexion));
    q.setForwardOnly(true);
    q.prepare(requeteDeLaListe(filtre.clause) + QStringLiteral(" LIMIT ? OFFSET ?"));
    if (filtre.valeur.isValid())
        q.addBindValue(filtre.valeur);
    q.addBindValue(nombre);  // -1: no limit
    q.addBindValue(debut);
    if (!q.exec()) {
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être lu"), q.lastError());
        return std::nullopt;
    }
    QList<EntreeDuJournal> liste;
    while (q.next()) {
        Lecture cartes;
        ajouteLesLames(cartes, q.value(4).toString());
        liste.append({q.value(0).toLongLong(), dateDe(q.value(1)), short(q.value(2).toInt()), cartesDeLecture(cartes),
                      q.value(3).toString()});
    }
    return liste;
}

Lecture Journal::lectureDe(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), dateDe(q.value(1)),    short(q.value(2).toInt()), short(q.value(3).toInt()), {},
            q.value(4).toString(),   q.value(5).toString(), q.value(6).toString(),     q.value(7).toString()};
}

void Journal::lisLesLames(Lecture& lecture)
{
    QSqlQuery q(QSqlDatabase::database(connexion));
    q.prepare(QStringLiteral("SELECT %1 FROM lame WHERE lecture = ? ORDER BY place").arg(colonnesLame));
    q.addBindValue(lecture.id);
    if (q.exec())
        while (q.next())
            ajouteLameLue(lecture, {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
}

std::optional<Lecture> Journal::lecture(qint64 id)
{
    if (!ouvre())
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connexion));
    q.prepare(QStringLiteral("SELECT %1 FROM lecture WHERE id = ?").arg(colonnesLecture));
    q.addBindValue(id);
    if (!q.exec()) {
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être lu"), q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Lecture l = lectureDe(q);
    q.finish();
    lisLesLames(l);
    return l;
}

bool Journal::parcourt(const std::function<bool(const Lecture&)>& chaque)
{
    if (!ouvre())
        return false;
    // One reading at a time, however many the journal holds.
    QSqlQuery q(QSqlDatabase::database(connexion));
    q.setForwardOnly(true);
    // The cards come with each reading, in the same query.
    if (!q.exec(QStringLiteral("SELECT %1, %2 FROM lecture l ORDER BY l.quand DESC, l.id DESC")
                    .arg(colonnesLecture, lamesEnUnTexte))) {
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être lu"), q.lastError());
        return false;
    }
    while (q.next()) {
        Lecture l = lectureDe(q);
        ajouteLesLames(l, q.value(8).toString());
        if (!chaque(l))
            return false;
    }
    if (q.lastError().isValid()) {
        derniereErreur = echec(QStringLiteral("Le journal des lectures n'a pas pu être lu"), q.lastError());
        return false;
    }
    return true;
}

Journal& journalDesLectures()
{
    std::unique_ptr<Journal>& journal = journalCourant();
    if (!journal)
        journal = std::make_unique<Journal>(cheminDuJournalDesLectures());
    return *journal;
}

QString cheminDuJournalDesLectures()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velmira/journal.sqlite";
}

void annonceLeTravail(const QString& texte)
{
    Annonce& a = annonce();
    const QMutexLocker garde(&a.verrou);
    if (a.ecoute)
        a.ecoute(texte);
}

void quandLeJournalTravaille(std::function<void(const QString&)> ecoute)
{
    Annonce& a = annonce();
    const QMutexLocker garde(&a.verrou);
    a.ecoute = std::move(ecoute);
}

int changementsDuJournal()
{
    return changements;
}

void fermeJournalDesLectures()
{
    filDuJournal::execute([](Journal&) { journalCourant().reset(); });
}
