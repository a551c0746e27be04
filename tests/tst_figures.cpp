// The deck that comes with the program, "Les Figures de l'Oracle", read as
// its users and its authors read it: texts of its own, whole, spelled right,
// pictures told apart at a glance, cards called by their names.

#include "app/dossierDuJeu.h"
#include "browser/frmDefil.h"
#include "deck/figures.h"
#include "deck/jeu.h"
#include "tests/fixture.h"
#include "texts/cles.h"
#include "texts/clesLues.h"
#include "texts/ligneTexte.h"
#include "texts/mesureDesTextes.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QTest>

namespace {

const QDir jeuFourni(QStringLiteral(VELMIRA_DEMO_DIR));
const QDir sources(QStringLiteral(VELMIRA_SOURCE_DIR "/data/oracle"));

QByteArray lis(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of every key of the deck's database, decoded, the layout
// markers left on.
QMap<qint32, QStringList> enregistrementsDuJeu()
{
    const QByteArray base = lis(jeuFourni.filePath(QStringLiteral("velmira1.dir")));
    QMap<qint32, QStringList> cles;
    QStringDecoder depuisCp1252("windows-1252");
    for (qint64 r = 0; (r + 1) * tailleLigne <= base.size(); ++r) {
        const ligneTexte ligne = lisLigneTexte(base.constData() + r * tailleLigne);
        cles[ligne.cle] << QString(depuisCp1252.decode(ligne.texte)).trimmed();
    }
    return cles;
}

// A key's text as a report shows it, markers aside.
QString texteDe(const QStringList& enregistrements)
{
    QStringList morceaux;
    for (QString e : enregistrements)
        morceaux << e.remove(QChar(0xB5)).trimmed();
    return morceaux.join(u' ');
}

// The longest a card's text may run, in words: its general meaning (1NN0,
// then 1NN6) is read for every card of a reading, a place's text once.
qsizetype motsAuPlus(qint32 cle)
{
    if (cle / 1000 == prefixeGeneral && cle % 10 == sensGeneral)
        return 26;
    if (cle / 1000 == prefixeGeneral && cle % 10 == suiteDuSens)
        return 19;
    return 56;
}

}  // namespace

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    // Nothing left of the placeholder deck this one replaced: no text that
    // names its own key, no word of a demonstration.
    void aucunTexteDeRemplissage()
    {
        static const QRegularExpression remplissage(
            QStringLiteral("démonstration|\\bLame \\d\\d,|\\bclé \\d{3,4}\\b|\\b[PpNnSs]NN\\b"),
            QRegularExpression::CaseInsensitiveOption);
        const auto cles = enregistrementsDuJeu();
        for (auto it = cles.cbegin(); it != cles.cend(); ++it) {
            const QString texte = texteDe(it.value());
            QVERIFY2(!remplissage.match(texte).hasMatch(),
                     qPrintable(QStringLiteral("%1 : %2").arg(it.key()).arg(texte)));
        }
    }

    // Each card speaks for itself: no two keys share a text, and each has
    // one, no longer than its place wants (its general meaning 26 words, then
    // 19, any other text 56), so that a reading stays one a person reads.
    void chaqueTexteASaPlace()
    {
        const auto cles = enregistrementsDuJeu();
        QMap<QString, qint32> dejaVu;
        QStringList horsMesure;
        for (const CleLue& cle : clesLues()) {
            if (!cle.carte)
                continue;
            const QString texte = texteDe(cles.value(cle.valeur));
            QVERIFY2(texte.isEmpty() || !dejaVu.contains(texte),
                     qPrintable(QStringLiteral("%1 et %2 : %3").arg(dejaVu.value(texte)).arg(cle.valeur).arg(texte)));
            dejaVu[texte] = cle.valeur;
            if (const qsizetype mots = motsDuTexte(texte).size(); mots < 1 || mots > motsAuPlus(cle.valeur))
                horsMesure << QStringLiteral("%1 (%2) : %3 mots").arg(cle.valeur).arg(cle.ou).arg(mots);
        }
        QVERIFY2(horsMesure.isEmpty(), qPrintable(horsMesure.join(u'\n')));
    }

    // A reader meets each card by its name: its general meaning names it
    // within its first five words.
    void chaqueLameNommeeTot()
    {
        const auto cles = enregistrementsDuJeu();
        QList<Figure> figures;
        QString erreur;
        QVERIFY2(lisFigures(lis(sources.filePath(QStringLiteral("figures.tsv"))), figures, &erreur),
                 qPrintable(erreur));
        QCOMPARE(figures.size(), nombreDeLames);
        QStringList muettes;
        for (const Figure& figure : figures)
            if (const QString sens = texteDe(cles.value(1000 + 10 * figure.numero)); !::nommeTot(sens, figure.nom, 5))
                muettes << QStringLiteral("%1 (%2) : « %3 »")
                               .arg(figure.numero)
                               .arg(figure.nom, motsDuTexte(sens).mid(0, 5).join(u' '));
        QVERIFY2(muettes.isEmpty(), qPrintable(muettes.join(u'\n')));
    }

