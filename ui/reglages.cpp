#include "ui/reglages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Settings hold two folder names: a file far larger is no settings of ours,
// and reading it whole would hold the start for seconds.
constexpr qint64 plusGrandsReglages = 1024 * 1024;

// Opening a settings file reads it whole at once: a FIFO or a device in its
// place would hold the program for ever, a huge file for seconds. Only a
// regular file of a sensible size, or none yet, is taken.
bool lisible(const QString& chemin)
{
    const QFileInfo fichier(chemin);
    return !fichier.exists() || (fichier.isFile() && fichier.size() <= plusGrandsReglages);
}

// Where this run keeps settings it cannot keep where they belong.
QString ailleurs()
{
    static QTemporaryDir dossier;
    return dossier.path();
}

// Qt's file dialogs read and write their own settings (QtProject.conf, in
// the same folder as ours) whenever they open: one that cannot be read
// safely is set aside for the rest of the run, as ours is.
void gardeLesReglagesDeQt(const QDir& configuration)
{
    if (!lisible(configuration.filePath(QStringLiteral("QtProject.conf"))))
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ailleurs());
}

}  // namespace

QSettings reglages()
{
    const QDir configuration(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    gardeLesReglagesDeQt(configuration);
    // Named by their path rather than by the program's name, so that Qt's
    // own settings moving elsewhere does not take ours with them.
    const QString chemin = configuration.filePath(QStringLiteral("velmira/velmira.conf"));
    if (lisible(chemin))
        return QSettings(chemin, QSettings::IniFormat);
    return QSettings(QDir(ailleurs()).filePath(QStringLiteral("velmira.conf")), QSettings::IniFormat);
}
