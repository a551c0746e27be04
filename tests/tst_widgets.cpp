// The widgets every window shares: options used as commands, pictures with
// their placeholder, shapes, and the twips grid.

#include "tests/fixture.h"
#include "tools/gifWriter.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/geometrie.h"

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
// Counts the paintings a control receives.
class Peintures : public QObject {
public:
    explicit Peintures(QWidget* controle) { controle->installEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        nombre += evenement->type() == QEvent::Paint;
        return false;
    }
};
// A card picture of 205 x 353 on a host window with room around it.
Picture* imageSur(QWidget& hote)
{
    hote.resize(250, 400);
    auto* image = new Picture(&hote);
    image->setGeometry(0, 0, 205, 353);
    return image;
}

// Shown, and done with the paintings of its first showing.
void montreEtAttends(QWidget& hote)
{
    hote.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hote));
    QTest::qWait(20);
}
}  // namespace

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { remetAZero(); }

    void optionsCommeCommandes()
    {
        QWidget hote;
        auto* a = new OptionButton(QStringLiteral("A"), &hote);
        auto* b = new OptionButton(QStringLiteral("B"), &hote);
        a->move(0, 0);
        b->move(0, 30);
        QSignalSpy actionA(a, &OptionButton::selectionne);
        QSignalSpy actionB(b, &OptionButton::selectionne);
        hote.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hote));

        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(actionA.count(), 1);
        QVERIFY(a->isChecked());
        // A click on the selected option leaves it selected and runs nothing.
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->isChecked());
        QCOMPARE(actionA.count(), 1);
        // Selecting in code runs the action, even disabled and hidden, and
        // clears the rest of the group.
        b->setEnabled(false);
        b->hide();
        b->setChecked(true);
        QCOMPARE(actionB.count(), 1);
        QVERIFY(!a->isChecked());
        // Clearing in code runs nothing.
        b->setChecked(false);
        QVERIFY(!a->isChecked() && !b->isChecked());
        QCOMPARE(actionA.count(), 1);
        QCOMPARE(actionB.count(), 1);
        // The focus alone selects nothing, nor do arrow keys.
        b->setEnabled(true);
        b->show();
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Down);
        QVERIFY(!a->isChecked() && !b->isChecked());
        QCOMPARE(actionA.count() + actionB.count(), 2);
        // The space bar picks the focused option.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(actionA.count() + actionB.count(), 3);
    }

    // Qt repaints a clicked option at once: what its action shows is drawn
    // in that same frame, not in one more a moment later.
    void actionDUneOptionDansLaMemeImage()
    {
        QWidget hote;
        hote.resize(200, 100);
        auto* choix = new OptionButton(QStringLiteral("Tirage"), &hote);
        auto* montree = new QLabel(QStringLiteral("carte"), &hote);
        montree->setGeometry(0, 40, 100, 40);
        montree->hide();
        connect(choix, &OptionButton::selectionne, montree, &QWidget::show);
        FAIT(montreEtAttends(hote));
        Peintures peintures(montree);
        QTest::mouseClick(choix, Qt::LeftButton);
        QCOMPARE(peintures.nombre, 1);  // before any event is taken from the queue
        QTest::qWait(20);
        QCOMPARE(peintures.nombre, 1);
    }

    void twipsEnPixels()
    {
        QCOMPARE(twips(15), 1);
        QCOMPARE(twips(4050), 270);
        QCOMPARE(twips(375), 25);
        QCOMPARE(twips(7), 0);
        QCOMPARE(twips(8), 1);
    }

    void empilement()
    {
        QWidget hote;
        auto* image = new Picture(&hote);
        auto* bouton = new OptionButton(QStringLiteral("x"), &hote);
        auto* etiquette = new QLabel(&hote);
        // Listed front to back with the picture first: the option still
        // comes before it, and the label after it.
        empile({image, etiquette, bouton});
        const QObjectList ordre = hote.children();  // back to front
        QCOMPARE(ordre.indexOf(bouton), ordre.size() - 1);
        QVERIFY(ordre.indexOf(image) > ordre.indexOf(etiquette));
    }

    void imageEtRemplacant()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        QWidget hote;
        auto* image = imageSur(hote);
        image->setBordure(true);
        image->chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
        QVERIFY(!image->estRemplacee());
        QCOMPARE(image->grab().toImage().pixel(100, 100), couleurDeCarte(7));
        QVERIFY(!fenetre(QStringLiteral("avertissement")));

        image->chargeImage(QStringLiteral("velmira08.gif"), QStringLiteral("08"));
        QVERIFY(image->estRemplacee());
        QCOMPARE(image->fileName(), QStringLiteral("velmira08.gif"));
        QWidget* message = fenetre(QStringLiteral("avertissement"));
        QVERIFY(message && message->isVisible());
        const QString texte = message->property("text").toString();
        QVERIFY2(texte.contains(QStringLiteral("velmira08.gif")) && texte.contains(dossier.chemin()),
                 qPrintable(texte));
        // The placeholder is drawn, not left blank: a frame and the code.
        const QImage dessin = image->grab().toImage();
        QSet<QRgb> couleurs;
        for (int y = 0; y < dessin.height(); y += 2)
            for (int x = 0; x < dessin.width(); x += 2)
                couleurs.insert(dessin.pixel(x, y));
        QVERIFY(couleurs.size() > 3);

        // Told once per run: another missing file adds no second message.
        FAIT(dossier.ecrisFichier(QStringLiteral("velmira09.gif"), QByteArray("GIF89a tronqué")));
        image->chargeImage(QStringLiteral("velmira09.gif"), QStringLiteral("09"));
        QVERIFY(image->estRemplacee());
        int messages = 0;
        for (QWidget* f : QApplication::topLevelWidgets())
            messages += f->objectName() == QLatin1String("avertissement");
        QCOMPARE(messages, 1);
    }

    // Pictures are decoded in the background: a missing one is still told to
    // the user when nothing asks about it, whether it is painted or hidden.
    void imageAbsenteSignaleeSansQuestion_data()
    {
        QTest::addColumn<bool>("peinte");
        QTest::newRow("painted") << true;
        QTest::newRow("hidden") << false;
    }
    void imageAbsenteSignaleeSansQuestion()
    {
        QFETCH(bool, peinte);
        DossierDeTest dossier;
        QWidget hote;
        auto* image = imageSur(hote);
        image->setEtiree(true);
        image->chargeImage(QStringLiteral("velmira11.gif"), QStringLiteral("11"));
        if (peinte) {
            // Painting waits for the decoding, draws the placeholder, and
            // leaves the message to the event loop.
            image->grab();
            QVERIFY(image->estRemplacee());
            QVERIFY(!fenetre(QStringLiteral("avertissement")));
        }
        QTRY_VERIFY(fenetre(QStringLiteral("avertissement")));
        QVERIFY(fenetre(QStringLiteral("avertissement"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("« velmira11.gif » est absente ou illisible")));
    }

    // A painting that waits for its card draws it: no second painting follows.
    void imageDecodeePeinteUneFois()
    {
        DossierDeTest dossier;
        FAIT(dossier.ecrisImages({7}));
        QWidget hote;
        auto* image = imageSur(hote);
        image->setEtiree(true);
        FAIT(montreEtAttends(hote));
        Peintures peintures(image);
        image->chargeImage(QStringLiteral("velmira07.gif"), QStringLiteral("07"));
        image->repaint();
        QTest::qWait(50);
        QCOMPARE(peintures.nombre, 1);
        QCOMPARE(image->grab().toImage().pixel(100, 100), couleurDeCarte(7));
    }

    // A stretched card arrives at its control's size; when that size changes
    // (a resize, another screen's pixel ratio) the card is read again rather
    // than blown up from the small copy.
    void imageEtireeReluASaTaille()
    {
        DossierDeTest dossier;
        // A card's proportions, as a card keeps them whatever its box.
        QImage damier(100, 174, QImage::Format_RGB32);
        for (int y = 0; y < 174; ++y)
            for (int x = 0; x < 100; ++x)
                damier.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QVERIFY(ecritGif(damier, dossier.chemin() + QStringLiteral("/velmira05.gif")));
        QWidget hote;
        auto* image = new Picture(&hote);
        image->setEtiree(true);
        image->setGeometry(0, 0, 50, 87);
        image->chargeImage(QStringLiteral("velmira05.gif"), QStringLiteral("05"));
        image->grab();
        image->resize(100, 174);
        const QImage dessin = image->grab().toImage();
        for (const QPoint& p : {QPoint(0, 0), QPoint(1, 0), QPoint(50, 51), QPoint(99, 99)})
            QCOMPARE(dessin.pixel(p), damier.pixel(p));
    }

    // An option keeps the design's colour while it is offered and fades when
    // it is not, so the user sees which step comes next.
    void optionDesactiveeSeVoit()
    {
        QWidget fenetre;
        fenetre.resize(200, 40);
        OptionButton* choix =
            option(&fenetre, "Tirage", QStringLiteral("Tirage"), {0, 0, 1335, 195}, {.fond = bleuNuit, .texte = rouge});
        const auto couleurs = [choix] {
            QSet<QRgb> vues;
            const QImage dessin = choix->grab().toImage();
            for (int y = 0; y < dessin.height(); ++y)
                for (int x = 20; x < dessin.width(); ++x)  // the caption, right of the circle
                    vues.insert(dessin.pixel(x, y));
            return vues;
        };
        const QSet<QRgb> offerte = couleurs();
        QVERIFY(offerte.contains(rouge.rgb()));
        choix->setEnabled(false);
        const QSet<QRgb> retiree = couleurs();
        QVERIFY(!retiree.contains(rouge.rgb()));
        QVERIFY(retiree.size() > 2);  // a caption still shows
    }

    void formes_data()
    {
        QTest::addColumn<int>("forme");
        QTest::addColumn<bool>("coinPeint");
        QTest::newRow("rectangle") << int(Shape::Rectangle) << true;
        QTest::newRow("rounded rectangle") << int(Shape::RectangleArrondi) << false;
        QTest::newRow("circle") << int(Shape::Cercle) << false;
    }
    void formes()
    {
        QFETCH(int, forme);
        QFETCH(bool, coinPeint);
        QWidget hote;
        hote.resize(200, 100);
        fond(&hote, Qt::white);
        auto* shape = new Shape(Shape::Forme(forme), &hote);
        shape->setGeometry(0, 0, 200, 100);
        shape->setBordure(QColor(0xFF, 0, 0), 5);
        shape->setRemplissage(QColor(0, 0, 0xFF));
        const QImage dessin = hote.grab().toImage();
        QCOMPARE(dessin.pixel(100, 50), qRgb(0, 0, 0xFF));                                 // filled
        QCOMPARE(dessin.pixel(coinPeint ? 1 : 100, coinPeint ? 1 : 2), qRgb(0xFF, 0, 0));  // border
        QCOMPARE(dessin.pixel(1, 1) == qRgb(0xFF, 0xFF, 0xFF), !coinPeint);
        // A circle is the largest that fits, centred: nothing at the sides.
        if (forme == Shape::Cercle) {
            QCOMPARE(dessin.pixel(20, 50), qRgb(0xFF, 0xFF, 0xFF));
            QCOMPARE(dessin.pixel(53, 50), qRgb(0xFF, 0, 0));
        }
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
