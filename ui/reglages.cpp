#include "ui/reglages.h"

QSettings reglages()
{
    return QSettings(QStringLiteral("velmira"), QStringLiteral("velmira"));
}
