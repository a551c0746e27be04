#include "tests/fixture.h"

#include "app/frmTirage.h"
#include "app/mainVelmira.h"
#include "deck/jeu.h"
#include "journal/journal.h"
#include "spreads/FenetreTirage.h"
#include "spreads/frmCroix.h"
#include "spreads/tirages.h"
#include "texts/ligneTexte.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"
#include "tools/gifWriter.h"
#include "ui/Picture.h"
#include "ui/avertissement.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {
// A test binary started by hand runs headless too, unless told otherwise.
[[maybe_unused]] const bool horsEcran =
    qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qputenv("QT_QPA_PLATFORM", "offscreen");
// Settings of its own, gone with it: a test never reads or changes the
// user's remembered deck folder, nor another test's.
QTemporaryDir reglages;
[[maybe_unused]] const bool reglagesAPart = qputenv("XDG_CONFIG_HOME", QFile::encodeName(reglages.path()));
// The same for the journal of readings; each test starts with none.
[[maybe_unused]] const bool donneesAPart =
    qputenv("XDG_DATA_HOME", QFile::encodeName(reglages.path() + QStringLiteral("/donnees")));
// And for the cards drawn kept across runs, and what the deck check
// remembers of the files it looked at.
[[maybe_unused]] const bool cacheAPart =
    qputenv("XDG_CACHE_HOME", QFile::encodeName(reglages.path() + QStringLiteral("/cache")));
}  // namespace

QByteArray baseDe(const QList<Enregistrement>& enregistrements)
{
    QByteArray base;
    qint32 precedente = 0;
    float numero = 0;
    for (const Enregistrement& e : enregistrements) {
        // The count restarts whenever the key differs from the record just before, not per key
        // over the whole list: keys 5, 5, 7, 5 are numbered 1, 2, 1, 1.
        numero = (numero > 0 && e.cle == precedente) ? numero + 1 : 1;
        precedente = e.cle;
        QStringEncoder versCp1252("windows-1252");
        ajouteLigneTexte(base, {e.cle, numero, versCp1252.encode(e.texte)});
    }
    return base;
}

// The number and bytes are written as given, with no counting and no encoding, so a test can make
// a run that skips or repeats a line number, which baseDe cannot.
QByteArray enregistrementBrut(qint32 cle, float numLigne, const QByteArray& texte)
{
    QByteArray base;
    ajouteLigneTexte(base, {cle, numLigne, texte});
    return base;
}

DossierDeTest::DossierDeTest() : precedent(QDir::currentPath())
{
    QDir::setCurrent(dossier.path());
}

DossierDeTest::~DossierDeTest()
{
    // The members are destroyed after this body, so the process has already left the temporary
    // folder when QTemporaryDir removes it.
    QDir::setCurrent(precedent);
}

