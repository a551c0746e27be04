#include "ui/TextBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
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

void TextBox::montreEnTete(const QString& lignes)
{
    if (!bandeau) {
        bandeau = new QLabel(parentWidget());
        bandeau->setObjectName(objectName() + QStringLiteral("EnTete"));
        bandeau->setTextFormat(Qt::PlainText);
        bandeau->setWordWrap(true);
        bandeau->setMargin(4);
        bandeau->setAutoFillBackground(true);
        // The box's own colours, its background a shade darker: set apart,
        // still read as part of the box.
        QPalette couleurs = palette();
        couleurs.setColor(QPalette::Window, couleurs.color(QPalette::Base).darker(115));
        couleurs.setColor(QPalette::WindowText, couleurs.color(QPalette::Text));
        bandeau->setPalette(couleurs);
    }
    bandeau->setText(lignes);
    bandeau->setVisible(!lignes.isEmpty());
    bandeau->raise();
    placeLEnTete();
}

void TextBox::placeLEnTete()
{
    if (!bandeau)
        return;
    QFont police = font();
    police.setItalic(true);
    bandeau->setFont(police);
    const int hauteur = bandeau->isVisibleTo(parentWidget()) ? bandeau->heightForWidth(viewport()->width()) : 0;
    setViewportMargins(0, hauteur, 0, 0);
    const QRect vue = viewport()->geometry();
    bandeau->setGeometry(QRect(mapToParent(QPoint(vue.left(), contentsRect().top())), QSize(vue.width(), hauteur)));
}

void TextBox::resizeEvent(QResizeEvent* evenement)
{
    QPlainTextEdit::resizeEvent(evenement);
    placeLEnTete();
}

void TextBox::moveEvent(QMoveEvent* evenement)
{
    QPlainTextEdit::moveEvent(evenement);
    placeLEnTete();
}

void TextBox::changeEvent(QEvent* evenement)
{
    QPlainTextEdit::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange)
        placeLEnTete();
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
