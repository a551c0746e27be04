#include "ui/TextBox.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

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
    texte += suite;
    QTextCursor fin(document());
    fin.movePosition(QTextCursor::End);
    fin.insertText(pourAffichage(suite));
}

void TextBox::centreLeTexte()
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

// What the user types in an editable box becomes its text, with CR LF ends.
void TextBox::prendTexteSaisi()
{
    if (!parProgramme)
        texte = toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
