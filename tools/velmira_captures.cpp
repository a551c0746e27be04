// velmira-captures DEMO_DIR OUT_DIR SUFFIX: opens every window of the program
// on the demo folder the way a user would and saves a picture of each, at
// whatever scale the platform runs (QT_SCALE_FACTOR, or a screen's pixel
// ratio), for docs/screenshots.

#include "app/frmWait.h"
#include "app/mainVelmira.h"
#include "deck/frmCarte.h"
#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"
#include "ui/OptionButton.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace {

// Plays a user's session by clicking the real widgets and saves each window as a PNG. The script
// in main runs top to bottom in a fixed order: a window is found by object name among the visible
// ones, so the click that opens it must come before its capture. Both globals are set by main
// before the first capture, which builds its file names from them.
QString dossierSortie;
QString suffixe;

// Skips hidden windows, so the result is null once a window has been closed. Only capture tests
// for that; the other callers need the window to be on screen.
QWidget* fenetre(const char* nom)
{
    for (QWidget* f : QApplication::topLevelWidgets())
        if (f->objectName() == QLatin1String(nom) && f->isVisible())
            return f;
    return nullptr;
}

// Ends the whole run with status 1 when the window is absent or its picture cannot be saved, so
// later steps never run on a wrong screen.
void capture(const char* nomFenetre, const char* nomFichier)
{
    QWidget* f = fenetre(nomFenetre);
    if (!f || !QTest::qWaitForWindowExposed(f)) {
        std::fprintf(stderr, "velmira-captures: %s is not on screen\n", nomFenetre);
        std::exit(1);
    }
    QTest::qWait(50);
    // The pixmap is in device pixels: at a ratio of 2, a 400 x 300 window is saved and reported as
    // 800 x 600.
    const QPixmap image = f->grab();
    const QString nom = QDir(dossierSortie).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(nomFichier), suffixe));
    if (!image.save(nom)) {
        std::fprintf(stderr, "velmira-captures: cannot write %s\n", qPrintable(nom));
        std::exit(1);
    }
    std::printf("%s: %dx%d pixels\n", qPrintable(nom), image.width(), image.height());
}

// The dialog is looked up right after the click, with no event loop between, so the click itself
// must have shown it. The menu must be visible too.
frmWait* dialogue(const char* choixDuMenu)
{
    fenetre("frmTirage")->findChild<OptionButton*>(QLatin1String(choixDuMenu))->click();
    return static_cast<frmWait*>(fenetre("frmWait"));
}

void saisit(frmWait* d, int nombre)
{
    d->Option1->click();
    // Fields count from 1. The values stay within 1 to 57 and differ, as 4 and 57 share no factor:
    // 1 gives 5, 2 gives 9, 12 gives 49.
    for (int i = 1; i <= nombre; ++i)
        d->txtLame[i]->setText(QString::number(i * 4 % 57 + 1));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmira-captures DEMO_DIR OUT_DIR SUFFIX\n");
        return 2;
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    dossierSortie = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    suffixe = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(dossierSortie);

    Main();
    capture("frmTirage", "menu");
    fenetre("frmTirage")->findChild<OptionButton*>("Option5")->click();
    capture("frmAide", "introduction");
    fenetre("frmAide")->close();

    fenetre("frmTirage")->findChild<OptionButton*>("Option4")->click();
    capture("frmDefil", "lames");
    montreCarte(12);
    capture("frmCarte", "lame-agrandie");
    fenetre("frmCarte")->close();
    fenetre("frmDefil")->close();

    frmWait* d = dialogue("Option3");
    capture("frmWait", "choix-du-mode");
    saisit(d, 12);
    // Replaces the 9 typed in the second field, so that the dialog refuses the entry and is still
    // there to capture.
    d->txtLame[2]->setText(QStringLiteral("abc"));
    d->Command1->click();
    capture("frmWait", "saisie-refusee");
    d->close();

    dialogue("Option1")->Option2->click();
    capture("frmTriangle", "triangle-couvert");
    fenetre("frmTriangle")->findChild<QPushButton*>("Command2")->click();
    capture("frmTriangle", "triangle");
    fenetre("frmTriangle")->close();

    dialogue("Option2")->Option2->click();
    auto* croix = static_cast<frmCroix*>(fenetre("frmCroix"));
    capture("frmCroix", "croix-attente");
    croix->Option1->click();
    croix->Option2->click();
    croix->Option2->click();
    capture("frmCroix", "croix-complements");
    croix->Option3->click();
    capture("frmCroix", "croix-analyse");
    croix->close();

    dialogue("Option3")->Option2->click();
    auto* velmira = static_cast<frmVelmira*>(fenetre("frmVelmira"));
    capture("frmVelmira", "velmira-couverte");
    velmira->Tirage->click();
    capture("frmVelmira", "velmira-bande1");
    velmira->Exterieur->click();
    velmira->Conseil->click();
    velmira->Complement->click();
    velmira->Analyse->click();
    capture("frmVelmira", "velmira-analyse");
    velmira->close();
    return 0;
}
