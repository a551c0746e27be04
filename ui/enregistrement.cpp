#include "ui/enregistrement.h"

#include "ui/cibleProtegee.h"
#include "ui/question.h"
#include "ui/reglages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QSaveFile>

bool ecritFichierTexte(const QString& chemin, const QString& contenu, QString* erreur)
{
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a failure at
    // any of these steps leaves an existing file as it was. Line ends go out as they stand in the
    // text, since the file is not opened in text mode.
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(contenu.toUtf8()) >= 0 && fichier.commit())
        return true;
    if (erreur)
        *erreur = fichier.errorString();
    return false;
}

namespace {

// The folder the user last saved into, remembered from run to run: the
// next save starts there rather than in the home folder again.
const QString cleDernierDossier = QStringLiteral("enregistrement/dossier");

// Qt's list of files writes dates and sizes in the language of the session,
// whatever the program's: this one writes them in French ("15/12/2026",
// "12,5 ko"), the rest of the list as Qt's French translation has it.
class FichiersEnFrancais : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int taille = 1, date = 3;  // the columns of QFileSystemModel
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the displayed text of the two columns is replaced; sorting, icons and other roles
        // still come from the source model.
        if (role != Qt::DisplayRole || !fichiers || (index.column() != taille && index.column() != date))
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy, and QFileSystemModel accepts only its own, hence the
        // mapping.
        const QModelIndex source = mapToSource(index);
        const QLocale francais(QLocale::French, QLocale::France);
        if (index.column() == date)
            return francais.toString(fichiers->lastModified(source), QLocale::ShortFormat);
        // Folders show no size. The traditional format counts in 1024s, so 12800 bytes read "12,5
        // ko".
        return fichiers->isDir(source)
                   ? QString()
                   : francais.formattedDataSize(fichiers->size(source), 1, QLocale::DataSizeTraditionalFormat);
    }
};

}  // namespace

QDir dossierPropose()
{
    const QString dossier = reglages().value(cleDernierDossier).toString();
    // A remembered folder may have been removed or unmounted since, in which case the home folder
    // serves.
    return !dossier.isEmpty() && QFileInfo(dossier).isDir() ? QDir(dossier) : QDir::home();
}

std::optional<QString> demandeOuEnregistrer(QWidget* parent, const QString& titre, const QString& nomPropose)
{
    QFileDialog dialogue(parent, titre, dossierPropose().filePath(nomPropose),
                         QStringLiteral("Texte (*.txt);;Tous les fichiers (*)"));
    dialogue.setObjectName(QStringLiteral("enregistrement"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    // The confirmation is ours, in French like the rest of the program.
    dialogue.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialogue.setProxyModel(new FichiersEnFrancais(&dialogue));
    // A file the user would not replace sends them back to the dialog, to
    // choose another name, rather than dropping the save.
    while (dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()) {
        const QString chemin = dialogue.selectedFiles().constFirst();
        if (const QString refus = cibleProtegee(chemin); !refus.isEmpty()) {
            QMessageBox refusee(QMessageBox::Warning, titre, refus, QMessageBox::Ok, parent);
            refusee.setObjectName(QStringLiteral("cibleProtegee"));
            refusee.exec();
            return std::nullopt;
        }
        if (!QFileInfo::exists(chemin) ||
            confirme(parent, "remplacer", titre,
                     QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                         .arg(QDir::toNativeSeparators(chemin)),
                     QStringLiteral("Remplacer")))
            return chemin;
        dialogue.selectFile(QFileInfo(chemin).fileName());
    }
    return std::nullopt;
}

void retiensLeDossier(const QString& chemin)
{
    reglages().setValue(cleDernierDossier, QFileInfo(chemin).absolutePath());
}

void signaleEchec(QWidget* parent, const QString& titre, const QString& chemin, const QString& erreur)
{
    // Both values go into one arg() call, so a "%2" within the file's name is not taken for the
    // place of the error.
    QMessageBox::warning(
        parent, titre,
        QStringLiteral("« %1 » n'a pas pu être enregistré : %2").arg(QDir::toNativeSeparators(chemin), erreur));
}

bool enregistreSous(QWidget* parent, const QString& titre, const QString& nomPropose, const QString& contenu)
{
    const std::optional<QString> chemin = demandeOuEnregistrer(parent, titre, nomPropose);
    // Giving up and failing both return false; a failed write has already been shown to the user,
    // so the caller need not report it again.
    if (!chemin)
        return false;
    QString erreur;
    if (!ecritFichierTexte(*chemin, contenu, &erreur)) {
        signaleEchec(parent, titre, *chemin, erreur);
        return false;
    }
    // Remembered only after a successful write, so a folder that could not be written to is not
    // proposed next time.
    retiensLeDossier(*chemin);
    return true;
}