// A failed QVERIFY returns from this function only; the caller goes on unless it wraps the call in
// FAIT.
void DossierDeTest::ecrisFichier(const QString& nom, const QByteArray& contenu) const
{
    QFile fichier(QDir(dossier.path()).filePath(nom));
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(contenu);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file; use
// fichiers() to tell them apart.
QByteArray DossierDeTest::lisFichier(const QString& nom) const
{
    QFile fichier(QDir(dossier.path()).filePath(nom));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

unsigned couleurDeCarte(int carte)
{
    // Red alone already differs for each card. Card 10 gives 40, 215 and 370 % 256 = 114; red and
    // green stay within 0 to 255 up to card 63, enough for the 57 cards.
    return qRgb(carte * 4, 255 - carte * 4, (carte * 37) % 256);
}

void DossierDeTest::ecrisImages(const QList<int>& cartes) const
{
    for (int carte : cartes) {
        QImage image(201, 349, QImage::Format_RGB32);
        image.fill(couleurDeCarte(carte));
        const QString nom = imageDeLame(codeDeLame(carte));
        QVERIFY(ecritGif(image, QDir(dossier.path()).filePath(nom)));
    }
}

QStringList DossierDeTest::fichiers() const
{
    // System adds what is neither a plain file nor a folder, such as a broken link. Names starting
    // with a dot are not listed, since Hidden is not asked for.
    return QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

namespace {
// Acts on the calling thread alone (pid 0 in the header). False means nothing changed, as for an
// ordinary user who has neither capability to drop.
bool changeDroits(bool avecPasseDroit)
{
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct donnees[2]{};
    if (syscall(SYS_capget, &entete, donnees) != 0)
        return false;
    // Version 3 of the call spreads the capabilities over two 32-bit words; both of these have
    // numbers below 32, so only donnees[0] matters.
    const unsigned masque = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (!(donnees[0].permitted & masque))
        return false;
    // Only the effective set changes. The permitted set keeps both bits, which is what lets the
    // same thread raise them again later.
    donnees[0].effective = avecPasseDroit ? donnees[0].effective | masque : donnees[0].effective & ~masque;
    return syscall(SYS_capset, &entete, donnees) == 0;
}
}  // namespace

SansPasseDroit::SansPasseDroit() : retire(changeDroits(false))
{
    // The journal's thread is only involved when this one really lost the privilege, and the
    // destructor follows the same flag, so an unprivileged run touches neither.
    if (retire)
        filDuJournal::execute([](Journal&) { changeDroits(false); });
}

SansPasseDroit::~SansPasseDroit()
{
    if (!retire)
        return;
    changeDroits(true);
    filDuJournal::execute([](Journal&) { changeDroits(true); });
}

// Members are initialised in the order the class declares them: `avant` must stay declared before
// `change`, or it would record the new permissions instead of the old.
DroitsProvisoires::DroitsProvisoires(const QString& fichier, QFileDevice::Permissions droits)
    : chemin(fichier), avant(QFile::permissions(fichier)), change(QFile::setPermissions(fichier, droits))
{
}

DroitsProvisoires::~DroitsProvisoires()
{
    if (change)
        QFile::setPermissions(chemin, avant);
}

DisquePleinProvisoire::DisquePleinProvisoire(qint64 octets)
{
    struct rlimit limite { };
    if (::getrlimit(RLIMIT_FSIZE, &limite) != 0)
        return;
    // Both limits are kept, but only the soft one is lowered below: a process may raise its soft
    // limit back up to the hard one without privilege.
    avant = {limite.rlim_cur, limite.rlim_max};
    // Ignored before the limit drops, and handled again only after the limit is restored, so no
    // write past the limit can meet the default action, which kills the process.
    signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    limite.rlim_cur = rlim_t(octets);
    change = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

DisquePleinProvisoire::~DisquePleinProvisoire()
{
    if (change) {
        const struct rlimit limite {
            rlim_t(avant.courante), rlim_t(avant.maximale)
        };
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    // SIG_ERR still stands here when getrlimit failed and the constructor left early; the handling
    // was then never changed.
    if (signalAvant != SIG_ERR)
        std::signal(SIGXFSZ, signalAvant);
}

// Hidden windows are found too, unlike with fenetreDeType, so a result does not prove that the
// window is on screen.
QWidget* fenetre(const QString& nom)
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres)
        if (f->objectName() == nom)
            return f;
    return nullptr;
}

void fermeToutesLesFenetres()
{
    // Closing one window may destroy itself or others. The guarded pointers turn null when that
    // happens, and deleting null does nothing.
    QList<QPointer<QWidget>> fenetres;
    for (QWidget* f : QApplication::topLevelWidgets())
        fenetres.append(f);
    for (const QPointer<QWidget>& f : fenetres) {
        if (f)
            f->close();
        delete f.data();
    }
    oublieAvertissements();
}

void demarreLeProgramme()
{
    Main();
    QVERIFY(menu());
    QVERIFY(QTest::qWaitForWindowExposed(menu()));
}

namespace {
// The waits of `quand` still looking: none outlives its test.
QList<QPointer<QTimer>>& attentes()
{
    // Entries whose timer has already fired and been deleted stay in the list as null pointers
    // until remetAZero empties it.
    static QList<QPointer<QTimer>> enCours;
    return enCours;
}
}  // namespace

void remetAZero()
{
    // A picture still decoding, or a message it has queued, belongs to the
    // test that is ending: both are settled before its windows close.
    Picture::attendsLesDecodages();
    QCoreApplication::processEvents();
    for (const QPointer<QTimer>& attente : std::exchange(attentes(), {}))
        delete attente.data();
    fermeToutesLesFenetres();
    installeSuiteHasard({});
    // The journal is closed before its folder is removed, and after the windows that could still
    // ask something of it.
    fermeJournalDesLectures();
    QDir(reglages.path() + QStringLiteral("/donnees")).removeRecursively();
}

bool attendsLeJournal()
{
    // With no override cursor set this returns true at once, so the request must already have been
    // made. The wait runs the event loop, which lets answers arrive.
    return QTest::qWaitFor([] { return !QGuiApplication::overrideCursor(); }, 60000);
}

QString cheminDuJournal()
{
    return reglages.path() + QStringLiteral("/donnees/velmira/journal.sqlite");
}

// Returns at once, so call it before the step that opens the dialog. Giving up after the time
// limit is silent: the action is not run and no failure is recorded.
void quand(std::function<bool()> condition, std::function<void()> action)
{
    auto* minuterie = new QTimer;
    attentes().append(minuterie);
    // A condition that never comes stops being looked for after a while
    // rather than act in a later test.
    const QDeadlineTimer limite(60000);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        const bool vient = condition();
        if (!vient && !limite.hasExpired())
            return;
        // Stopped before the action, which may run an event loop of its own in which the timer
        // would fire again. deleteLater is needed because the timer is still emitting the signal
        // that runs this code.
        minuterie->stop();
        minuterie->deleteLater();
        if (vient)
            action();
    });
    minuterie->start(20);
}

void imprimeEnPdf(const QString& pdf, QString* propose)
{
    quand([] { return fenetreDeType<QPrintDialog>(""); },
          [pdf, propose] {
              auto* dialogue = fenetreDeType<QPrintDialog>("");
              auto* imprimantes = dialogue->findChild<QComboBox*>(QStringLiteral("printers"));
              // The PDF choice is taken to be the last entry of the list. It is selected before
              // the file name is read, so `propose` gets the name offered for that choice.
              imprimantes->setCurrentIndex(imprimantes->count() - 1);
              auto* fichier = dialogue->findChild<QLineEdit*>(QStringLiteral("filename"));
              if (propose)
                  *propose = fichier->text();
              fichier->setText(pdf);
              dialogue->accept();
          });
}

void enregistreSous(const QString& chemin)
{
    quand([] { return fenetreDeType<QFileDialog>("enregistrement"); },
          [chemin] {
              auto* dialogue = fenetreDeType<QFileDialog>("enregistrement");
              dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chemin);
              // accept() is protected in QFileDialog, so it is called by name through the
              // meta-object.
              QMetaObject::invokeMethod(dialogue, "accept");
          });
}

