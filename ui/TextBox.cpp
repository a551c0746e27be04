#include "ui/TextBox.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

namespace {
QString pourAffichage(QString texte)
{
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in every other box of the program.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::prendTexteSaisi);
    // Paragraphs keep the glyphs their layout shaped, so painting draws them
    // instead of shaping every visible line again. Told before the layout.
    connect(document(), &QTextDocument::contentsChange, this, [this](int debut, int, int ajoutes) {
        for (QTextBlock b = document()->findBlock(debut); b.isValid() && b.position() <= debut + ajoutes; b = b.next())
            b.layout()->setCacheEnabled(true);
    });
}

void TextBox::setText(const QString& nouveau)
{
    QScopedValueRollback garde(parProgramme, true);
    texte = nouveau;
    setPlainText(pourAffichage(nouveau));
}

void TextBox::ajouteTexte(const QString& suite)
{
    QScopedValueRollback garde(parProgramme, true);
    // What the program writes is no edit of the user's: "Annuler" or Ctrl+Z
    // must not take a reading away. Only what is typed afterwards is undone.
    document()->setUndoRedoEnabled(false);
    texte += suite;
    QTextCursor fin(document());
    fin.movePosition(QTextCursor::End);
    fin.insertText(pourAffichage(suite));
    document()->setUndoRedoEnabled(true);
}

void TextBox::centreLeTexte()
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

void TextBox::offreEnregistrement()
{
    tientUneLecture = true;
}

void TextBox::contextMenuEvent(QContextMenuEvent* evenement)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(evenement->pos()));
    if (tientUneLecture) {
        menu->addSeparator();
        QAction* enregistrer =
            menu->addAction(QStringLiteral("Enregistrer la lecture…"), this, &TextBox::enregistreLecture);
        QAction* imprimer = menu->addAction(QStringLiteral("Imprimer…"), this, &TextBox::imprimeLecture);
        enregistrer->setEnabled(!texte.isEmpty());
        imprimer->setEnabled(!texte.isEmpty());
    }
    menu->exec(evenement->globalPos());
}

bool TextBox::enregistreDans(const QString& chemin, QString* erreur) const
{
    QSaveFile fichier(chemin);
    QString contenu = texte;
    contenu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(contenu.toUtf8()) >= 0 && fichier.commit())
        return true;
    if (erreur)
        *erreur = fichier.errorString();
    return false;
}

void TextBox::enregistreLecture()
{
    QFileDialog dialogue(window(), QStringLiteral("Enregistrer la lecture"),
                         QDir::home().filePath(QStringLiteral("lecture.txt")),
                         QStringLiteral("Texte (*.txt);;Tous les fichiers (*)"));
    dialogue.setObjectName(QStringLiteral("enregistrement"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    // The confirmation is ours, in French like the rest of the program.
    dialogue.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    if (QFileInfo::exists(chemin)) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Enregistrer la lecture"),
                             QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                 .arg(QDir::toNativeSeparators(chemin)),
                             QMessageBox::Yes | QMessageBox::No, window());
        question.setObjectName(QStringLiteral("remplacer"));
        question.setDefaultButton(QMessageBox::No);
        question.button(QMessageBox::Yes)->setText(QStringLiteral("Remplacer"));
        question.button(QMessageBox::No)->setText(QStringLiteral("Annuler"));
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    QString erreur;
    if (!enregistreDans(chemin, &erreur))
        QMessageBox::warning(window(), QStringLiteral("Enregistrer la lecture"),
                             QStringLiteral("La lecture n'a pas pu être enregistrée dans « %1 » : %2")
                                 .arg(QDir::toNativeSeparators(chemin), erreur));
}

void TextBox::imprimeSur(QPrinter& imprimante) const
{
    QTextDocument document;
    document.setDefaultFont(font());
    document.setPlainText(toPlainText());
    document.print(&imprimante);
}

void TextBox::imprimeLecture()
{
    QPrinter imprimante;
    QPrintDialog dialogue(&imprimante, window());
    dialogue.setWindowTitle(QStringLiteral("Imprimer la lecture"));
    if (dialogue.exec() == QDialog::Accepted)
        imprimeSur(imprimante);
}

// What the user types in an editable box becomes its text, with CR LF ends.
void TextBox::prendTexteSaisi()
{
    if (!parProgramme)
        texte = toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
