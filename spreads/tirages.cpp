#include "spreads/tirages.h"

#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"

#include <array>

std::span<const Tirage* const> tirages()
{
    static const std::array<const Tirage*, 3> table = {&tirageEnTriangle, &tirageEnCroix, &tirageDeLaVelmira};
    return table;
}

const Tirage& tirageNumero(short numero)
{
    for (const Tirage* tirage : tirages())
        if (tirage->numero == numero)
            return *tirage;
    return tirageInconnu;
}
