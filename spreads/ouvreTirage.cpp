#include "spreads/ouvreTirage.h"

#include "app/frmTirage.h"
#include "app/mainVelmira.h"
#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"

void ouvreTirage(short type)
{
    switch (type) {
    case 1: new frmTriangle; return;
    case 2: new frmCroix; return;
    case 3: new frmVelmira; return;
    default:
        // No spread chosen: the menu comes back rather than leave the user
        // with nothing on screen.
        if (frmTirage* menu = menuPrincipal())
            menu->retour();
    }
}
