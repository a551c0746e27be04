// The cards' vector drawings: the program's own deck drawn sharp at the size
// it is shown, any drawing that is not what a card's drawing may be left for
// its GIF and named to the user, and the deck's build stopped by a scene
// that is not what a scene may be.

#include "app/controleJeu.h"
#include "deck/dessinCarte.h"
#include "deck/jeu.h"
#include "tests/fixture.h"
#include "ui/Picture.h"
#include "ui/cacheDesLames.h"
#include "ui/decodeCarte.h"
#include "ui/dessinLame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>
#include <sys/stat.h>

// Lets EtatDessin travel through QVariant, as a column of a test table requires. The macro has to
// stand outside any namespace and before addColumn<EtatDessin>.
Q_DECLARE_METATYPE(EtatDessin)

namespace {

const QDir jeuFourni(QStringLiteral(VELMIRA_DEMO_DIR));
// The scenes are read from the source tree and only ever copied from here; sceneRefusee damages
// its copy, never these files.
const QDir scenes(QStringLiteral(VELMIRA_SOURCE_DIR "/data/oracle/images"));

struct Resultat {
    int code = -1;
    QString sortie;
};

// Blocks until the tool ends, for at most 120 seconds. Standard output comes first and standard
// error after it in one text, so a test can look for a message without knowing which stream
// carried it.
Resultat lance(const QString& programme, const QStringList& arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    processus.waitForFinished(120000);
    return {processus.exitCode(),
            QString::fromUtf8(processus.readAllStandardOutput() + processus.readAllStandardError())};
}

// How sharp a picture is: the mean of the squared steps in brightness
// between neighbouring pixels. An edge spread over two pixels by upscaling
// counts about half what the same edge drawn in one counts.
double contrasteDesBords(const QImage& image)
{
    // One byte per pixel, so a scan line can be indexed directly by x.
    const QImage gris = image.convertToFormat(QImage::Format_Grayscale8);
    double somme = 0;
    // Both loops stop one short of the edge, because each pixel is compared with its right and
    // lower neighbours.
    for (int y = 0; y + 1 < gris.height(); ++y) {
        const uchar* ligne = gris.constScanLine(y);
        const uchar* dessous = gris.constScanLine(y + 1);
        for (int x = 0; x + 1 < gris.width(); ++x) {
            const double dx = ligne[x + 1] - ligne[x], dy = dessous[x] - ligne[x];
            // Squaring is what favours sharp edges: a step of 100 taken in one pixel adds 10000,
            // while the same step taken as two of 50 adds 2 × 2500 = 5000.
            somme += dx * dx + dy * dy;
        }
    }
    // Dividing by the area gives a mean per pixel. Pictures should still be compared at the same
    // size, since enlarging one adds flat area between its edges.
    return somme / (double(gris.width()) * gris.height());
}

// The xlink prefix is declared here because some refused drawings use xlink:href; undeclared, it
// could get them refused as malformed and not for their reference.
const QByteArray tete = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                        "viewBox=\"0 0 201 349\">";
// A sound drawing in itself, so a case that adds something to it is refused for that addition. The
// circle's centre, (100, 170), is the point dessinSainOuDossier checks.
const QByteArray fond = "<rect width=\"201\" height=\"349\" fill=\"#1D4E89\"/><circle cx=\"100\" cy=\"170\" r=\"60\" "
                        "fill=\"#E9C46A\"/>";

// Wraps the body without checking it, so an empty body gives a well-formed drawing with nothing in
// it.
QByteArray dessin(const QByteArray& corps)
{
    return tete + corps + "</svg>";
}

// The messages on screen.
QStringList avertissements()
{
    QStringList textes;
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f->objectName() == QLatin1String("avertissement"))
            textes << f->property("text").toString();
    return textes;
}

