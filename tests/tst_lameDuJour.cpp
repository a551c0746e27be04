// La lame du jour, end to end from the menu: one card a day, kept across a
// restart, a new one the next day, and the card typed in manual mode.

#include "deck/jeu.h"
#include "spreads/frmLameDuJour.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/reglages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

frmLameDuJour* lameDuJour()
{
    return qobject_cast<frmLameDuJour*>(fenetre(QStringLiteral("frmLameDuJour")));
}

const QDateTime matin(QDate(2026, 3, 14), QTime(8, 5));

// The clock of the running program, set to `quand`.
void horloge(const QDateTime& quand)
{
    seance().horloge = [quand] { return quand; };
}

// What the board shows once dealt: the card's picture and name, and whether
// it says the card was drawn already.
struct Vu {
    QString image;
    QString nom;
    bool dejaTiree;
    bool operator==(const Vu&) const = default;
};

Vu vu()
{
    return {lameDuJour()->lame->fileName(), lameDuJour()->nomDeLaLame->text(), lameDuJour()->dejaTiree->isVisible()};
}

char* toString(const Vu& v)
{
    return QTest::toString(QStringLiteral("%1, %2, %3").arg(v.image, v.nom).arg(v.dejaTiree));
}

// The day's card asked for in automatic mode, then "Tirage", the deck
// shuffled by suiteDuJeu and a card to draw at deck `position`: what the
// board shows.
void tireLaLameDuJour(int position, Vu& resultat)
{
    QList<double> suite = suiteDuJeu();
    suite.last() = valeurPour(position);
    installeSuiteHasard(suite);
    FAIT(ouvreLecture(tirageLameDuJour));
    QVERIFY(lameDuJour()->cache->isVisible());
    QVERIFY(!lameDuJour()->dejaTiree->isVisible());
    FAIT(clique(lameDuJour(), "Command2"));
    QVERIFY(!lameDuJour()->cache->isVisible());
    resultat = vu();
}

// "OK", then "Fin".
void ferme()
{
    QPointer<frmLameDuJour> f = lameDuJour();
    FAIT(clique(f, "Command3"));
    FAIT(clique(f, "Command1"));
    QTRY_VERIFY(f.isNull());
}

}  // namespace

class TestLameDuJour : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierDeTest> dossier;

    void demarre()
    {
        FAIT(demarreLeProgramme());
        horloge(matin);
    }

