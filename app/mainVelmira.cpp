#include "app/mainVelmira.h"

#include "app/controleJeu.h"
#include "app/dossierDuJeu.h"
#include "app/frmTirage.h"
#include "app/ligneDeCommande.h"
#include "lectures/frmJournal.h"
#include "ui/avertissement.h"
#include "ui/fenetres.h"
#include "ui/polices.h"
#include "ui/style.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace {
bool enFin = false;

QPointer<frmTirage>& menu()
{
    static QPointer<frmTirage> fenetre;
    return fenetre;
}
}  // namespace

void Main()
{
    installePolices();
    installeStyle();
    installeAvertissements();
    installeHabitudesDesFenetres();
    // Qt's own dialogs (saving, printing) speak French too, where Qt's
    // translations are installed.
    static const bool traduit = [] {
        auto* traduction = new QTranslator(qApp);
        const bool charge = traduction->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (charge)
            QCoreApplication::installTranslator(traduction);
        return charge;
    }();
    Q_UNUSED(traduit);
    // ...and write their numbers the French way.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    enFin = false;
    menu() = new frmTirage;
}

void demarreSur(const LigneDeCommande& ligne)
{
    entreDansLeJeu(dossierDeDepart(ligne.dossier, dossierMemorise(), QDir::currentPath(), dossierDuJeuFourni()));
    Main();
    if (ligne.choisirDossier)
        choisitUnDossier(menu());
    else
        verifieLeJeu(menu());
}

frmTirage* menuPrincipal()
{
    return menu();
}

bool programmeEnFin()
{
    return enFin;
}

void finProgramme()
{
    // The journal's notes first: the program ends once they are saved, or
    // left behind at the user's word; notes the user keeps leave every
    // window as it was, the menu included.
    if (frmJournal* journal = journalOuvert()) {
        journal->fermePuis(&finProgramme);
        return;
    }
    enFin = true;
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* fenetre : fenetres)
        fenetre->close();
    QCoreApplication::quit();
}
