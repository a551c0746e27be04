#include "lectures/exportJournal.h"
#include "spreads/tirages.h"

#include "journal/lecture.h"
#include "lectures/demandeAuJournal.h"
#include "ui/enregistrement.h"

#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>
#include <atomic>
#include <limits>
#include <memory>

namespace {
// Fewer readings than this are written in well under a second: no progress
// dialog flashes by.
constexpr int lecturesSansProgression = 500;
const QByteArray separation = QByteArrayLiteral("\n* * *\n\n");
const QString titre = QStringLiteral("Exporter le journal");

// What the window and the journal's thread share while the file is written.
struct Avancement {
    std::atomic<int> faites = 0;
    std::atomic<bool> annulee = false;
};

// How the writing ended, and why when it failed: the journal could not be
// read, or the file could not be written.
struct Fin {
    bool annulee = false;
    QString erreurDuJournal;
    QString erreurDuFichier;
};

// On the journal's thread: every reading, newest first, into the file, all
// or nothing.
Fin ecrisLeJournal(Journal& journal, const QString& chemin, Avancement& avancement)
{
    Fin fin;
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        fin.erreurDuFichier = fichier.errorString();
        return fin;
    }
    bool ecrite = true;
    const bool complet = journal.parcourt([&](const Lecture& lecture) {
        const QByteArray texte = lectureEnUtf8(lecture, tirageNumero(lecture.typeTirage));
        if (avancement.faites > 0)
            ecrite = fichier.write(separation) == separation.size();
        ecrite = ecrite && fichier.write(texte) == texte.size();
        ++avancement.faites;
        return ecrite && !avancement.annulee;
    });
    fin.annulee = avancement.annulee;
    if (fin.annulee || !complet) {
        if (!fin.annulee && !ecrite)
            fin.erreurDuFichier = fichier.errorString();
        else if (!fin.annulee)
            fin.erreurDuJournal = journal.erreur();
        fichier.cancelWriting();
        return fin;
    }
    if (!fichier.commit())
        fin.erreurDuFichier = fichier.errorString();
    return fin;
}

// The progress of `total` readings, window-modal, taking the cancel click;
// shown only for a journal long enough to need it.
QProgressDialog* progressionPour(QWidget* parent, int total, const std::shared_ptr<Avancement>& avancement)
{
    auto* progression = new QProgressDialog(QStringLiteral("Exportation de %1 lectures…").arg(total),
                                            QStringLiteral("Annuler"), 0, total, parent);
    progression->setObjectName(QStringLiteral("exportation"));
    progression->setWindowTitle(titre);
    progression->setWindowModality(Qt::WindowModal);
    progression->setAutoClose(false);
    progression->setAutoReset(false);
    progression->setAttribute(Qt::WA_DeleteOnClose);
    progression->setMinimumDuration(std::numeric_limits<int>::max());
    // Cancelled, or gone with its window: the file stays as it was.
    const auto annule = [avancement] { avancement->annulee = true; };
    QObject::connect(progression, &QProgressDialog::canceled, progression, annule);
    QObject::connect(progression, &QObject::destroyed, annule);
    auto* suivi = new QTimer(progression);
    QObject::connect(suivi, &QTimer::timeout, progression, [progression, avancement] {
        progression->setValue(avancement->faites);
        if (progression->wasCanceled())
            avancement->annulee = true;
    });
    suivi->start(100);
    if (total >= lecturesSansProgression)
        progression->show();
    return progression;
}

void exporteVers(QWidget* parent, int total)
{
    const std::optional<QString> chemin =
        demandeOuEnregistrer(parent, titre, QStringLiteral("journal-des-lectures.txt"));
    if (!chemin)
        return;
    auto avancement = std::make_shared<Avancement>();
    const QPointer<QProgressDialog> progression = progressionPour(parent, total, avancement);
    demandeDepuis<Fin>(
        parent,
        [chemin = *chemin, avancement](Journal& journal) { return ecrisLeJournal(journal, chemin, *avancement); },
        [parent, progression, chemin = *chemin](const Fin& fin) {
            if (progression)
                progression->close();
            if (!fin.erreurDuJournal.isEmpty())
                QMessageBox::warning(parent, titre, fin.erreurDuJournal);
            else if (!fin.erreurDuFichier.isEmpty())
                signaleEchec(parent, titre, chemin, fin.erreurDuFichier);
            else if (!fin.annulee)
                retiensLeDossier(chemin);
        });
}

}  // namespace

void exporteLeJournal(QWidget* parent)
{
    struct Compte {
        std::optional<int> total;
        QString erreur;
    };
    demandeDepuis<Compte>(
        parent,
        [](Journal& journal) {
            return Compte{journal.nombreDEntrees(), journal.erreur()};
        },
        [parent](const Compte& compte) {
            if (compte.total)
                exporteVers(parent, *compte.total);
            else
                QMessageBox::warning(parent, titre, compte.erreur);
        });
}
