/*
 * Turns a kept reading into French text. lectureEnTexte starts from enTeteDeLecture, which takes
 * its date from dateDeLecture, then adds the question, the notes and the report; the reading
 * passed in is never changed.
 */
#include "journal/lecture.h"

#include "deck/figures.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"

#include <QLocale>
#include <QStringList>

QString cartesDeLecture(const Lecture& lecture)
{
    QStringList cartes;
    for (const LameDeLecture& posee : lecture.lames)
        cartes << QString::number(posee.carte);
    return cartes.join(QStringLiteral(", "));
}

QString dateDeLecture(const QDateTime& quand)
{
    // The locale is fixed, so month names stay French whatever the system's language; the quotes
    // keep the à out of the date pattern.
    return QLocale(QLocale::French, QLocale::France)
        .toString(quand.toLocalTime(), QStringLiteral("d MMMM yyyy 'à' HH:mm"));
}

QString enTeteDeLecture(const Lecture& lecture, const Tirage& tirage)
{
    QString texte = QStringLiteral("L'Oracle de la Velmira, lecture du %1\n").arg(dateDeLecture(lecture.quand));
    texte +=
        QStringLiteral("%1, %2\n")
            .arg(tirage.nom, lecture.modeTirage == short(ModeTirage::Automatique) ? QStringLiteral("tirage automatique")
                                                                                  : QStringLiteral("tirage manuel"));
    for (const LameDeLecture& posee : lecture.lames)
        texte += QStringLiteral("%1 : %2\n").arg(nomDeLaPlace(tirage, posee.place), carteNommee(posee.carte));
    return texte;
}

QString lectureEnTexte(const Lecture& lecture, const Tirage& tirage)
{
    QString texte = enTeteDeLecture(lecture, tirage);
    if (!lecture.question.isEmpty())
        texte += QStringLiteral("Question : %1\n").arg(lecture.question);
    // Replaced in a copy, since the reading is const: of two lines of notes, the second starts on
    // its own line, indented by two spaces.
    if (!lecture.notes.isEmpty())
        texte += QStringLiteral("Notes : %1\n").arg(QString(lecture.notes).replace(u'\n', QStringLiteral("\n  ")));
    QString rapport = lecture.rapport;
    rapport.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texte + u'\n' + rapport;
}
