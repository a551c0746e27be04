// Start-up as the user meets it: the process starts, the menu is exposed,
// then this harness quits. Timed and measured by velmira-bench-demarrage.
#include "app/frmTirage.h"
#include "app/ligneDeCommande.h"
#include "app/mainVelmira.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // As the program starts: the deck folder chosen and checked, the menu.
    demarreSur(LigneDeCommande{});
    return QTest::qWaitForWindowExposed(menuPrincipal()) ? 0 : 1;
}
