// The text database lookup: binary search in the file, the two layouts, and
// damaged files.

#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "texts/baseTextes.h"
#include "texts/cles.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "texts/rechercheBase.h"
#include "ui/TextBox.h"

#include <QBuffer>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// What a report shows once through its text box.
QString rapport(Rapport type, const QStringList& cles)
{
    TextBox boite(nullptr);
    FichierRapport rapport(type);
    for (const QString& cle : cles)
        chercheTexte(rapport, QStringLiteral("velmira1"), cle);
    afficheRapport(rapport, &boite);
    return boite.text();
}

// A database device that remembers which bytes were read from it.
class BaseEspion : public QBuffer {
public:
    explicit BaseEspion(const QByteArray& octets)
    {
        setData(octets);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 premierOctet = std::numeric_limits<qint64>::max();
    qint64 dernierOctet = -1;
    int lectures = 0;
    qint64 octetsLus = 0;

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        const qint64 debut = pos();
        const qint64 lus = QBuffer::readData(donnees, taille);
        if (lus > 0) {
            premierOctet = qMin(premierOctet, debut);
            dernierOctet = qMax(dernierOctet, debut + lus - 1);
        }
        ++lectures;
        octetsLus += qMax<qint64>(0, lus);
        return lus;
    }
};

// What a lookup of `cle` straight on a device writes into a card's meaning,
// as its box shows it.
QString texteDeLaCle(QIODevice& base, qint64 cle, MemoireDeBase* memoire = nullptr)
{
    TextBox boite(nullptr);
    FichierRapport rapport(rapportSignification);
    ecritCle(rapport, base, cle, memoire);
    afficheRapport(rapport, &boite);
    return boite.text();
}

const QByteArray espaces79(79, ' ');

}  // namespace

class TestBaseTextes : public QObject {
    Q_OBJECT

private slots:
    void cleDeCarte()
    {
        QCOMPARE(cleCarte(1, QStringLiteral("05"), 0), QStringLiteral("1050"));
        QCOMPARE(cleCarte(2, QStringLiteral("57"), 4), QStringLiteral("2574"));
        QCOMPARE(valeurCle(QStringLiteral("807")), 807);
        QCOMPARE(valeurCle(QStringLiteral("0807")), 807);
        QCOMPARE(valeurCle(QStringLiteral("0000")), 0);
    }