// The centre of card 7 as a card place of its own size shows it, from its
// drawing.
QRgb centreDeLaLame()
{
    Picture image(nullptr);
    image.setEtiree(true);
    image.resize(201, 349);
    image.chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
    if (!image.estVectorielle())
        return 0;
    return image.grab().toImage().pixel(100, 170);
}

// The one entry of the cache folder.
QString entreeDuCache()
{
    const QFileInfoList entrees = QDir(dossierDuCache()).entryInfoList({QStringLiteral("*.lame")}, QDir::Files);
    return entrees.size() == 1 ? entrees.first().filePath() : QString();
}

void abime(const QString& entree, const QString& degat)
{
    QFile fichier(entree);
    if (degat == u"abîmée" && fichier.open(QIODevice::ReadWrite)) {
        fichier.seek(fichier.size() / 2);
        fichier.write("\x01\x02\x03\x04");
    } else if (degat == u"coupée") {
        fichier.resize(fichier.size() / 2);
    } else if (degat == u"tube") {
        fichier.remove();
        ::mkfifo(QFile::encodeName(entree).constData(), 0600);
    } else if (degat == u"lien") {
        // To a file of the test's own: an entry written through its link
        // would change it.
        fichier.remove();
        QFile::link(QDir::current().absoluteFilePath(QStringLiteral("cible.txt")), entree);
    }
}

// Two kilobytes that draw a shape the size of the card 27,000 times, for
// seconds: each group draws the one before thirty times.
QByteArray deploye(int niveaux)
{
    QByteArray groupes = "<defs><path id=\"g0\" d=\"M0 0H201V349H0Z\" fill=\"#E9C46A\"/>";
    for (int n = 1; n <= niveaux; ++n) {
        groupes += "<g id=\"g" + QByteArray::number(n) + "\">";
        for (int i = 0; i < 30; ++i)
            groupes += "<use xlink:href=\"#g" + QByteArray::number(n - 1) + "\"/>";
        groupes += "</g>";
    }
    return groupes + "</defs><use xlink:href=\"#g" + QByteArray::number(niveaux) + "\"/>";
}

// `nombre` words, each a text of its own: fewer elements than a card may
// hold, each laid out and drawn letter by letter.
QByteArray textes(int nombre)
{
    QByteArray corps;
    for (int i = 0; i < nombre; ++i)
        corps += "<text x=\"" + QByteArray::number(i % 180) + "\" y=\"" + QByteArray::number(i % 340) +
                 "\" font-size=\"6\">Oracle</text>";
    return corps;
}

}  // namespace

class TestDessins : public QObject {
    Q_OBJECT

private slots:
    // Each test finds the cards drawn kept by none before it.
    void cleanup()
    {
        remetAZero();
        oublieLeCacheEnMemoire();
        QDir(dossierDuCache()).removeRecursively();
    }

