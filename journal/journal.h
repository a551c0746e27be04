#pragma once
// The journal of readings: a SQLite file at the desktop's data location
// (…/velmira/journal.sqlite) that any number of running copies of the
// program share. Every write is one transaction; a write that fails leaves
// every reading already kept as it was. A file that cannot be read as a
// journal is never written over: it is set aside under a new name, the user
// is told where, and a new journal starts.

#include "journal/lecture.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QSqlError;
class QSqlQuery;

// A line of the journal's list.
struct EntreeDuJournal {
    qint64 id = 0;
    QDateTime quand;  // in UTC
    short typeTirage = 0;
    QString cartes;  // "5, 7, 5, 7"
    QString question;
};

class Journal {
public:
    // The schema this program writes; older files are brought up to it.
    static constexpr int version = 4;
    // The longest question a reading is kept with, in characters: the
    // dialog that asks for it takes no more, and says so.
    static constexpr int plusLongueQuestion = 1000;

    explicit Journal(const QString& chemin);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    QString chemin() const { return fichier; }

    // Opens the file on first use. False when the journal cannot be used at
    // all this time (the reason in erreur()); a damaged file set aside is
    // told in avis() and the journal opens anew.
    bool ouvre();
    QString erreur() const { return derniereErreur; }
    QString avis() const { return avisDOuverture; }
    // Whether the last failure was another program holding the file: trying
    // again later may succeed.
    bool occupe() const { return occupeParUnAutre; }

    // Keeps a reading, its cards included, and gives it its number; false,
    // with erreur(), when the write failed.
    bool garde(Lecture& lecture);
    bool changeNotes(qint64 id, const QString& notes);
    bool supprime(qint64 id);

    // Newest first, `nombre` of them (-1: all) from the `debut`th. A search
    // for a whole number 1..57 finds the readings with that card; any other
    // text is looked for in the questions, notes and reports, letter case
    // and accents aside. Nothing when the journal could not be read (the
    // reason in erreur()).
    std::optional<QList<EntreeDuJournal>> entrees(const QString& recherche = QString(), int debut = 0, int nombre = -1);
    // How many readings that search finds.
    std::optional<int> nombreDEntrees(const QString& recherche = QString());
    std::optional<Lecture> lecture(qint64 id);
    // Every reading, newest first, whole, one at a time, for as long as
    // `chaque` returns true. False when it stopped or the journal could not
    // be read (the reason in erreur()).
    bool parcourt(const std::function<bool(const Lecture&)>& chaque);

private:
    enum class Etat { Sain, Endommage, PlusRecent, Inaccessible };
    bool connecte();
    void deconnecte();
    Etat examine(QString* raison);
    bool metsDeCote(const QString& raison);
    void retireSiVide();
    bool metAJour();
    // Runs `travail` in one transaction on the query it is given; a step
    // that fails returns false and leaves its error in the query.
    bool ecrit(const std::function<bool(QSqlQuery&)>& travail, const QString& quoi);
    static Lecture lectureDe(const QSqlQuery& q);
    void lisLesLames(Lecture& lecture);
    QString echec(const QString& quoi, const QSqlError& erreur) const;
    QString echecDOuverture() const;

    QString fichier;
    QString connexion;
    bool ouvert = false;
    QString derniereErreur;
    QString avisDOuverture;
    mutable bool occupeParUnAutre = false;
    // The word index was found at odds with the readings: it is made anew
    // as the file is brought up to date.
    bool indexARefaire = false;
};

// The query that lists the readings (id, date, spread, question, cards),
// newest first, under a WHERE clause (empty for all of them).
QString requeteDeLaListe(const QString& filtre);

// The journal of the user running the program, at the desktop's data
// location; opened on first use. Used on the journal's own thread only
// (filDuJournal.h).
Journal& journalDesLectures();
QString cheminDuJournalDesLectures();
// Tells `ecoute`, on the journal's thread, when a journal begins work that
// takes long (its word index made anew from its readings: seconds on a long
// journal), with what the user may be shown meanwhile; and says it.
void quandLeJournalTravaille(std::function<void(const QString&)> ecoute);
void annonceLeTravail(const QString& texte);
// How many changes this program has made to a journal so far.
int changementsDuJournal();
// Closes it, so the next use opens it again where the data location then
// points (tests), once the work asked before is done.
void fermeJournalDesLectures();
