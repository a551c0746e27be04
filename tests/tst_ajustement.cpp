// Every caption of every window, in every state, shows whole: no label,
// option, button, frame title or fixed text cut by its control, hidden under
// a control in front of it or run into the window's edge. And a spread's
// board fills the screen, all of it on screen. Run on several screens (see
// the list of tests): the default one, 1920x1080 at scale 1 and 2, 1280x1024
// at 100 dpi.

#include "browser/frmCarte.h"
#include "deck/jeu.h"
#include "spreads/FenetreTirage.h"
#include "spreads/frmCroix.h"
#include "spreads/frmLameDuJour.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "spreads/tirages.h"
#include "tests/fixture.h"
#include "tirages/seance.h"
#include "ui/Groupe.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/geometrie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

QString nomDe(const QWidget* controle)
{
    return controle->window()->objectName() + "." + controle->objectName();
}

QString taille(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Where a control's text is drawn, in its own coordinates, and the room it
// has; empty when it has no text of its own.
struct Texte {
    QRect place;
    QSize besoin;
    QRect encre = {};  // the ink of a single line
};

// A line of text as the styles lay it out in `place`: its width and height,
// and where its ink falls, glyphs standing on a whole-pixel baseline. Only
// ink can be cut or hidden under another control; the empty top of a line
// cannot.
Texte ligne(const QFont& police, const QString& texte, const QRect& place, Qt::Alignment alignement)
{
    const QFontMetricsF mesures(police);
    const QSizeF besoin = mesures.size(Qt::TextShowMnemonic, texte);
    qreal x = place.left();
    if (alignement & Qt::AlignHCenter)
        x += (place.width() - besoin.width()) / 2;
    else if (alignement & Qt::AlignRight)
        x += place.width() - besoin.width();
    qreal haut = place.top();
    if (alignement & Qt::AlignVCenter)
        haut += (place.height() - besoin.height()) / 2;
    const qreal base = qRound(haut + mesures.ascent());
    const QRectF encre = mesures.tightBoundingRect(texte).translated(x, base);
    return {place, besoin.toSize(), encre.toAlignedRect()};
}

Texte texteDEtiquette(const QLabel* label)
{
    if (label->text().isEmpty())
        return {};
    QRect place = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const int retrait = qMax(0, label->indent());
    if (label->alignment() & Qt::AlignLeft)
        place.setLeft(place.left() + retrait);
    else if (label->alignment() & Qt::AlignRight)
        place.setRight(place.right() - retrait);
    if (!label->wordWrap())
        return ligne(label->font(), label->text(), place, label->alignment());
    const QSize besoin =
        label->fontMetrics().boundingRect(QRect(0, 0, place.width(), 100000), Qt::TextWordWrap, label->text()).size();
    return {place, besoin};
}

QStyleOptionButton optionDe(const QAbstractButton* bouton)
{
    QStyleOptionButton option;
    option.initFrom(bouton);
    option.text = bouton->text();
    return option;
}

Texte texteDOption(const QRadioButton* choix, QStringList& defauts)
{
    const QStyleOptionButton option = optionDe(choix);
    const QRect indicateur = choix->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, choix);
    if (!choix->rect().contains(indicateur))
        defauts << QStringLiteral("%1: its circle %2 at %3,%4 leaves the control %5")
                       .arg(nomDe(choix), taille(indicateur.size()))
                       .arg(indicateur.x())
                       .arg(indicateur.y())
                       .arg(taille(choix->size()));
    const QRect place = choix->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, choix);
    return ligne(choix->font(), choix->text(), place & choix->rect(), Qt::AlignLeft | Qt::AlignVCenter);
}

Texte texteDeBouton(const QPushButton* bouton)
{
    const QStyleOptionButton option = optionDe(bouton);
    const QRect place = bouton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, bouton);
    return ligne(bouton->font(), bouton->text(), place, Qt::AlignCenter);
}

Texte texteDeCadre(const Groupe* cadre)
{
    if (cadre->title().isEmpty())
        return {};
    return ligne(cadre->font(), cadre->title(), cadre->placeDuTitre(), Qt::AlignLeft | Qt::AlignVCenter);
}