void choisitDansLeMenu(QAbstractScrollArea* boite, const QString& entree)
{
    quand([] { return QApplication::activePopupWidget() != nullptr; },
          [entree] {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              for (QAction* action : menu->actions())
                  if (action->text() == entree) {
                      menu->setActiveAction(action);
                      QTest::keyClick(menu, Qt::Key_Return);
                      return;
                  }
              // With no entry of that exact text the menu is closed, so that the code waiting on
              // it can go on; the test sees only that nothing was chosen.
              menu->close();
          });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), boite->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(boite->viewport(), &clic);
}

bool termineLeProgramme(const std::function<void()>& action)
{
    // The time limit lives no longer than this call: a timer left behind
    // would fire in a later test, into this call's gone stack.
    bool delaiEcoule = false;
    QTimer delai;
    delai.setSingleShot(true);
    QObject::connect(&delai, &QTimer::timeout, [&] {
        delaiEcoule = true;
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, action);
    // Long enough for a machine busy with other work.
    delai.start(30000);
    const int code = QCoreApplication::exec();
    // Qt posts a quit of its own as the last window closes: delivered once
    // the loop is over, it would end every modal loop of the tests after.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    QApplication::processEvents();
    return code == 0 && !delaiEcoule;
}

const Presentation& presentationDe(const Tirage& tirage)
{
    // Rows are matched by address, so `tirage` must be the table's own object; a copy with equal
    // contents ends the run.
    for (const Presentation* ligne : tirages())
        if (&ligne->tirage == &tirage)
            return *ligne;
    qFatal("%s is no row of the table of spreads", qPrintable(tirage.nom));
}

void ouvreLecture(const Tirage& tirage, const QStringList& entrees)
{
    FAIT(clique(menu(), QLatin1String(presentationDe(tirage).choixDuMenu)));
    QWidget* dialogue = fenetre(QStringLiteral("frmWait"));
    if (entrees.isEmpty()) {
        FAIT(clique(dialogue, "Option2"));
    } else {
        FAIT(clique(dialogue, "Option1"));
        // Boxes count from 1 and an empty entry leaves its box untouched: "5", "", "12" fills
        // txtLame1 and txtLame3.
        for (int i = 0; i < entrees.size(); ++i)
            if (!entrees[i].isEmpty())
                FAIT(tape(dialogue, QStringLiteral("txtLame%1").arg(i + 1), entrees[i]));
        FAIT(clique(dialogue, "Command1"));
    }
    QWidget* ouverte = fenetreDuTirage();
    QVERIFY2(ouverte, qPrintable(tirage.nom));
    QVERIFY(QTest::qWaitForWindowExposed(ouverte));
}

FenetreTirage* fenetreDuTirage()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ouverte = qobject_cast<FenetreTirage*>(w); ouverte && ouverte->isVisible())
            return ouverte;
    return nullptr;
}

Seance& seance()
{
    return menuPrincipal()->seance();
}

CroixEnCours& croixEnCours()
{
    return seance().propre<CroixEnCours>();
}

double valeurPour(int position)
{
    // The middle of the position's share of 0 to 1, away from rounding at the edges. Position 3
    // gives 2.5 / 57; times 57 and cut to a whole number that is 2, the third place counted from
    // 0.
    return (position - 0.5) / 57;
}