    // Each drawing the program refuses: the card is drawn from its GIF, the
    // start-up check and velmira-db name the drawing and say why.
    void dessinsRefuses_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<EtatDessin>("etat");
        QTest::addColumn<QString>("raison");
        const QByteArray lourd = dessin(fond + "<!--" + QByteArray(plusGrosDessin, 'x') + "-->");
        QByteArray garni;
        for (int i = 0; i <= plusDElements; ++i)
            garni += "<rect width=\"1\" height=\"1\"/>";
        QTest::newRow("coupé") << dessin(fond).left(120) << EtatDessin::MalForme
                               << QStringLiteral("ce n'est pas un dessin SVG bien formé");
        QTest::newRow("pas du SVG") << QByteArray("<html><body/></html>") << EtatDessin::MalForme
                                    << QStringLiteral("ce n'est pas un dessin SVG bien formé");
        QTest::newRow("trop lourd") << lourd << EtatDessin::TropLourd << QStringLiteral("plus de 256 Ko");
        QTest::newRow("trop garni") << dessin(fond + garni) << EtatDessin::TropGarni
                                    << QStringLiteral("plus de 4000 éléments");
        QTest::newRow("image") << dessin(fond + "<image xlink:href=\"velmira08.gif\" width=\"9\" height=\"9\"/>")
                               << EtatDessin::Exterieur << QStringLiteral("référence extérieure");
        QTest::newRow("use d'un autre fichier") << dessin(fond + "<use xlink:href=\"autre.svg#a\"/>")
                                                << EtatDessin::Exterieur << QStringLiteral("référence extérieure");
        QTest::newRow("url d'un autre fichier")
            << dessin(fond + "<rect width=\"9\" height=\"9\" fill=\"url(file:///etc/a.svg#g)\"/>")
            << EtatDessin::Exterieur << QStringLiteral("référence extérieure");
        QTest::newRow("entité") << "<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/passwd\">]>" + dessin(fond + "&e;")
                                << EtatDessin::Exterieur << QStringLiteral("référence extérieure");
        QTest::newRow("script") << dessin(fond + "<script>alert(1)</script>") << EtatDessin::Exterieur
                                << QStringLiteral("référence extérieure");
        QTest::newRow("vide") << dessin("") << EtatDessin::Vide << QStringLiteral("il ne dessine rien");
        QTest::newRow("déployé") << dessin(fond + deploye(3)) << EtatDessin::TropCouteux
                                 << QStringLiteral("trop long à dessiner");
        QTest::newRow("en boucle") << dessin(fond + "<g id=\"a\"><rect width=\"9\" height=\"9\"/>"
                                                    "<g id=\"b\"><use xlink:href=\"#a\"/></g></g>")
                                   << EtatDessin::TropCouteux << QStringLiteral("trop long à dessiner");
        QTest::newRow("trop de texte") << dessin(fond + textes(2500)) << EtatDessin::TropCouteux
                                       << QStringLiteral("trop long à dessiner");
    }
    void dessinsRefuses()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(EtatDessin, etat);
        QFETCH(QString, raison);
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), contenu));
        QCOMPARE(verifieDessin(QStringLiteral("velmira07.svg")), etat);

        Picture image(nullptr);
        image.setEtiree(true);
        image.resize(402, 698);
        image.chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
        QVERIFY(!image.estVectorielle());
        QVERIFY(!image.estRemplacee());
        QCOMPARE(image.grab().toImage().pixel(200, 300), couleurDeCarte(7));

        const QString ligne = QStringLiteral("le dessin «\u00a0velmira07.svg\u00a0» est refusé (%1)\u00a0: la lame est "
                                             "montrée par son image GIF")
                                  .arg(raison);
        QVERIFY2(defautsDuJeu(dossier.chemin()).contains(ligne), qPrintable(defautsDuJeu(dossier.chemin()).join('\n')));
        const Resultat verifie = lance(QStringLiteral(VELMIRA_DB_TOOL), {QStringLiteral("verifie"), dossier.chemin()});
        QVERIFY2(verifie.sortie.contains(
                     QStringLiteral("dessin «\u00a0velmira07.svg\u00a0», lame 07\u00a0: refusé (%1), l'image GIF est "
                                    "utilisée\n")
                         .arg(raison)),
                 qPrintable(verifie.sortie));
    }

    // A sound drawing beside a GIF is what the card is drawn from, and no
    // fault; a folder under its name is refused like any unreadable file.
    void dessinSainOuDossier()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7, 8}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), dessin(fond)));
        // A folder exists under the drawing's name but cannot be read as a file, which gives the
        // reason "illisible".
        QVERIFY(QDir(dossier.chemin()).mkdir(QStringLiteral("velmira08.svg")));
        Picture image(nullptr);
        image.setEtiree(true);
        image.resize(201, 349);
        image.chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
        QVERIFY(image.estVectorielle());
        QCOMPARE(image.grab().toImage().pixel(100, 170), qRgb(0xE9, 0xC4, 0x6A));
        // The same widget is used again on purpose: estVectorielle must go back to false after a
        // card that was drawn from its drawing.
        image.chargeImage(QStringLiteral("velmira08.gif"), QStringLiteral("08"));
        QVERIFY(!image.estVectorielle());
        // Comparing the whole filtered list also shows that the sound drawing of card 07 is not
        // reported.
        QCOMPARE(defautsDuJeu(dossier.chemin()).filter(QStringLiteral("dessin")),
                 QStringList{QStringLiteral("le dessin «\u00a0velmira08.svg\u00a0» est refusé (illisible)\u00a0: la "
                                            "lame est montrée par son image GIF")});
    }

    // A drawing that passes every check but runs past its time as it is
    // drawn: the card shows its GIF, the user is told once, and the drawing
    // is not tried again while its file stays as it is.
    void dessinTropLong()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), dessin(fond)));
        fixeBudgetDuDessin(std::chrono::milliseconds(0));
        const auto remet = qScopeGuard([] { fixeBudgetDuDessin(std::chrono::seconds(1)); });
        QCOMPARE(verifieDessin(QStringLiteral("velmira07.svg")), EtatDessin::TropCouteux);
        for (int fois = 0; fois < 2; ++fois) {
            Picture image(nullptr);
            image.setEtiree(true);
            image.resize(201, 349);
            image.chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
            QVERIFY(!image.estVectorielle());
            QVERIFY(!image.estRemplacee());
            QCOMPARE(image.grab().toImage().pixel(100, 170), couleurDeCarte(7));
        }
        QCOMPARE(avertissements(),
                 QStringList{QStringLiteral("Le dessin «\u00a0velmira07.svg\u00a0» est refusé (trop long à dessiner)"
                                            "\u00a0: la lame est montrée par son image GIF.")});
    }

    // A card drawn from its drawing is drawn once: shown again at the same
    // size it is taken from memory, in a new run from the cache folder,
    // and drawn anew once its drawing changes.
    void lameDessineeUneFois()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), dessin(fond)));
        const BilanDuCache avant = bilanDuCache();
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        oublieLeCacheEnMemoire();
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        BilanDuCache apres = bilanDuCache();
        QCOMPARE(apres.dessinees - avant.dessinees, 1);
        QCOMPARE(apres.enMemoire - avant.enMemoire, 1);
        QCOMPARE(apres.surDisque - avant.surDisque, 1);
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"),
                                  dessin(QByteArray(fond).replace("E9C46A", "8E2C48"))));
        QCOMPARE(centreDeLaLame(), qRgb(0x8E, 0x2C, 0x48));
        QCOMPARE(bilanDuCache().dessinees - apres.dessinees, 1);
    }

    // What stands under an entry's name in the cache folder is trusted no
    // further than its key and checksum: damaged, cut short, a pipe or a
    // link, it is ignored, the card drawn anew and the entry written again.
    void entreeDuCacheDouteuse_data()
    {
        QTest::addColumn<QString>("degat");
        QTest::newRow("abîmée") << QStringLiteral("abîmée");
        QTest::newRow("coupée") << QStringLiteral("coupée");
        QTest::newRow("tube") << QStringLiteral("tube");
        QTest::newRow("lien") << QStringLiteral("lien");
    }
    void entreeDuCacheDouteuse()
    {
        QFETCH(QString, degat);
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), dessin(fond)));
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        oublieLeCacheEnMemoire();
        const QString entree = entreeDuCache();
        QVERIFY(!entree.isEmpty());
        FAIT(dossier.ecrisFichier(QStringLiteral("cible.txt"), "à garder"));
        abime(entree, degat);
        const BilanDuCache avant = bilanDuCache();
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        QCOMPARE(bilanDuCache().dessinees - avant.dessinees, 1);
        QVERIFY(QFileInfo(entree).isFile() && !QFileInfo(entree).isSymLink());
        QFile cible(QStringLiteral("cible.txt"));
        QVERIFY(cible.open(QIODevice::ReadOnly));
        QCOMPARE(cible.readAll(), QByteArray("à garder"));
        oublieLeCacheEnMemoire();
        QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        QCOMPARE(bilanDuCache().surDisque - avant.surDisque, 1);
    }

    // A cache folder that cannot be made only means the card is drawn again.
    void cacheImpossible()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira07.svg"), dessin(fond)));
        QVERIFY(QDir().mkpath(QFileInfo(dossierDuCache()).path()));
        QFile bouchon(dossierDuCache());
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
        bouchon.close();
        const auto remet = qScopeGuard([] { QFile::remove(dossierDuCache()); });
        const BilanDuCache avant = bilanDuCache();
        for (int fois = 0; fois < 2; ++fois) {
            oublieLeCacheEnMemoire();
            QCOMPARE(centreDeLaLame(), qRgb(0xE9, 0xC4, 0x6A));
        }
        QCOMPARE(bilanDuCache().dessinees - avant.dessinees, 2);
        QCOMPARE(avertissements(), QStringList());
    }

    // Drawn within its budget, every card of the program's deck comes out
    // exactly as the renderer draws it straight onto the picture.
    void peintureBorneeFidele()
    {
        const QSize double_ = tailleCarte * 2;
        QString differentes;
        for (int carte = 1; carte <= nombreDeLames; ++carte) {
            QFile fichier(jeuFourni.filePath(dessinDeLame(imageDeLame(codeDeLame(carte)))));
            QVERIFY(fichier.open(QIODevice::ReadOnly));
            const QByteArray octets = fichier.readAll();
            QImage directe(double_, QImage::Format_ARGB32_Premultiplied);
            directe.fill(Qt::transparent);
            QPainter peintre(&directe);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setRenderHint(QPainter::SmoothPixmapTransform);
            QSvgRenderer(octets).render(&peintre);
            peintre.end();
            if (rendDessin(octets, double_) != directe)
                differentes += QStringLiteral(" %1").arg(carte);
        }
        QVERIFY2(differentes.isEmpty(), qPrintable(differentes));
    }

    // Every card of the program's own deck, drawn at twice its GIF's size
    // from its drawing, has sharper edges than its GIF stretched to the same
    // size.
    void plusNetQueLeGif()
    {
        const QSize double_ = tailleCarte * 2;
        // Gathers the cards that fall short with their two measures, so one run names them all and
        // does not stop at the first.
        QString floues;
        for (int carte = 1; carte <= nombreDeLames; ++carte) {
            const QString gif = jeuFourni.filePath(imageDeLame(codeDeLame(carte)));
            // Given the GIF's path, decodeLame looks for the drawing beside it. The "source" text
            // checked next proves the drawing was used; a silent fallback to the GIF would make
            // the comparison meaningless.
            const QImage vectorielle = decodeLame(gif, double_, double_);
            QCOMPARE(vectorielle.text(QStringLiteral("source")), QStringLiteral("svg"));
            QCOMPARE(vectorielle.size(), double_);
            const QImage agrandie = decodeCarte(gif, double_);
            QCOMPARE(agrandie.size(), double_);
            const double net = contrasteDesBords(vectorielle), flou = contrasteDesBords(agrandie);
            // An ideal edge would score about twice its upscaled copy, so 1.5 leaves some margin:
            // a GIF measured at 100 asks at least 150 of its drawing.
            if (net < 1.5 * flou)
                floues += QStringLiteral(" %1 (%2 contre %3)").arg(carte).arg(net).arg(flou);
        }
        QVERIFY2(floues.isEmpty(), qPrintable(floues));
    }

    // The deck's build stops on a scene that is not what a scene may be,
    // naming it and saying why, before it writes any card.
    void sceneRefusee_data()
    {
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<QString>("raison");
        const QByteArray racine = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 180 250\">";
        // Paints the whole scene, so the rows that add an element to it are refused for that
        // element and not for being empty.
        const QByteArray ciel = "<rect width=\"180\" height=\"250\" fill=\"#A9C6E8\"/>";
        // A null array, unlike an empty one, tells sceneRefusee to write no file at all. The
        // reason expected is the system's own error text, in English.
        QTest::newRow("absente") << QByteArray() << QStringLiteral("No such file or directory");
        QTest::newRow("pas du XML") << QByteArray("{\"porte\": 1}")
                                    << QStringLiteral("ce n'est pas un dessin SVG bien formé");
        QTest::newRow("texte") << racine + ciel + "<text x=\"9\" y=\"9\">Porte</text></svg>"
                               << QStringLiteral("élément <text> refusé dans une scène");
        QTest::newRow("motif") << racine + ciel + "<pattern id=\"p\"/></svg>"
                               << QStringLiteral("élément <pattern> refusé dans une scène");
        QTest::newRow("lien extérieur") << racine + ciel +
                                               "<rect width=\"9\" height=\"9\" fill=\"url(a.svg#p)\"/></svg>"
                                        << QStringLiteral("référence extérieure");
        // The only row with its own root: everything in it is acceptable except the viewBox, which
        // must be 180 by 250.
        QTest::newRow("autre taille") << QByteArray(
                                             "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\">") +
                                             ciel + "</svg>"
                                      << QStringLiteral("la scène doit avoir viewBox=\"0 0 180 250\"");
        QTest::newRow("sans forme") << racine + "</svg>" << QStringLiteral("il ne dessine rien");
        // This scene does hold a shape, unlike the row above, but fill="none" leaves nothing
        // painted, so it takes a rendering to notice.
        QTest::newRow("rien de peint") << racine + "<rect width=\"180\" height=\"250\" fill=\"none\"/></svg>"
                                       << QStringLiteral("QtSvg ne la lit pas, ou elle ne dessine rien");
    }
    void sceneRefusee()
    {
        QFETCH(QByteArray, scene);
        QFETCH(QString, raison);
        DossierDeTest dossier;
        const QDir ici(dossier.chemin());
        QVERIFY(ici.mkdir(QStringLiteral("scenes")) && ici.mkdir(QStringLiteral("jeu")));
        // All the real scenes are copied, so 01.svg is the only one that can stop the build.
        for (const QString& nom : scenes.entryList({QStringLiteral("*.svg")}, QDir::Files))
            QVERIFY(QFile::copy(scenes.filePath(nom), ici.filePath(QStringLiteral("scenes/") + nom)));
        // Removed in every case: the "absente" row needs it gone, and the other rows write their
        // own scene in its place.
        QFile::remove(ici.filePath(QStringLiteral("scenes/01.svg")));
        if (!scene.isNull())
            FAIT(dossier.ecrisFichier(QStringLiteral("scenes/01.svg"), scene));
        const Resultat r = lance(QStringLiteral(VELMIRA_FIGURES_TOOL),
                                 {QStringLiteral(VELMIRA_SOURCE_DIR "/data/oracle/figures.tsv"),
                                  ici.filePath(QStringLiteral("scenes")), ici.filePath(QStringLiteral("jeu"))});
        // The tool must fail with its own exit code, print its name followed by the full path of
        // the scene, and give the reason.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.sortie.contains(QStringLiteral("velmira-figures: ") + ici.filePath(QStringLiteral("scenes/01.svg"))),
                 qPrintable(r.sortie));
        QVERIFY2(r.sortie.contains(raison), qPrintable(r.sortie));
        // The output folder was created empty above, so a single card written before the refusal
        // would show here.
        QCOMPARE(QDir(ici.filePath(QStringLiteral("jeu"))).isEmpty(), true);
    }
};

// The application object made here is needed by Picture, which is a widget, even though no window
// is shown.
QTEST_MAIN(TestDessins)
#include "tst_dessins.moc"