// The rest of the room on a control's text: a control in front of it, or the
// window's edge, where the window's thin border runs. A control that covers
// all of a text hides it on purpose (the Velmira analysis over the board).
void verifiePlace(const QWidget* controle, const Texte& texte, QStringList& defauts)
{
    if (texte.place.isEmpty() && texte.besoin.isEmpty())
        return;
    // A line needs its width; its height only as far as its ink goes. Lines
    // that wrap need the height of every line.
    const bool tient =
        texte.encre.isValid()
            ? texte.besoin.width() <= texte.place.width() && controle->rect().contains(texte.encre)
            : texte.besoin.width() <= texte.place.width() && texte.besoin.height() <= texte.place.height();
    if (!tient) {
        defauts << QStringLiteral("%1: « %2 » needs %3 in %4")
                       .arg(nomDe(controle),
                            controle->property("text").toString().isEmpty() ? controle->property("title").toString()
                                                                            : controle->property("text").toString(),
                            taille(texte.besoin), taille(texte.place.size()));
        return;
    }
    const QWidget* parent = controle->parentWidget();
    const QRect encre = texte.encre.isValid() ? texte.encre : texte.place;
    const QRect dansLaFenetre(controle->mapTo(controle->window(), encre.topLeft()), encre.size());
    if (!controle->window()->rect().adjusted(1, 1, -1, -1).contains(dansLaFenetre))
        defauts << QStringLiteral("%1: its text touches the window's edge").arg(nomDe(controle));
    const QRect dansLeParent = encre.translated(controle->pos());
    const QObjectList freres = parent->children();
    for (qsizetype i = freres.indexOf(controle) + 1; i < freres.size(); ++i) {
        const auto* devant = qobject_cast<const QWidget*>(freres[i]);
        if (devant && !devant->isWindow() && devant->isVisibleTo(parent) &&
            !devant->testAttribute(Qt::WA_TransparentForMouseEvents) && devant->geometry().intersects(dansLeParent) &&
            !devant->geometry().contains(dansLeParent))
            defauts << QStringLiteral("%1: its text lies partly under %2").arg(nomDe(controle), nomDe(devant));
    }
}

// A fixed text (not a reading, which scrolls) shows every line.
void verifieTexteFixe(const TextBox* boite, QStringList& defauts)
{
    if (boite->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && boite->verticalScrollBar()->maximum() > 0)
        defauts << QStringLiteral("%1: %2 of its lines do not show")
                       .arg(nomDe(boite))
                       .arg(boite->verticalScrollBar()->maximum());
}

void verifieSaisie(const QLineEdit* saisie, QStringList& defauts)
{
    if (saisie->minimumSizeHint().height() > saisie->height())
        defauts << QStringLiteral("%1: its text needs %2 px of height in %3")
                       .arg(nomDe(saisie))
                       .arg(saisie->minimumSizeHint().height())
                       .arg(saisie->height());
}

QStringList defautsDe(const QWidget* fenetre)
{
    QStringList defauts;
    const auto controles = fenetre->findChildren<QWidget*>();
    for (const QWidget* controle : controles) {
        if (controle->isWindow() || !controle->isVisibleTo(fenetre))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(controle))
            verifiePlace(label, texteDEtiquette(label), defauts);
        else if (const auto* choix = qobject_cast<const QRadioButton*>(controle))
            verifiePlace(choix, texteDOption(choix, defauts), defauts);
        else if (const auto* bouton = qobject_cast<const QPushButton*>(controle))
            verifiePlace(bouton, texteDeBouton(bouton), defauts);
        else if (const auto* cadre = qobject_cast<const Groupe*>(controle))
            verifiePlace(cadre, texteDeCadre(cadre), defauts);
        else if (const auto* boite = qobject_cast<const TextBox*>(controle))
            verifieTexteFixe(boite, defauts);
        else if (const auto* saisie = qobject_cast<const QLineEdit*>(controle))
            verifieSaisie(saisie, defauts);
    }
    return defauts;
}

}  // namespace

// A card picture: its card drawn at 201 by 349 (to the pixel its rounding
// allows) in the middle of its control, edge to edge of what it is given.
void verifieLaProportion(Picture* image)
{
    Picture::attendsLesDecodages();
    const QRect carte = image->placeDuDessin();
    const QRect boite = image->rect();
    const QString nom = nomDe(image) + QStringLiteral(" draws its card at %1,%2 %3 in %4")
                                           .arg(carte.x())
                                           .arg(carte.y())
                                           .arg(taille(carte.size()), taille(boite.size()));
    QVERIFY2(qAbs(carte.width() - carte.height() * 201.0 / 349) <= 1, qPrintable(nom));
    QVERIFY2(qAbs(carte.left() - (boite.right() - carte.right())) <= 1 &&
                 qAbs(carte.top() - (boite.bottom() - carte.bottom())) <= 1,
             qPrintable(nom));
    // The fixture's cards are each one flat colour.
    const QRgb couleur = couleurDeCarte(image->fileName().mid(7, 2).toInt());
    const QImage vue = image->grab().toImage().scaled(image->size());
    const QPoint milieu = carte.center();
    for (const QPoint& bord : {QPoint(carte.left() + 1, milieu.y()), QPoint(carte.right() - 1, milieu.y()),
                               QPoint(milieu.x(), carte.top() + 1), QPoint(milieu.x(), carte.bottom() - 1)})
        QVERIFY2(vue.pixel(bord) == couleur, qPrintable(nom));
}

