#include "app/mainVelmira.h"

#include "app/frmTirage.h"
#include "ui/polices.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

short typeTirage = 0;
short modeTirage = 0;
std::array<QString, 15> saisie;
std::array<int, 14> lame{};
float coupe = 0;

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
