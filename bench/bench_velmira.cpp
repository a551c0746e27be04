// Benchmarks, each against a floor measured in the same run:
//   - the database lookup: records read and system calls per lookup, and
//     time per lookup on the demo database and on one of 100,000 records;
//   - a manual Velmira reading, from "OK" in the dialog to the analysis on
//     screen, against decoding its 14 card pictures: its cards kept from the
//     first reading, then drawn anew from their drawings each time;
//   - a page of the card browser against a bare window that decodes one
//     card picture and paints it and its text in place.
// Run from anywhere: velmira-bench DEMO_DIR

#include "app/frmWait.h"
#include "app/mainVelmira.h"
#include "bench/mesure.h"
#include "browser/frmDefil.h"
#include "deck/jeu.h"
#include "texts/baseTextes.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/cacheDesLames.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A database device that counts the records it hands out.
class BaseComptee : public QBuffer {
public:
    explicit BaseComptee(const QByteArray& octets)
    {
        setData(octets);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 octetsLus = 0;

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        const qint64 lus = QBuffer::readData(donnees, taille);
        octetsLus += qMax<qint64>(0, lus);
        return lus;
    }
};

// Read system calls of this process so far.
qint64 appelsDeLecture()
{
    QFile io(QStringLiteral("/proc/self/io"));
    io.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    for (const QByteArray& ligne : io.readAll().split('\n'))
        if (ligne.startsWith("syscr:"))
            return ligne.mid(6).trimmed().toLongLong();
    return -1;
}

QByteArray grandeBase(int enregistrements)
{
    QByteArray base;
    for (int i = 0; i < enregistrements; ++i)
        ajouteLigneTexte(base, {qint32(i / 4), float(i % 4 + 1), "texte de remplissage"});
    return base;
}

QWidget* fenetre(const char* nom)
{
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f->objectName() == QLatin1String(nom) && f->isVisible())
            return f;
    return nullptr;
}

