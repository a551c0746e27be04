/*
 * Turns a spread's type number into a newly created window, and gives null for a number it does
 * not know.
 */
#include "spreads/ouvreTirage.h"

#include "deck/tirage.h"
#include "spreads/frmCroix.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"

FenetreTirage* ouvreTirage(short type)
{
    switch (type) {
    case tirageTriangle: return new frmTriangle;
    case tirageCroix: return new frmCroix;
    case tirageVelmira: return new frmVelmira;
    default: return nullptr;
    }
}