    void recherche_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("first record of the file") << "0000"
                                                  << "zéro \r\n";
        QTest::newRow("landing on the third record of a run") << "7"
                                                              << "a b c d \r\n";
        QTest::newRow("run ending at the last record") << "0900"
                                                       << "y z \r\n";
        QTest::newRow("three-digit key 807") << "807"
                                             << "huit-cent-sept \r\n";
        QTest::newRow("same key with a leading zero") << "0807"
                                                      << "huit-cent-sept \r\n";
        QTest::newRow("absent key") << "8"
                                    << "";
        QTest::newRow("below every key") << "0001"
                                         << "";
        QTest::newRow("above every key") << "9999"
                                         << "";
    }
    void recherche()
    {
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        DossierDeTest dossier;
        // Eight records: the first probe, record 4, is the third of key 7's run.
        FAIT(dossier.ecrisBase(baseDe(
            {{0, "zéro"}, {7, "a"}, {7, "b"}, {7, "c"}, {7, "d"}, {807, "huit-cent-sept"}, {900, "y"}, {900, "z"}})));
        const QString texte = rapport(rapportSignification, {cle});
        QCOMPARE(texte, attendu);
    }

    void lectureDesSeulesSondes()
    {
        // Seven records, key 7 run = records 2..5; the first probe (record 4)
        // finds it: one probe, then the run read in one go.
        BaseEspion base(baseDe({{0, "z"}, {7, "a"}, {7, "b"}, {7, "c"}, {7, "d"}, {9, "y"}, {9, "z"}}));
        const QString texte = texteDeLaCle(base, 7);
        QCOMPARE(texte, QStringLiteral("a b c d \r\n"));
        QCOMPARE(base.lectures, 3);  // one probe, the run and one record past it, then the rest
        QCOMPARE(base.premierOctet, tailleLigne);
        QCOMPARE(base.dernierOctet, 7 * tailleLigne - 1);
    }

    // A damaged key where the search probes first costs its own records,
    // not the half of the keys the search would be sent away from.
    void cleAbimeeSousLaSonde_data()
    {
        QTest::addColumn<QByteArray>("degat");
        QTest::addColumn<int>("etendue");  // damaged records from the first probe on
        QTest::newRow("a huge key") << QByteArray::fromHex("ffffff7f") << 1;
        QTest::newRow("a negative key") << QByteArray::fromHex("fbffffff") << 1;
        QTest::newRow("ten records zeroed") << QByteArray(tailleLigne * 10, '\0') << 10;
    }
    void cleAbimeeSousLaSonde()
    {
        QFETCH(QByteArray, degat);
        QFETCH(int, etendue);
        // Keys 1..99, two records each: the first probe, record 99, is the
        // first record of key 50, whose text is lost with it.
        QList<Enregistrement> enregistrements;
        for (int cle = 1; cle <= 99; ++cle)
            enregistrements << Enregistrement{cle, QString("%1-a").arg(cle)}
                            << Enregistrement{cle, QString("%1-b").arg(cle)};
        QByteArray octets = baseDe(enregistrements);
        octets.replace(98 * tailleLigne, degat.size(), degat);
        const QSet<int> perdues = [&] {
            QSet<int> cles;
            for (int r = 99; r < 99 + etendue; ++r)
                cles << (r + 1) / 2;
            return cles;
        }();
        for (int cle = 1; cle <= 99; ++cle) {
            BaseEspion base(octets);
            const QString texte = texteDeLaCle(base, cle);
            if (!perdues.contains(cle))
                QCOMPARE(texte, QStringLiteral("%1-a %1-b \r\n").arg(cle));
            QVERIFY2(base.lectures <= 16, qPrintable(QString::number(base.lectures)));
        }
    }

    // A long stretch of unsound records (zeros: key 0, line 0) before, among
    // or after the keys: each key costs a bounded number of reads, the
    // stretch is found once, and every key outside it is found whole.
    void etendueMalsaine_data()
    {
        QTest::addColumn<QList<int>>("places");  // where stretches stand, as a number of keys before them
        QTest::newRow("before the keys") << QList<int>{0};
        QTest::newRow("among the keys") << QList<int>{150};
        QTest::newRow("after the keys") << QList<int>{299};
        QTest::newRow("before, among and after") << QList<int>{0, 40, 200, 299};
    }
    void etendueMalsaine()
    {
        QFETCH(QList<int>, places);
        constexpr int cles = 299;
        const QByteArray zeros(100000 * tailleLigne, '\0');
        QByteArray octets = places.contains(0) ? zeros : QByteArray();
        for (int cle = 1; cle <= cles; ++cle) {
            octets += baseDe({{cle, QString("%1-a").arg(cle)}, {cle, QString("%1-b").arg(cle)}});
            if (places.contains(cle))
                octets += zeros;
        }
        const qint64 n = octets.size() / tailleLigne;
        const auto log2 = [](qint64 x) { return qint64(std::ceil(std::log2(double(x)))); };
        const qint64 sondes = log2(n + 1), suite = 2;
        const qint64 premiereFois = sondes + places.size() * (5 + 4 * log2(n)) + suite;
        MemoireDeBase memoire;
        for (int passe = 0; passe < 2; ++passe)
            for (int cle = 1; cle <= cles; ++cle) {
                BaseEspion base(octets);
                QCOMPARE(texteDeLaCle(base, cle, &memoire), QStringLiteral("%1-a %1-b \r\n").arg(cle));
                // Known, the damage costs no more reads than a sound file of
                // the same length: one a probe, then the run.
                const qint64 borne = passe == 0 ? premiereFois : sondes + suite;
                QVERIFY2(base.lectures <= borne, qPrintable(QStringLiteral("key %1, pass %2: %3 reads, bound %4")
                                                                .arg(cle)
                                                                .arg(passe)
                                                                .arg(base.lectures)
                                                                .arg(borne)));
                QVERIFY2(base.octetsLus <= 64 * 1024, qPrintable(QString::number(base.octetsLus)));
            }
    }

    void dispositions_data()
    {
        QTest::addColumn<const Rapport*>("type");
        QTest::addColumn<QString>("attendu");
        // A plain record, one with spaces around it, one beginning with "µ",
        // one of 79 spaces, then inner spaces kept and trailing ones dropped.
        const QString courante = QStringLiteral("A \r\nB \r\n\r\nC \r\n x  y \r\n");
        const QString parLigne = QStringLiteral("A\r\n\r\nB\r\n\r\n\r\nC\r\n\r\n\r\nx  y\r\n");
        QTest::newRow("running layout, meaning of a card") << &rapportSignification << courante;
        for (const Presentation* ligne : tirages())
            QTest::newRow(qPrintable(QStringLiteral("running layout, ") + ligne->tirage.nom))
                << &ligne->tirage.rapport << courante;
        QTest::newRow("line layout, help") << &rapportAide << parLigne;
        QTest::newRow("line layout, introduction") << &rapportIntroduction << parLigne;
    }
    void dispositions()
    {
        QFETCH(const Rapport*, type);
        QFETCH(QString, attendu);
        DossierDeTest dossier;
        FAIT(dossier.ecrisBase(baseDe({{5, "A"}, {5, "  B  "}, {5, "µC"}, {5, QString(79, u' ')}, {5, "x  y   "}})));
        QCOMPARE(rapport(*type, {QStringLiteral("5")}), attendu);
    }

    void paragrapheEnTete()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisBase(baseDe({{3, "µPremier"}, {3, "suite"}})));
        QCOMPARE(rapport(rapportSignification, {QStringLiteral("3")}), QStringLiteral("\r\n\r\nPremier suite \r\n"));
        QCOMPARE(rapport(rapportAide, {QStringLiteral("3")}), QStringLiteral("\r\n\r\nPremier\r\nsuite\r\n"));
    }

    void cp1252()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisBase(baseDe({{4, "Lame vôtre : événement « Œuvre » — 5 €"}})));
        QCOMPARE(rapport(rapportAide, {QStringLiteral("4")}),
                 QStringLiteral("Lame vôtre : événement « Œuvre » — 5 €\r\n"));
    }

    // Damaged files: whatever the records hold, the lookup stays within
    // records 1..N, ends, and writes what it can.
    void baseAbimee_data()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infini = std::numeric_limits<float>::infinity();
        const QByteArray avant = enregistrementBrut(1, 1, "un");
        const QByteArray apres = enregistrementBrut(9, 1, "neuf");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<qint64>("cle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("NaN line number") << avant + enregistrementBrut(5, nan, "a") + apres << qint64(5) << "a \r\n";
        QTest::newRow("zero line number") << avant + enregistrementBrut(5, 0, "a") + apres << qint64(5) << "a \r\n";
        QTest::newRow("negative line number")
            << avant + enregistrementBrut(5, -3, "a") + apres << qint64(5) << "a \r\n";
        QTest::newRow("huge line number") << avant + enregistrementBrut(5, 1e30f, "a") + apres << qint64(5) << "";
        QTest::newRow("infinite line number") << avant + enregistrementBrut(5, infini, "a") + apres << qint64(5) << "";
        QTest::newRow("fractional line number")
            << avant + enregistrementBrut(5, 1, "a") + enregistrementBrut(5, 2.5f, "b") + apres +
                   enregistrementBrut(10, 1, "dix")
            << qint64(5) << "a b \r\n";
        QTest::newRow("line number past the start of the file")
            << enregistrementBrut(5, 1, "a") + enregistrementBrut(5, 40, "b") + apres << qint64(5) << "a b \r\n";
        QTest::newRow("unsorted keys") << enregistrementBrut(9, 1, "neuf") + enregistrementBrut(1, 1, "un") +
                                              enregistrementBrut(5, 1, "cinq")
                                       << qint64(9) << "";
        QTest::newRow("short tail ignored")
            << avant + enregistrementBrut(5, 1, "a") + QByteArray("\x05\0\0\0", 4) << qint64(5) << "a \r\n";
        QTest::newRow("run reaching the end of the file")
            << avant + enregistrementBrut(5, 1, "a") + enregistrementBrut(5, 2, "b") << qint64(5) << "a b \r\n";
        QTest::newRow("no whole record") << QByteArray(86, 'x') << qint64(5) << "";
        QTest::newRow("empty file") << QByteArray() << qint64(0) << "";
        QTest::newRow("extreme keys") << enregistrementBrut(std::numeric_limits<qint32>::min(), 1, "min") +
                                             enregistrementBrut(5, 1, "a") +
                                             enregistrementBrut(std::numeric_limits<qint32>::max(), 1, "max")
                                      << qint64(std::numeric_limits<qint32>::max()) << "max \r\n";
        QTest::newRow("key beyond 32 bits") << avant + apres << qint64(1) + std::numeric_limits<quint32>::max() << "";
    }
    void baseAbimee()
    {
        QFETCH(QByteArray, base);
        QFETCH(qint64, cle);
        QFETCH(QString, attendu);
        BaseEspion espion(base);
        const QString texte = texteDeLaCle(espion, cle);
        QCOMPARE(texte, attendu);
        const qint64 n = base.size() / tailleLigne;
        if (espion.dernierOctet >= 0) {
            QVERIFY(espion.premierOctet >= 0);
            QVERIFY2(espion.dernierOctet < n * tailleLigne, "read beyond the last whole record");
        }
    }

    void baseAbsente()
    {
        DossierDeTest dossier;
        QCOMPARE(rapport(rapportSignification, {QStringLiteral("0")}), QString());
        auto* message = qobject_cast<QWidget*>(fenetre(QStringLiteral("avertissement")));
        QVERIFY(message && message->isVisible());
        const QString texte = message->property("text").toString();
        QVERIFY2(texte.contains(QStringLiteral("« velmira1.dir » est introuvable")), qPrintable(texte));
        QVERIFY2(texte.contains(QDir::toNativeSeparators(dossier.chemin())), qPrintable(texte));
        // Told once per run, not once per lookup.
        rapport(rapportSignification, {QStringLiteral("0"), QStringLiteral("2")});
        int messages = 0;
        for (QWidget* f : QApplication::topLevelWidgets())
            messages += f->objectName() == QLatin1String("avertissement");
        QCOMPARE(messages, 1);
        fermeToutesLesFenetres();
    }
};

QTEST_MAIN(TestBaseTextes)
#include "tst_baseTextes.moc"
