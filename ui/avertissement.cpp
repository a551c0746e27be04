#include "ui/avertissement.h"

#include "texts/avis.h"

#include <QMessageBox>
#include <QSet>

namespace {
QSet<QString>& sujetsDejaSignales()
{
    static QSet<QString> sujets;
    return sujets;
}
}  // namespace

void avertirUneFois(const QString& sujet, const QString& message)
{
    if (sujetsDejaSignales().contains(sujet))
        return;
    sujetsDejaSignales().insert(sujet);
    auto* boite =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("L'Oracle de la Velmira"), message, QMessageBox::Ok);
    boite->setObjectName(QStringLiteral("avertissement"));
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->setModal(false);
    // Told while a window is being opened, the warning would be covered by
    // that window as it shows: it stays in front until it is read.
    boite->setWindowFlag(Qt::WindowStaysOnTopHint);
    boite->show();
    boite->raise();
    boite->activateWindow();
}

void dejaAverti(const QString& sujet)
{
    sujetsDejaSignales().insert(sujet);
}

void oublieAvertissements()
{
    sujetsDejaSignales().clear();
}

void installeAvertissements()
{
    installeAvertisseur(&avertirUneFois);
}
