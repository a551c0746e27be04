#include "ui/TextBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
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

void TextBox::offreCommandes(const QList<QAction*>& offertes)
{
    commandes = offertes;
}

void TextBox::contextMenuEvent(QContextMenuEvent* evenement)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(evenement->pos()));
    // The box's own commands come first, where the eye lands; the edit
    // commands follow below a separator.
    if (!commandes.isEmpty()) {
        QAction* premiereEdition = menu->actions().value(0);
        for (QAction* commande : std::as_const(commandes)) {
            commande->setEnabled(!texte.isEmpty());
            menu->insertAction(premiereEdition, commande);
        }
        menu->insertSeparator(premiereEdition);
    }
    menu->exec(evenement->globalPos());
}

// What the user types in an editable box becomes its text, with CR LF ends.
void TextBox::prendTexteSaisi()
{
    if (!parProgramme)
        texte = toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void afficheRapport(FichierRapport& rapport, TextBox* boite)
{
    const QString texte = rapport.termine();
    if (!texte.isEmpty())
        boite->ajouteTexte(texte);
}
