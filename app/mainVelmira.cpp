#include "app/mainVelmira.h"

#include "app/frmTirage.h"
#include "ui/polices.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<frmTirage>& menu()
{
    static QPointer<frmTirage> fenetre;
    return fenetre;
}
}  // namespace

void Main()
{
    installePolices();
    menu() = new frmTirage;
}

frmTirage* menuPrincipal()
{
    return menu();
}

void finProgramme()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* fenetre : fenetres)
        fenetre->close();
    QCoreApplication::quit();
}
