#pragma once
// A reading on paper (or PDF): its heading, its cards in the spread's
// arrangement, then its report.

#include "journal/lecture.h"

#include <QImage>
#include <memory>

class QPrinter;
class QTextDocument;

// The cards of a reading at their places on the board, drawn from the
// current deck (the placeholder where a picture is missing), `pixelsParTwip`
// to the twip; in rows for a reading whose places were not kept; a null
// image for a reading with no card.
QImage dispositionDeLecture(const Lecture& lecture, double pixelsParTwip);

// What is printed, as a document: the heading, the arrangement, the report.
std::unique_ptr<QTextDocument> documentDeLecture(const Lecture& lecture);
void imprimeLecture(QPrinter& imprimante, const Lecture& lecture);

// A card's page on paper: its picture as the window shows it, then its text.
std::unique_ptr<QTextDocument> documentDeLaLame(const QImage& carte, const QString& texte);