private slots:
    void init()
    {
        dossier = std::make_unique<DossierDeTest>();
        FAIT(dossier->ecrisBase(baseDe({{817, "Votre lame du jour :"},
                                        {1070, "Sept,"},
                                        {1070, " sens général."},
                                        {1076, "Conseil de sept."},
                                        {1120, "Douze."},
                                        {1126, "Conseil de douze."}})));
        FAIT(dossier->ecrisImages(toutesLesLames()));
        reglages().remove(QStringLiteral("lameDuJour"));
        FAIT(demarre());
    }
    void cleanup()
    {
        remetAZero();
        dossier.reset();
    }

    // Drawn once: asked again the same day, after OK, after the window was
    // closed, after the program was started again, the same card, and the
    // board says it was drawn already; the next day, a new one.
    void memeLameToutLeJour()
    {
        Vu premier;
        FAIT(tireLaLameDuJour(7, premier));
        const QString carte = seance().jeu.jeuCode[7];
        QCOMPARE(premier, (Vu{QStringLiteral("velmira%1.gif").arg(carte), "lame " + carte, false}));
        FAIT(clique(lameDuJour(), "Command3"));
        QVERIFY(lameDuJour()->cache->isVisible());
        QCOMPARE(lameDuJour()->reponse->text(), QString());
        FAIT(clique(lameDuJour(), "Command2"));
        Vu deja = premier;
        deja.dejaTiree = true;
        QCOMPARE(vu(), deja);
        FAIT(ferme());

        remetAZero();
        FAIT(demarre());
        horloge(matin.addSecs(15 * 3600));
        Vu leSoir;
        FAIT(tireLaLameDuJour(30, leSoir));
        QCOMPARE(leSoir, deja);
        FAIT(ferme());

        horloge(matin.addDays(1));
        Vu demain;
        FAIT(tireLaLameDuJour(30, demain));
        const QString autre = seance().jeu.jeuCode[30];
        QVERIFY(autre != carte);
        QCOMPARE(demain, (Vu{QStringLiteral("velmira%1.gif").arg(autre), "lame " + autre, false}));
    }

    // A clock a day ahead, then right again: today's card is the one drawn
    // for today before, if there was one, else a new draw; the day ahead
    // keeps the card drawn for it. A card kept by an earlier version, under
    // its two keys, is today's card all the same.
    void horlogeEnAvancePuisRemiseALHeure_data()
    {
        QTest::addColumn<QString>("avant");  // what was drawn for today before
        QTest::newRow("nothing drawn for today") << "rien";
        QTest::newRow("today drawn first") << "tiree";
        QTest::newRow("today drawn by an earlier version") << "ancienne";
    }
    void horlogeEnAvancePuisRemiseALHeure()
    {
        QFETCH(QString, avant);
        Vu aujourdhui{"velmira07.gif", "lame 07", true};
        if (avant == "tiree") {
            FAIT(tireLaLameDuJour(7, aujourdhui));
            FAIT(ferme());
            aujourdhui.dejaTiree = true;
        } else if (avant == "ancienne") {
            reglages().setValue(QStringLiteral("lameDuJour/jour"), matin.date().toString(Qt::ISODate));
            reglages().setValue(QStringLiteral("lameDuJour/carte"), 7);
        }
        horloge(matin.addDays(1));
        Vu enAvance;
        FAIT(tireLaLameDuJour(30, enAvance));
        QVERIFY(!enAvance.dejaTiree);
        FAIT(ferme());

        horloge(matin.addSecs(3600));
        Vu remise;
        FAIT(tireLaLameDuJour(40, remise));
        FAIT(ferme());
        if (avant == "rien") {
            const QString nouvelle = seance().jeu.jeuCode[40];
            aujourdhui = {QStringLiteral("velmira%1.gif").arg(nouvelle), "lame " + nouvelle, false};
        }
        QCOMPARE(remise, aujourdhui);

        horloge(matin.addDays(1));
        Vu encore;
        FAIT(tireLaLameDuJour(12, encore));
        enAvance.dejaTiree = true;
        QCOMPARE(encore, enAvance);
    }

    // The report: the heading the deck gives, the card's general meaning in
    // its two parts, its advice for the day, then the day's closing words;
    // a deck without the heading and the closing still gives the card's
    // texts. In manual mode the card typed is shown, and the day's card
    // stays as drawn.
    void lameSaisie_data()
    {
        QTest::addColumn<bool>("avecTitre");
        QTest::newRow("deck with the heading and the closing") << true;
        QTest::newRow("deck without them") << false;
    }
    void lameSaisie()
    {
        QFETCH(bool, avecTitre);
        QList<Enregistrement> base = {
            {1070, "Sept,"}, {1070, " sens général."}, {1076, "Conseil de sept."}, {3075, "Aujourd'hui, sept."}};
        if (avecTitre)
            base = QList<Enregistrement>{{817, "Votre lame du jour :"}, {818, "À demain."}} + base;
        FAIT(dossier->ecrisBase(baseDe(base)));
        Vu tiree;
        FAIT(tireLaLameDuJour(12, tiree));
        FAIT(ferme());

        FAIT(ouvreLecture(tirageLameDuJour, {" 7 "}));
        QCOMPARE(vu(), (Vu{"velmira07.gif", "lame 07", false}));
        QCOMPARE(lameDuJour()->boutonOK->isVisible(), true);
        QCOMPARE(lameDuJour()->boutonTirage->isVisible(), false);
        QCOMPARE(lameDuJour()->reponse->text(),
                 (avecTitre ? QStringLiteral("Votre lame du jour : \r\n") : QStringLiteral("\r\n")) +
                     QStringLiteral("Sept, \r\nsens général. \r\nConseil de sept. \r\nAujourd'hui, sept. \r\n") +
                     (avecTitre ? QStringLiteral("À demain. \r\n") : QStringLiteral("\r\n")));
        QCOMPARE(dossier->fichiers().filter(".txt"), QStringList());
        FAIT(ferme());

        Vu encore;
        FAIT(tireLaLameDuJour(40, encore));
        tiree.dejaTiree = true;
        QCOMPARE(encore, tiree);
    }
};

QTEST_MAIN(TestLameDuJour)
#include "tst_lameDuJour.moc"