class TestAjustement : public QObject {
    Q_OBJECT

    DossierDeTest dossier;
    QMap<QString, QStringList> defauts;  // each fault and the states it shows in

    // Looks at every window on screen in the state named.
    void regarde(const QString& etat)
    {
        QApplication::processEvents();
        for (QWidget* f : QApplication::topLevelWidgets())
            if (f->isVisible())
                for (const QString& defaut : defautsDe(f))
                    defauts[defaut] << etat;
    }

    void rienDeCoupe()
    {
        for (auto it = defauts.cbegin(); it != defauts.cend(); ++it)
            qInfo("%s (%s)", qPrintable(it.key()), qPrintable(it.value().join(", ")));
        QVERIFY2(defauts.isEmpty(), "captions that do not show whole are listed above");
    }

    void pas(const char* fenetreNom, const char* controle, const QString& etat)
    {
        FAIT(clique(fenetre(QLatin1String(fenetreNom)), QLatin1String(controle)));
        regarde(etat);
    }

private slots:
    void initTestCase()
    {
        dossier.ecrisBase(baseDe({{808, "Fin."}, {1010, "Texte."}}));
        dossier.ecrisImages(toutesLesLames());
    }
    void init()
    {
        defauts.clear();
        FAIT(demarreLeProgramme());
    }
    void cleanup() { remetAZero(); }

    void leMenuLeVisualiseurEtLeDefilement()
    {
        regarde("menu");
        FAIT(pas("frmTirage", "Option5", "introduction"));
        fenetre("frmAide")->close();
        FAIT(pas("frmTirage", "Option4", "browser"));
        FAIT(pas("frmDefil", "Command1", "browser, next card"));
        rienDeCoupe();
    }

    void leDialogue_data()
    {
        QTest::addColumn<int>("rang");
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            QTest::newRow(qPrintable(tirages()[rang]->tirage.nom)) << rang;
    }
    void leDialogue()
    {
        QFETCH(int, rang);
        FAIT(pas("frmTirage", tirages()[rang]->choixDuMenu, "dialog, choosing"));
        FAIT(pas("frmWait", "Option1", "dialog, entering"));
        FAIT(pas("frmWait", "Command1", "dialog, refused"));
        rienDeCoupe();
    }

