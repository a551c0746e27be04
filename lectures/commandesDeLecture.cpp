#include "lectures/commandesDeLecture.h"

#include "lectures/frmJournal.h"
#include "lectures/garderLecture.h"
#include "lectures/impression.h"
#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"
#include "ui/TextBox.h"
#include "ui/annonce.h"
#include "ui/enregistrement.h"
#include "ui/question.h"

#include <QAction>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

// The box is both the action's parent and the connection's context, so `action` may hold a plain
// pointer to it: it is not called once the box is gone.
template <typename Action> QAction* commande(TextBox* boite, const char* nom, const QString& texte, Action action)
{
    auto* a = new QAction(texte, boite);
    a->setObjectName(QLatin1String(nom));
    QObject::connect(a, &QAction::triggered, boite, action);
    return a;
}

// Qt's print dialog (which also offers a PDF file), then the document. Printed
// to a file, it is named `nom`, in the folder saved into last.
void imprime(QWidget* parent, const QString& nom, const std::function<void(QPrinter&)>& impression)
{
    QPrinter imprimante;
    imprimante.setDocName(nom);
    // A name ending in .pdf turns the printer to PDF output, which is why the native format is set
    // after it and not before.
    imprimante.setOutputFileName(dossierPropose().filePath(nom + QStringLiteral(".pdf")));
    // A printer of the system, where there is one, stays the first offered.
    imprimante.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    if (dialogue.exec() != QDialog::Accepted)
        return;
    impression(imprimante);
    // Read again after the dialog, where the user may have changed the output; only a PDF leaves a
    // folder to remember.
    if (imprimante.outputFormat() == QPrinter::PdfFormat)
        retiensLeDossier(imprimante.outputFileName());
}

// Kept, the reading says so at once, where the user looks, and the command
// and its button say it for as long as the reading stays in the box; keeping
// it a second time is asked first. What was typed in a keep cancelled, or
// kept, stays with the reading on the board.
QAction* garder(FenetreTirage* fenetre)
{
    TextBox* boite = fenetre->reponse;
    const QString garderLaLecture = QStringLiteral("Garder dans le journal…");
    auto* garder = new QAction(garderLaLecture, boite);
    garder->setObjectName(QStringLiteral("garderLecture"));
    garder->setIconText(QStringLiteral("Garder…"));
    QObject::connect(boite, &QPlainTextEdit::textChanged, garder, [garder, garderLaLecture] {
        garder->setText(garderLaLecture);
        garder->setIconText(QStringLiteral("Garder…"));
    });
    QObject::connect(garder, &QAction::triggered, boite, [fenetre, boite, garder, garderLaLecture] {
        const bool dejaGardee = garder->text() != garderLaLecture;
        if (dejaGardee && !confirme(boite->window(), "dejaGardee", QStringLiteral("Garder dans le journal"),
                                    QStringLiteral("Cette lecture est déjà gardée dans le journal. "
                                                   "La garder une seconde fois ?"),
                                    QStringLiteral("Garder encore")))
            return;
        // Once, while the journal writes it.
        // Said of the reading kept, not of another one shown meanwhile.
        const QPointer<QAction> commande(garder);
        Lecture lecture = fenetre->lecture();
        const bool demandee =
            gardeDansLeJournal(boite->window(), lecture, [boite, commande, texte = boite->toPlainText()](bool gardee) {
                if (commande)
                    commande->setEnabled(true);
                if (!gardee || !commande || boite->toPlainText() != texte)
                    return;
                commande->setText(QStringLiteral("Gardée dans le journal ✓"));
                commande->setIconText(QStringLiteral("Gardée ✓"));
                annonce(boite, QStringLiteral("Lecture gardée dans le journal ✓"));
            });
        fenetre->retiensLesMots(lecture.question, lecture.notes);
        garder->setEnabled(!demandee);
    });
    return garder;
}

}  // namespace

QString nomDeFichier(const Lecture& lecture)
{
    return tirageNumero(lecture.typeTirage).nom + u' ' + lecture.quand.date().toString(Qt::ISODate);
}

void imprimeLaLecture(QWidget* parent, const Lecture& lecture)
{
    // Holding the reading by reference is enough: imprime waits for the dialog and draws before it
    // returns.
    imprime(parent, nomDeFichier(lecture), [&lecture](QPrinter& imprimante) { imprimeLecture(imprimante, lecture); });
}

void offreLaLecture(FenetreTirage* fenetre)
{
    TextBox* boite = fenetre->reponse;
    const std::function<Lecture()> lecture = [fenetre] { return fenetre->lecture(); };
    QAction* enregistrer =
        commande(boite, "enregistrerLecture", QStringLiteral("Enregistrer la lecture…"), [boite, lecture] {
            const Lecture l = lecture();
            enregistreSous(boite->window(), QStringLiteral("Enregistrer la lecture"),
                           nomDeFichier(l) + QStringLiteral(".txt"), lectureEnTexte(l, tirageNumero(l.typeTirage)));
        });
    QAction* imprimer = commande(boite, "imprimerLecture", QStringLiteral("Imprimer…"),
                                 [boite, lecture] { imprimeLaLecture(boite->window(), lecture()); });
    QAction* garde = garder(fenetre);
    boite->offreCommandes({enregistrer, garde, imprimer});
    auto* journal = new QAction(QStringLiteral("Journal des lectures"), fenetre);
    journal->setObjectName(QStringLiteral("journal"));
    // Their buttons' captions on the board.
    enregistrer->setIconText(QStringLiteral("Enregistrer…"));
    imprimer->setIconText(QStringLiteral("Imprimer…"));
    journal->setIconText(QStringLiteral("Journal"));
    QObject::connect(journal, &QAction::triggered, fenetre, &montreLeJournal);
    fenetre->offreCommandes({garde, enregistrer, imprimer, journal});
}

// `carte` is held as a plain pointer until a print is asked, so it must live as long as the box's
// commands.
void offreLeTexte(TextBox* boite, QWidget* carte)
{
    boite->offreCommandes({
        commande(boite, "enregistrerTexte", QStringLiteral("Enregistrer le texte…"),
                 [boite] {
                     enregistreSous(boite->window(), QStringLiteral("Enregistrer le texte"),
                                    QStringLiteral("texte.txt"), boite->toPlainText());
                 }),
        commande(boite, "imprimerTexte", QStringLiteral("Imprimer…"),
                 [boite, carte] {
                     imprime(boite->window(), QStringLiteral("Sens de la lame"), [boite, carte](QPrinter& imprimante) {
                         // Grabbed when printing, so the picture is the one shown then; without a
                         // widget, the document is given a null image.
                         const QImage image = carte ? carte->grab().toImage() : QImage();
                         documentDeLaLame(image, boite->toPlainText())->print(&imprimante);
                     });
                 }),
    });
}