QList<double> suiteDuJeu()
{
    // 0.0 falls in the share of position 1 as well. With the 57 values below, the sequence holds
    // 60, and its last one repeats card 1 again.
    QList<double> suite = {0.0, 0.0, 0.0};
    for (int carte = 57; carte >= 1; --carte)
        suite << valeurPour(carte);
    return suite;
}

QList<int> toutesLesLames()
{
    QList<int> cartes;
    for (int carte = 1; carte <= 57; ++carte)
        cartes << carte;
    return cartes;
}

QWidget* menu()
{
    return fenetre(QStringLiteral("frmTirage"));
}

// The click is delivered before this returns: if it opens a modal dialog, the call lasts until
// that dialog closes, so its `quand` must be set first.
void clique(QWidget* f, const QString& controle)
{
    QVERIFY2(f, qPrintable(controle));
    auto* cible = f->findChild<QWidget*>(controle);
    QVERIFY2(cible, qPrintable(controle));
    QVERIFY2(cible->isVisible() && cible->isEnabled(), qPrintable(controle + " cannot be clicked"));
    QTest::mouseClick(cible, Qt::LeftButton);
}

void tape(QWidget* f, const QString& boite, const QString& texte)
{
    auto* cible = f->findChild<QWidget*>(boite);
    QVERIFY2(cible && cible->isVisible(), qPrintable(boite));
    // Characters beyond ASCII arrive as a keyboard layout or an input method
    // would send them: a key event carrying the text.
    for (QChar c : texte) {
        if (c.unicode() < 128) {
            QTest::keyClick(cible, char(c.unicode()));
        } else {
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(cible, &appui);
        }
    }
}

// An empty string means either no accessible interface or a control without a name.
QString nomAccessible(QWidget* w)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
    return interface ? interface->text(QAccessible::Name) : QString();
}

namespace {

// A card-size GIF whose picture holds the codes given to `ecris`, written as
// the decoder reads them: lowest bits first, at the code size `taille`
// (3 bits after a clear code), which the caller widens as its table fills.
class GifDeCodes {
public:
    int taille = 3;
    void ecris(int code)
    {
        // New bits go above those still waiting. Codes 4, 0, 6 at 3 bits make 4 + (6 << 6) =
        // 0x184: byte 0x84 goes out and one bit stays. At most 7 + 12 bits wait, well within 32.
        reserve |= quint32(code) << bits;
        for (bits += taille; bits >= 8; bits -= 8, reserve >>= 8)
            donnees += char(reserve & 0xff);
    }
    // Call it once, last: it adds the end code and the last partial byte to the data itself.
    QByteArray gif()
    {
        ecris(5);  // end of information
        if (bits > 0)
            donnees += char(reserve & 0xff);
        QByteArray octets("GIF89a");
        octets += QByteArray::fromHex("c9005d01"  // screen 201 x 349
                                      "810000"    // a colour table of four entries
                                      "000000ffffff808080404040");
        octets += QByteArray::fromHex("2c00000000c9005d0100"  // the frame: the whole card
                                      "02");                  // codes start at 3 bits
        // A block's length is one byte, hence 255 at most: 600 bytes go out as 255, 255 and 90.
        // The zero length after the loop ends the picture.
        for (qsizetype debut = 0; debut < donnees.size(); debut += 255) {
            const QByteArray bloc = donnees.mid(debut, 255);
            octets += char(bloc.size());
            octets += bloc;
        }
        octets += '\0';
        octets += ';';
        return octets;
    }

private:
    QByteArray donnees;
    quint32 reserve = 0;
    int bits = 0;
};

}  // namespace

QByteArray gifBombe(int repetitions)
{
    GifDeCodes codes;
    codes.ecris(4);  // clear
    codes.ecris(0);
    // Each new code is the one the table is about to hold: one pixel longer
    // than the last.
    for (int suivant = 6; suivant < 4096; ++suivant) {
        codes.ecris(suivant);
        // The decoder widens its codes once the next free entry no longer fits: after code 7 they
        // take 4 bits. They stay at 12 when the table is full, so each repetition costs a byte and
        // a half.
        if (suivant + 1 == (1 << codes.taille) && codes.taille < 12)
            ++codes.taille;
    }
    for (int i = 0; i < repetitions; ++i)
        codes.ecris(4095);
    return codes.gif();
}

QByteArray gifDEffacements(int nombre)
{
    GifDeCodes codes;
    // A clear code resets the width, so `taille` stays at 3: eight of them fill three bytes.
    for (int i = 0; i < nombre; ++i)
        codes.ecris(4);  // clear, and nothing else
    return codes.gif();
}

// Outside the program, the warnings of the texts and reports show as the
// program shows them.
Q_COREAPP_STARTUP_FUNCTION(installeAvertissements)
