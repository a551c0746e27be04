#pragma once
// What the tests share: a temporary current directory holding a small
// database written from a table of records and small generated card pictures,
// and the clean-up of every window between tests.

#include "journal/filDuJournal.h"

#include <QApplication>
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <functional>
#include <initializer_list>

// Runs a step that checks as it goes (a helper that uses QVERIFY) and ends
// the calling function at once if the step failed, rather than go on with a
// window that never opened into a crash that hides the first failure.
#define FAIT(...)                                                                                                      \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

class FenetreTirage;
class QAbstractScrollArea;
struct CroixEnCours;
struct Presentation;
struct Seance;
struct Tirage;

struct Enregistrement {
    qint32 cle;
    QString texte;  // encoded to Windows-1252, padded with spaces
};

// A well-formed database: records in the order given, line numbers counted
// within each key's run.
QByteArray baseDe(const QList<Enregistrement>& enregistrements);

// One record as it stands in the file, for damaged databases.
QByteArray enregistrementBrut(qint32 cle, float numLigne, const QByteArray& texte = "texte");

// A temporary folder that is the current directory while the object lives.
class DossierDeTest {
public:
    DossierDeTest();
    ~DossierDeTest();

    QString chemin() const { return dossier.path(); }
    void ecrisFichier(const QString& nom, const QByteArray& contenu) const;
    QByteArray lisFichier(const QString& nom) const;
    void ecrisBase(const QByteArray& base) const { ecrisFichier(QStringLiteral("velmira1.dir"), base); }
    // velmiraNN.gif for each card, 201 x 349, each a different flat colour.
    void ecrisImages(const QList<int>& cartes) const;
    QStringList fichiers() const;

private:
    QTemporaryDir dossier;
    QString precedent;
};

// Root ignores permission bits; this drops that privilege while it lives, so
// that a read-only folder is read-only for the test too. A privilege belongs
// to a thread: the journal's own thread drops it as well.
class SansPasseDroit {
public:
    SansPasseDroit();
    ~SansPasseDroit();

private:
    bool retire = false;
};

// The permissions of a file or folder changed while it lives, and given
// back when it ends, whether the test passed or failed on the way.
class DroitsProvisoires {
public:
    DroitsProvisoires(const QString& chemin, QFileDevice::Permissions droits);
    ~DroitsProvisoires();
    DroitsProvisoires(const DroitsProvisoires&) = delete;
    DroitsProvisoires& operator=(const DroitsProvisoires&) = delete;
    // Whether the change took.
    bool faits() const { return change; }

private:
    QString chemin;
    QFileDevice::Permissions avant;
    bool change = false;
};

// The files this process writes held to `octets` while it lives, as on a
// full disk (SIGXFSZ ignored, so a write fails rather than kill the test);
// the limit and the signal's handling come back when it ends.
class DisquePleinProvisoire {
public:
    explicit DisquePleinProvisoire(qint64 octets);
    ~DisquePleinProvisoire();
    DisquePleinProvisoire(const DisquePleinProvisoire&) = delete;
    DisquePleinProvisoire& operator=(const DisquePleinProvisoire&) = delete;
    bool faite() const { return change; }

private:
    struct Limite {
        unsigned long long courante, maximale;
    } avant{};
    void (*signalAvant)(int) = SIG_ERR;
    bool change = false;
};

// What a screen reader says of a control: its accessible name.
QString nomAccessible(QWidget* w);

// The one top-level window with this object name, or null.
QWidget* fenetre(const QString& nom);

// Closes and deletes every window and forgets the messages already given.
void fermeToutesLesFenetres();

// What every test of the program starts with: the program started in the
// current folder, its menu on screen.
void demarreLeProgramme();
// What every test ends with: the pictures decoded and their messages given,
// every window closed (the menu, and the reading it keeps, with them), and
// everything else the run keeps (the random source, the messages given) back
// to its start-up state.
void remetAZero();

// Driving windows as a user would: the main menu, a click on a named
// control of a window, typing into a named box.
QWidget* menu();
void clique(QWidget* fenetre, const QString& controle);
void tape(QWidget* fenetre, const QString& boite, const QString& texte);

// The row of the table of spreads for a spread.
const Presentation& presentationDe(const Tirage& tirage);

// From the menu through the draw-mode dialog to the window of a spread,
// which must then be on screen: with no entries, "Tirage automatique";
// otherwise "Tirage Manuel", the entries typed in boxes 1, 2, ..., then "OK".
void ouvreLecture(const Tirage& tirage, const QStringList& entrees = {});
// The spread window on screen, or null.
FenetreTirage* fenetreDuTirage();
// The reading in progress, as the running program's menu keeps it, and the
// cross's own cards in it.
Seance& seance();
CroixEnCours& croixEnCours();

// The value of the random source that draws deck position p.
double valeurPour(int position);
// A random sequence full of repeats that builds the deck 1, 57, 56, ..., 2:
// card 1 three times, then every card from 57 down.
QList<double> suiteDuJeu();
// Card numbers 1 to 57, for writing every picture.
QList<int> toutesLesLames();

// Runs `action` inside the event loop and tells whether the program ended
// (the loop was asked to quit) within a few seconds.
bool termineLeProgramme(const std::function<void()>& action);

// The journal of readings while tests run: in a folder of the test run's
// own, removed by remetAZero.
QString cheminDuJournal();

// Waits until the journal has answered everything asked of it, as the user
// sees it: the pointer no longer shows the program at work. False after a
// minute.
bool attendsLeJournal();

// Runs `travail` with the user's journal on the journal's own thread, as
// the program does, and gives back its answer.
template <typename R> R auJournal(const std::function<R(Journal&)>& travail)
{
    R reponse{};
    filDuJournal::execute([&](Journal& journal) { reponse = travail(journal); });
    return reponse;
}

// Runs `action` once `condition` holds, from inside whatever modal loop is
// running by then (a dialog, a message box, a menu).
void quand(std::function<bool()> condition, std::function<void()> action);

// The visible top-level window of type T with this object name, or null.
template <typename T> T* fenetreDeType(const char* nom)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && t->objectName() == QLatin1String(nom))
            return t;
    return nullptr;
}

// Answers the next save dialog with `chemin`, typed whole into its file
// name box.
void enregistreSous(const QString& chemin);

// Answers the next print dialog with a PDF file, `pdf`; what it proposed
// goes to `propose`, when given.
void imprimeEnPdf(const QString& pdf, QString* propose = nullptr);

// A right click in the box, then the named entry of its context menu.
void choisitDansLeMenu(QAbstractScrollArea* boite, const QString& entree);

// The colour of card pictures written by ecrisImages, to tell them apart.
unsigned couleurDeCarte(int carte);

// A GIF that declares a card of 201 x 349 and whose LZW codes, each the
// longest the table allows, unpack to some eight million pixels and then
// 4091 more for each of `repetitions`: a few kilobytes that a decoder would
// spend seconds on.
QByteArray gifBombe(int repetitions = 0);
// A card-size GIF whose picture is `nombre` clear codes: no pixel at all,
// and as many steps of a decoder's work.
QByteArray gifDEffacements(int nombre);
