/*
 * Asks for a question and notes in a modal dialog, copies them into the caller's reading, then
 * hands a copy of that reading to the journal and reports the outcome through a callback. The
 * dialog's part is over before the journal's answer is handled, so the callback depends on nothing
 * that belongs to the dialog. A failed write goes through the same warning box that other code can
 * call with its own title and text.
 */
#include "lectures/garderLecture.h"

#include "lectures/demandeAuJournal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

void signaleEchecDuJournal(QWidget* parent, const QString& titre, const QString& erreur)
{
    QMessageBox boite(QMessageBox::Warning, titre, erreur, QMessageBox::Ok, parent);
    boite.setObjectName(QStringLiteral("erreurJournal"));
    // Blocks until the user dismisses the box, so after a failed write `ensuite(false)` runs only
    // once the message has been read.
    boite.exec();
}

namespace {

// The question box holds no more than the journal keeps; what goes past it,
// a long text pasted say, is cut there, and a word under the box says so.
QLabel* questionCoupee(QLineEdit* question)
{
    question->setMaxLength(Journal::plusLongueQuestion);
    // The label takes the field's parent, so the field must already have one; that parent then
    // frees both.
    auto* coupee = new QLabel(
        QStringLiteral("Votre question est coupée à %1 caractères\u00a0: le journal n'en garde pas davantage.")
            .arg(QLocale().toString(Journal::plusLongueQuestion)),
        question->parentWidget());
    coupee->setObjectName(QStringLiteral("questionCoupee"));
    coupee->setWordWrap(true);
    coupee->hide();
    QObject::connect(question, &QLineEdit::inputRejected, coupee, &QWidget::show);
    QObject::connect(question, &QLineEdit::textChanged, coupee, [question, coupee] {
        // A paste that is cut leaves the field exactly full, so the change it causes does not hide
        // the word again; deleting one character does.
        if (question->text().size() < question->maxLength())
            coupee->hide();
    });
    return coupee;
}

}  // namespace

bool gardeDansLeJournal(QWidget* parent, Lecture& lecture, std::function<void(bool gardee)> ensuite)
{
    QDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("garderLecture"));
    dialogue.setWindowTitle(QStringLiteral("Garder dans le journal"));
    QFont police = dialogue.font();
    police.setPointSizeF(9);
    dialogue.setFont(police);
    auto* question = new QLineEdit(&dialogue);
    question->setObjectName(QStringLiteral("question"));
    question->setPlaceholderText(QStringLiteral("facultative"));
    question->setAccessibleName(QStringLiteral("Question"));
    QLabel* coupee = questionCoupee(question);
    question->setText(lecture.question);
    auto* notes = new QPlainTextEdit(&dialogue);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setPlaceholderText(QStringLiteral("facultatives"));
    notes->setAccessibleName(QStringLiteral("Notes"));
    // Tab moves on to the buttons instead of typing a tab into the notes.
    notes->setTabChangesFocus(true);
    notes->setPlainText(lecture.notes);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogue);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Garder"));
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("garder"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    auto* forme = new QFormLayout(&dialogue);
    forme->addRow(QStringLiteral("&Question :"), question);
    forme->addRow(QString(), coupee);
    forme->addRow(QStringLiteral("&Notes :"), notes);
    forme->addRow(boutons);
    dialogue.resize(420, 240);
    const bool garder = dialogue.exec() == QDialog::Accepted;
    // Copied before the answer is tested, so a cancelled dialog also updates the caller's reading.
    // The question loses its outer spaces, and one made only of spaces becomes empty; the notes
    // stay as typed.
    lecture.question = question->text().trimmed();
    lecture.notes = notes->toPlainText();
    if (!garder)
        return false;
    const QString titre = dialogue.windowTitle();
    demandeDepuis<QString>(
        parent,
        [gardee = lecture](Journal& journal) mutable { return journal.garde(gardee) ? QString() : journal.erreur(); },
        [parent, titre, ensuite](const QString& erreur) {
            if (!erreur.isEmpty())
                signaleEchecDuJournal(parent, titre, erreur);
            ensuite(erreur.isEmpty());
        });
    // True means only that the user confirmed; whether the reading was kept is told by `ensuite`,
    // which a cancelled dialog never runs.
    return true;
}