    // What "named within its first five words" means: the figure's words
    // after its article, in a row, letter case and an elision aside, the
    // last of them among the first five words; « : » is no word.
    void nommeLaFigure_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("nomme");
        QTest::newRow("its name first") << "La Clé tourne dans la serrure."
                                        << "La Clé" << true;
        QTest::newRow("an elision") << "Au pied de l'Arbre, l'ombre."
                                    << "L'Arbre" << true;
        QTest::newRow("in lower case, two words") << "Voici : la main tendue s'ouvre."
                                                  << "La Main tendue" << true;
        QTest::newRow("its words apart") << "Une main, puis tendue."
                                         << "La Main tendue" << false;
        QTest::newRow("the sixth word") << "Une clé tourne, et voici la Porte."
                                        << "La Porte" << false;
        QTest::newRow("another figure") << "Le Chat dort au soleil."
                                        << "Le Chien" << false;
    }
    void nommeLaFigure()
    {
        QFETCH(QString, texte);
        QFETCH(QString, nom);
        QFETCH(bool, nomme);
        QCOMPARE(::nommeTot(texte, nom, 5), nomme);
    }

    // French typography: a no-break space before : ; ? ! and inside « »,
    // so that a report box never starts a line with a colon. Records are
    // joined by the ordinary space they read with.
    void espacesInsecables()
    {
        static const QRegularExpression espaceOrdinaire(QStringLiteral("[ \\t][:;?!»]|«[ \\t]"));
        const auto cles = enregistrementsDuJeu();
        for (auto it = cles.cbegin(); it != cles.cend(); ++it) {
            const QString texte = it.value().join(u' ');
            const auto trouve = espaceOrdinaire.match(texte);
            QVERIFY2(!trouve.hasMatch(), qPrintable(QStringLiteral("%1 : « %2 »")
                                                        .arg(it.key())
                                                        .arg(texte.mid(qMax(0, trouve.capturedStart() - 30), 40))));
        }
    }

    // A Velmira reading strings the general meaning and the advice of up
    // to fourteen cards one after another: no two cards open either text
    // with the same three words, so no frame comes back within a reading.
    void ouverturesVariees()
    {
        const auto cles = enregistrementsDuJeu();
        for (int suffixe : {0, 6}) {
            QMap<QString, int> ouvertures;
            for (int carte = 1; carte <= nombreDeLames; ++carte) {
                const qint32 cle = 1000 + 10 * carte + suffixe;
                const QStringList mots =
                    texteDe(cles.value(cle))
                        .toLower()
                        .split(QRegularExpression(QStringLiteral("[\\s\\x{00A0},;:.'’]+")), Qt::SkipEmptyParts);
                const QString ouverture = mots.mid(0, 3).join(u' ');
                QVERIFY2(
                    !ouvertures.contains(ouverture),
                    qPrintable(
                        QStringLiteral("%1 et %2 : « %3 »").arg(ouvertures.value(ouverture)).arg(cle).arg(ouverture)));
                ouvertures[ouverture] = cle;
            }
        }
    }

    // The introduction and the help are laid out line by line by their
    // author: no line of their source is long enough for the tool to cut it
    // where it likes.
    void lesLignesDesTextesFixesTiennent()
    {
        const QStringList lignes = QString::fromUtf8(lis(sources.filePath(QStringLiteral("textes.txt")))).split(u'\n');
        QVERIFY(lignes.size() > 50);
        for (const QString& ligne : lignes)
            QVERIFY2(ligne.startsWith(u'#') ||
                         QByteArray(QStringEncoder("windows-1252").encode(ligne)).size() <= tailleTexte,
                     qPrintable(ligne));
    }

    // Every word is French as Debian's dictionary knows it, or one of the
    // few the deck means (its name, the files a deck holds).
    void orthographe()
    {
        QString tout;
        for (const QStringList& enregistrements : enregistrementsDuJeu())
            tout += texteDe(enregistrements) + u'\n';
        QProcess hunspell;
        hunspell.start(QStringLiteral("hunspell"), {"-d", "fr", "-l", "-i", "utf-8"});
        QVERIFY2(hunspell.waitForStarted(),
                 "hunspell manque : tools/prepare l'installe (paquets hunspell, hunspell-fr)");
        hunspell.write(tout.toUtf8());
        hunspell.closeWriteChannel();
        QVERIFY(hunspell.waitForFinished(120000));
        QCOMPARE(hunspell.exitCode(), 0);
        QStringList admis;
        for (const QString& ligne :
             QString::fromUtf8(lis(sources.filePath(QStringLiteral("mots-admis.txt")))).split(u'\n'))
            if (!ligne.isEmpty() && !ligne.startsWith(u'#'))
                admis << ligne.trimmed();
        QStringList inconnus;
        for (QString mot : QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            while (mot.endsWith(u'.') || mot.endsWith(u','))
                mot.chop(1);
            if (!admis.contains(mot) && !inconnus.contains(mot))
                inconnus << mot;
        }
        QVERIFY2(inconnus.isEmpty(), qPrintable(inconnus.join(u' ')));
    }

    // 57 GIF pictures of 201 x 349, each unlike every other at a glance.
    // The frame is the deck's, only its colour changing with the family;
    // what tells a card at a glance is its scene: shrunk to a thumbnail, two
    // scenes still differ by a clear margin.
    void imagesDistinctes()
    {
        constexpr QSize vignette(16, 16);
        const QRect scene(14, 34, 173, 242);
        QList<QImage> vignettes;
        for (int carte = 1; carte <= nombreDeLames; ++carte) {
            const QString chemin = jeuFourni.filePath(imageDeLame(codeDeLame(carte)));
            QImage image(chemin, "gif");
            QVERIFY2(!image.isNull(), qPrintable(chemin));
            QCOMPARE(image.size(), QSize(201, 349));
            vignettes << image.copy(scene)
                             .scaled(vignette, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
        }
        double plusProche = 255;
        QString paire;
        for (int a = 0; a < vignettes.size(); ++a)
            for (int b = a + 1; b < vignettes.size(); ++b) {
                double ecart = 0;
                for (int y = 0; y < vignette.height(); ++y)
                    for (int x = 0; x < vignette.width(); ++x) {
                        const QRgb p = vignettes[a].pixel(x, y), q = vignettes[b].pixel(x, y);
                        ecart += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                 std::abs(qBlue(p) - qBlue(q));
                    }
                ecart /= 3.0 * vignette.width() * vignette.height();
                if (ecart < plusProche) {
                    plusProche = ecart;
                    paire = QStringLiteral("%1 et %2").arg(a + 1).arg(b + 1);
                }
            }
        qInfo("Les deux lames les plus proches : %s, écart moyen %.1f sur 255", qPrintable(paire), plusProche);
        // Two scenes drawn apart stand well above the bound; one scene
        // repeated in the same colours would be near 0.
        QVERIFY2(plusProche >= 3, qPrintable(paire));
    }

    // No frame colour dresses more than a sixth of the deck (9 cards), so
    // that a spread does not read as one colour.
    void famillesEquilibrees()
    {
        QList<Figure> figures;
        QString erreur;
        QVERIFY2(lisFigures(lis(sources.filePath(QStringLiteral("figures.tsv"))), figures, &erreur),
                 qPrintable(erreur));
        QMap<QString, int> cartes;
        for (const Figure& figure : figures)
            ++cartes[figure.famille];
        for (auto it = cartes.cbegin(); it != cartes.cend(); ++it)
            QVERIFY2(it.value() <= nombreDeLames / 6,
                     qPrintable(QStringLiteral("%1 : %2 lames").arg(it.key()).arg(it.value())));
    }

    // The figures list is the one the pictures and texts were made from, and
    // a card is called by its figure's name wherever the deck has one.
    void lesLamesPortentLeurNom()
    {
        QList<Figure> figures;
        QString erreur;
        QVERIFY2(lisFigures(lis(jeuFourni.filePath(fichierDesFigures)), figures, &erreur), qPrintable(erreur));
        QCOMPARE(figures.size(), nombreDeLames);
        const QString precedent = QDir::currentPath();
        QVERIFY(entreDansLeJeu(jeuFourni.path()));
        FAIT(demarreLeProgramme());
        FAIT(clique(menu(), "Option4"));
        auto* navigateur = qobject_cast<frmDefil*>(fenetre(QStringLiteral("frmDefil")));
        QVERIFY(navigateur);
        QCOMPARE(nomAccessible(navigateur->lame), QStringLiteral("Lame présentée : La Porte (01)"));
        // The card's own text under the heading, whatever its words are today.
        const QString debut = texteDe({enregistrementsDuJeu().value(1010).value(0)}).left(20);
        QVERIFY(!debut.isEmpty());
        QVERIFY2(navigateur->sens->text().startsWith(QStringLiteral("Sens général de la lame :\r\n\r\n") + debut),
                 qPrintable(navigateur->sens->text()));
        FAIT(clique(navigateur, "Command1"));
        QCOMPARE(nomAccessible(navigateur->lame), QStringLiteral("Lame présentée : L'Aube (02)"));
        QCOMPARE(carteNommee(7), QStringLiteral("La Clé (07)"));
        remetAZero();
        // A deck without a names list keeps the numbers.
        QVERIFY(entreDansLeJeu(precedent));
        QCOMPARE(nomDeLame(QStringLiteral("07")), QStringLiteral("lame 07"));
        QCOMPARE(carteNommee(7), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