    void leTriangle()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnTriangle));
        regarde("triangle, covered");
        FAIT(pas("frmTriangle", "Command2", "triangle, dealt"));
        rienDeCoupe();
    }

    void laCroix()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageEnCroix));
        regarde("cross, waiting");
        FAIT(pas("frmCroix", "Option1", "cross, dealt"));
        FAIT(pas("frmCroix", "Option2", "cross, one complement"));
        FAIT(pas("frmCroix", "Option2", "cross, two complements"));
        FAIT(pas("frmCroix", "Option3", "cross, analysed"));
        FAIT(pas("frmCroix", "Command2", "cross, new question"));
        rienDeCoupe();
    }

    void laVelmira()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageDeLaVelmira));
        regarde("Velmira, covered");
        FAIT(pas("frmVelmira", "Tirage", "Velmira, band 1"));
        FAIT(pas("frmVelmira", "Exterieur", "Velmira, band 2"));
        FAIT(pas("frmVelmira", "Conseil", "Velmira, band 3"));
        FAIT(pas("frmVelmira", "Complement", "Velmira, complement"));
        FAIT(pas("frmVelmira", "Analyse", "Velmira, analysed"));
        rienDeCoupe();
    }

    void laLameDuJour()
    {
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirageLameDuJour));
        regarde("daily card, covered");
        FAIT(pas("frmLameDuJour", "Command2", "daily card, dealt"));
        FAIT(pas("frmLameDuJour", "Command3", "daily card, covered again"));
        FAIT(pas("frmLameDuJour", "Command2", "daily card, drawn already"));
        rienDeCoupe();
    }

    void lesLamesGardentLeurProportion_data()
    {
        QTest::addColumn<int>("rang");
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            QTest::newRow(qPrintable(tirages()[rang]->tirage.nom)) << rang;
    }
    // On every board, each card drawn at a card's proportions, 201 by 349,
    // centred in its place, its picture filling what it is given; enlarged,
    // half as large again each way, as far as the screen allows.
    void lesLamesGardentLeurProportion()
    {
        QFETCH(int, rang);
        const Tirage& tirage = tirages()[rang]->tirage;
        QStringList entrees;
        for (int n = 1; n <= tirage.cases; ++n)
            entrees << QString::number(n);
        FAIT(ouvreLecture(tirage, entrees));
        FenetreTirage* f = fenetreDuTirage();
        QList<Picture*> lames;
        for (Picture* image : f->findChildren<Picture*>())
            if (image->isVisible() && image->fileName().startsWith(QStringLiteral("velmira")))
                lames << image;
        QVERIFY(!lames.isEmpty());
        for (Picture* image : std::as_const(lames))
            FAIT(verifieLaProportion(image));

        Picture* cliquee = *std::find_if(lames.cbegin(), lames.cend(), [](const Picture* image) {
            return image->cursor().shape() == Qt::PointingHandCursor;
        });
        const QSize surLaPlanche = cliquee->placeDuDessin().size();
        QTest::mouseClick(cliquee, Qt::LeftButton);
        auto* agrandie = qobject_cast<frmCarte*>(fenetre(QStringLiteral("frmCarte")));
        QVERIFY(agrandie && QTest::qWaitForWindowExposed(agrandie));
        FAIT(verifieLaProportion(agrandie->lame));
        const QSize vue = agrandie->lame->placeDuDessin().size();
        // Or as tall as the screen takes it, with the window's frame and caption.
        const bool ecranPlein = vue.height() >= 0.85 * agrandie->screen()->availableGeometry().height();
        qInfo("board card %dx%d, enlarged %dx%d", surLaPlanche.width(), surLaPlanche.height(), vue.width(),
              vue.height());
        QVERIFY(ecranPlein ||
                (vue.width() >= 1.5 * surLaPlanche.width() && vue.height() >= 1.5 * surLaPlanche.height()));
        // Its caption, the way to close it, whole.
        regarde(QStringLiteral("enlarged card"));
        rienDeCoupe();
        agrandie->close();
    }

    void laPlancheRemplitLEcran_data()
    {
        QTest::addColumn<int>("rang");
        for (int rang = 0; rang < int(tirages().size()); ++rang)
            QTest::newRow(qPrintable(tirages()[rang]->tirage.nom)) << rang;
    }
    void laPlancheRemplitLEcran()
    {
        QFETCH(int, rang);
        installeSuiteHasard(suiteDuJeu());
        FAIT(ouvreLecture(tirages()[rang]->tirage));
        FenetreTirage* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<FenetreTirage*>(w); t && t->isVisible())
                f = t;
        QVERIFY(f);
        const QSize dessin = f->tailleDuDessin();
        const QRect ecran = f->screen()->availableGeometry();
        QCOMPARE(f->geometry(), ecran);
        const QRect zone = f->zoneDuDessin();
        qInfo("screen %dx%d, board %dx%d at %d,%d, scale %.3f", ecran.width(), ecran.height(), zone.width(),
              zone.height(), zone.x(), zone.y(), echelleDe(f));

        // All of it on screen, centred, as large as fits.
        QVERIFY(f->rect().contains(zone));
        QVERIFY(qAbs(zone.left() - (f->width() - 1 - zone.right())) <= 1);
        QVERIFY(qAbs(zone.top() - (f->height() - 1 - zone.bottom())) <= 1);
        QVERIFY(zone.width() >= f->width() - 1 || zone.height() >= f->height() - 1);
        for (const QWidget* controle : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (controle->property(proprieteTwips).isValid())
                QVERIFY2(zone.contains(controle->geometry()), qPrintable(controle->objectName()));

        // Drawn larger than the design where the screen has room for it:
        // places, cards and fonts alike.
        if (ecran.width() > dessin.width() * 1.1 && ecran.height() > dessin.height() * 1.1) {
            QVERIFY(zone.width() > dessin.width() && zone.height() > dessin.height());
            const QWidget* texte = f->findChild<QWidget*>(QStringLiteral("Text1"));
            const QRect t = texte->property(proprieteTwips).toRect();
            QVERIFY(texte->width() > t.width() / 15 && texte->height() > t.height() / 15);
            QVERIFY(QFontInfo(texte->font()).pixelSize() > QFontInfo(QApplication::font()).pixelSize());
        }
    }
};

QTEST_MAIN(TestAjustement)
#include "tst_ajustement.moc"
