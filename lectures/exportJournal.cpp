#include "lectures/exportJournal.h"
#include "spreads/tirages.h"

#include "journal/journal.h"
#include "journal/lecture.h"
#include "ui/enregistrement.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QSaveFile>
#include <limits>

namespace {
// Fewer readings than this are written in well under a second: no progress
// dialog flashes by.
constexpr int lecturesSansProgression = 500;
const QString separation = QStringLiteral("\n* * *\n\n");
}  // namespace

void exporteLeJournal(QWidget* parent)
{
    const QString titre = QStringLiteral("Exporter le journal");
    Journal& journal = journalDesLectures();
    const std::optional<int> total = journal.nombreDEntrees();
    if (!total) {
        QMessageBox::warning(parent, titre, journal.erreur());
        return;
    }
    const std::optional<QString> chemin =
        demandeOuEnregistrer(parent, titre, QStringLiteral("journal-des-lectures.txt"));
    if (!chemin)
        return;
    QSaveFile fichier(*chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        signaleEchec(parent, titre, *chemin, fichier.errorString());
        return;
    }
    QProgressDialog progression(QStringLiteral("Exportation de %1 lectures…").arg(*total), QStringLiteral("Annuler"), 0,
                                *total, parent);
    progression.setObjectName(QStringLiteral("exportation"));
    progression.setWindowTitle(titre);
    progression.setWindowModality(Qt::WindowModal);
    progression.setAutoClose(false);
    progression.setAutoReset(false);
    progression.setMinimumDuration(*total >= lecturesSansProgression ? 0 : std::numeric_limits<int>::max());
    int faites = 0;
    bool ecrite = true;
    const bool complet = journal.parcourt([&](const Lecture& lecture) {
        const QByteArray texte =
            ((faites > 0 ? separation : QString()) + lectureEnTexte(lecture, tirageNumero(lecture.typeTirage)))
                .toUtf8();
        if (fichier.write(texte) != texte.size()) {
            ecrite = false;
            return false;
        }
        // The dialog keeps the window painted, and takes the cancel click.
        if (++faites % 20 == 0 && *total >= lecturesSansProgression)
            progression.setValue(faites);
        return !progression.wasCanceled();
    });
    if (progression.wasCanceled()) {
        fichier.cancelWriting();
        return;
    }
    progression.close();
    if (!complet && ecrite) {
        fichier.cancelWriting();
        QMessageBox::warning(parent, titre, journal.erreur());
        return;
    }
    if (!ecrite || !fichier.commit()) {
        signaleEchec(parent, titre, *chemin, fichier.errorString());
        return;
    }
    retiensLeDossier(*chemin);
}
