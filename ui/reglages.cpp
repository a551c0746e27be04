#include "ui/reglages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

QSettings reglages()
{
    // Opening a settings file reads it whole at once: a FIFO or a device in
    // its place would hold the program before its first window, for ever.
    // Only a regular file, or none yet, is taken; otherwise the settings of
    // this run live in a file of their own and are not kept.
    const QString chemin = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("velmira/velmira.conf"));
    const QFileInfo fichier(chemin);
    if (!fichier.exists() || fichier.isFile())
        return QSettings(QStringLiteral("velmira"), QStringLiteral("velmira"));
    static QTemporaryDir ailleurs;
    return QSettings(ailleurs.filePath(QStringLiteral("velmira.conf")), QSettings::IniFormat);
}
