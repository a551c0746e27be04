#include "spreads/tirages.h"

#include "spreads/frmCroix.h"
#include "spreads/frmLameDuJour.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"

#include <array>

TableDesTirages tirages()
{
    static const std::array table = {
        &presentationDuTriangle,
        &presentationDeLaCroix,
        &presentationDeLaVelmira,
        &presentationDeLaLameDuJour,
    };
    return table;
}

const Tirage& tirageNumero(short numero)
{
    for (const Presentation* ligne : tirages())
        if (ligne->tirage.numero == numero)
            return ligne->tirage;
    return tirageInconnu;
}