void fermeTout()
{
    for (QWidget* f : QApplication::topLevelWidgets())
        f->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void lookups(const QString& dossier)
{
    std::printf("\n== Database lookup ==\n");
    QFile demo(QDir(dossier).filePath("velmira1.dir"));
    demo.open(QIODevice::ReadOnly);
    const QByteArray petite = demo.readAll();
    const QByteArray grande = grandeBase(100000);
    QTemporaryDir ici;
    QDir::setCurrent(ici.path());
    std::unique_ptr<FichierRapport> rapport;
    auto ouvreMemoire = [&rapport] {
        auto tampon = std::make_unique<QBuffer>();
        tampon->open(QIODevice::ReadWrite);
        rapport = std::make_unique<FichierRapport>(rapportSignification, std::move(tampon));
    };
    for (const auto& [nom, base, cle, suite] : {std::tuple{"demo database", petite, qint64(1300), 1},
                                                std::tuple{"100,000 records", grande, qint64(12345), 4}}) {
        const qint64 n = base.size() / tailleLigne;
        const int sondes = int(std::ceil(std::log2(double(n) + 1)));
        BaseComptee comptee(base);
        ouvreMemoire();
        ecritCle(*rapport, comptee, cle);
        // Each probe reads its record with the two beside it, in one read.
        std::printf("%-16s N=%-7lld records read %lld; bound 3 x ceil(log2(N+1)) + run = 3 x %d + %d = %d\n", nom, n,
                    comptee.octetsLus / tailleLigne, sondes, suite, 3 * sondes + suite);

        QFile fichier(QStringLiteral("velmira1.dir"));
        fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
        fichier.write(base);
        fichier.close();
        ouvreMemoire();
        // The first lookup of a file also looks at its structure, once.
        qint64 avant = appelsDeLecture();
        chercheTexte(*rapport, QStringLiteral("velmira1"), QString::number(cle));
        std::printf("%-16s read system calls, first lookup (structure looked at): %lld\n", nom,
                    appelsDeLecture() - avant);
        avant = appelsDeLecture();
        chercheTexte(*rapport, QStringLiteral("velmira1"), QString::number(cle));
        std::printf("%-16s read system calls per lookup: %lld\n", nom, appelsDeLecture() - avant);
        ouvreMemoire();
        rapporte(qPrintable(QStringLiteral("lookup, %1").arg(nom)), mesure(2000, [&, cle = cle] {
                     chercheTexte(*rapport, QStringLiteral("velmira1"), QString::number(cle));
                 }));
    }
    rapport.reset();
    QDir::setCurrent(dossier);
}

// The program's database behind 870 MB of zero bytes (a sparse file, which
// takes no disk): the keys of a typed triangle looked up, the first time
// (the stretch of zeros found) and the second (remembered), each timed and
// its reads counted.
void lookupsDerriereDesZeros(const QString& dossier)
{
    std::printf("\n== Database lookup behind 870 MB of zeros ==\n");
    QFile demo(QDir(dossier).filePath("velmira1.dir"));
    demo.open(QIODevice::ReadOnly);
    const QByteArray base = demo.readAll();
    QTemporaryDir ici;
    QDir::setCurrent(ici.path());
    QFile fichier(QStringLiteral("velmira1.dir"));
    fichier.open(QIODevice::WriteOnly);
    fichier.resize(qint64(870) * 1024 * 1024 / tailleLigne * tailleLigne);
    fichier.seek(fichier.size());
    fichier.write(base);
    fichier.close();
    QStringList cles;
    for (const auto [carte, place] : {std::pair{5, 1}, {20, 2}, {33, 3}, {41, 4}})
        cles << QStringLiteral("1%1").arg(carte * 10, 3, 10, QLatin1Char('0'))
             << QStringLiteral("3%1").arg(carte * 10 + place, 3, 10, QLatin1Char('0'))
             << QStringLiteral("1%1").arg(carte * 10 + 6, 3, 10, QLatin1Char('0'));
    cles << QStringLiteral("0808");
    for (const char* fois : {"first", "second"}) {
        auto tampon = std::make_unique<QBuffer>();
        tampon->open(QIODevice::ReadWrite);
        FichierRapport rapport(rapportSignification, std::move(tampon));
        const qint64 avant = appelsDeLecture();
        QElapsedTimer chrono;
        chrono.start();
        for (const QString& cle : cles)
            chercheTexte(rapport, QStringLiteral("velmira1"), cle);
        std::printf("triangle, %s time: %d lookups in %.1f ms, %lld read system calls, report %lld bytes\n", fois,
                    int(cles.size()), chrono.nsecsElapsed() / 1e6, appelsDeLecture() - avant,
                    rapport.fichier()->size());
    }
    QDir::setCurrent(dossier);
}

// The floor: decoding picture files into pixmaps, nothing else.
void decode(const QStringList& fichiers)
{
    for (const QString& f : fichiers) {
        QImageReader lecteur(f);
        QPixmap image = QPixmap::fromImage(lecteur.read());
        Q_UNUSED(image);
    }
}

// The reading with its cards as a later showing finds them (kept from the
// first), or drawn anew from their drawings each time (`anew`).
void lectureVelmira(bool anew)
{
    std::printf("\n== Manual Velmira reading, from OK to the analysis on screen, its cards %s ==\n",
                anew ? "drawn anew each time" : "kept from the first reading");
    QStringList fichiers;
    for (int c = 1; c <= 14; ++c)
        fichiers << imageDeLame(codeDeLame(c));
    Main();
    auto* menu = fenetre("frmTirage");
    frmWait* dialogue = nullptr;
    // The menu and the dialog filled in are set up outside the timing, which
    // starts at "OK".
    const auto prepare = [&] {
        Picture::attendsLesDecodages();
        if (anew) {
            oublieLeCacheEnMemoire();
            QDir(dossierDuCache()).removeRecursively();
        }
        if (QWidget* precedente = fenetre("frmVelmira"))
            precedente->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->findChild<OptionButton*>("Option3")->setChecked(true);
        dialogue = static_cast<frmWait*>(fenetre("frmWait"));
        dialogue->choixManuel->setChecked(true);
        for (int i = 1; i <= 14; ++i)
            dialogue->cases[i]->setText(QString::number(i));
    };
    const auto [lecture, plancher] = mesureEnAlternance(
        40,
        [&] {
            dialogue->boutonOK->click();
            if (!QTest::qWaitForWindowExposed(fenetre("frmVelmira")))
                std::abort();
        },
        [&] { decode(fichiers); }, prepare);
    rapporte("reading, OK to analysis shown", lecture);
    rapporte("floor: decoding its 14 GIF pictures", plancher);
    ratio("reading / floor", lecture, plancher, 2.0);
    fermeTout();
}

// The page turn's floor: a window of the browser's size holding a picture
// and a text box where the browser has them, whose turn decodes the next
// picture at its control's size and puts it and the next text in place,
// then paints.
class PageNue : public QWidget {
public:
    PageNue(const frmDefil& navigateur, const QStringList& lesPages) : pages(lesPages)
    {
        resize(navigateur.size());
        place = QRect(navigateur.lame->mapTo(&navigateur, QPoint()), navigateur.lame->size());
        texte = new QPlainTextEdit(this);
        texte->setReadOnly(true);
        texte->setGeometry(QRect(navigateur.sens->mapTo(&navigateur, QPoint()), navigateur.sens->size()));
        show();
    }
    void tourne()
    {
        QImageReader lecteur(pages[2 * n]);
        lecteur.setScaledSize(place.size() * devicePixelRatio());
        image = lecteur.read();
        texte->setPlainText(pages[2 * n + 1]);
        n ^= 1;
        update(place);
        QApplication::processEvents();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(place, image); }

private:
    QStringList pages;  // picture, text, picture, text
    QRect place;
    QPlainTextEdit* texte;
    QImage image;
    int n = 0;
};

void pageDuNavigateur()
{
    std::printf("\n== Card browser page turn ==\n");
    Main();
    fenetre("frmTirage")->findChild<OptionButton*>("Option4")->setChecked(true);
    auto* navigateur = static_cast<frmDefil*>(fenetre("frmDefil"));
    if (!QTest::qWaitForWindowExposed(navigateur))
        std::abort();
    // The floor turns between the first two cards as the browser shows them.
    QStringList pages;
    for (const QString carte : {QStringLiteral("01"), QStringLiteral("02")}) {
        Picture::attendsLesDecodages();
        pages << QStringLiteral("velmira%1.gif").arg(carte) << navigateur->sens->text();
        navigateur->boutonSuivante->click();
        QApplication::processEvents();
    }
    PageNue nue(*navigateur, pages);
    if (!QTest::qWaitForWindowExposed(&nue))
        std::abort();
    // The click, then the repaint of what it changed, as the event loop does
    // it. Between two clicks the next card is read ahead, as it is while a
    // user looks at a card; the floor does not run beside that reading.
    const auto [page, plancher] = mesureEnAlternance(
        200,
        [&] {
            navigateur->boutonSuivante->click();
            QApplication::processEvents();
        },
        [&] { nue.tourne(); }, &Picture::attendsLesDecodages);
    rapporte("\"Suivante\", painted", page);
    rapporte("floor: decoding one picture and its text, painted in place", plancher);
    ratio("page turn / floor", page, plancher, 1.5);
    fermeTout();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cards it draws are kept in a cache folder of its own, gone with it.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication application(argc, argv);
    const QString dossier = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    QDir::setCurrent(dossier);
    lookups(dossier);
    lookupsDerriereDesZeros(dossier);
    lectureVelmira(false);
    lectureVelmira(true);
    pageDuNavigateur();
    return 0;
}
