#pragma once
// A reading on paper (or PDF), as a sheet one keeps: its date, spread and
// cards, the question, the cards in the spread's arrangement under their
// places' names, the report in a column one reads, then the notes.

#include "journal/lecture.h"

#include <QImage>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// The cards of a reading at their places on the board, drawn from the
// current deck (the placeholder where a picture is missing), `pixelsParTwip`
// to the twip, each with its place's name across its foot; in rows for a
// reading whose places were not kept; a null image for a reading with no card.
QImage dispositionDeLecture(const Lecture& lecture, double pixelsParTwip);

// What is printed, as a document: the heading, the question, the
// arrangement, the report with its headings set apart, the notes.
std::unique_ptr<QTextDocument> documentDeLecture(const Lecture& lecture);
// Lays a reading's document out in pages of `page`: a column of about 80
// characters in the middle of the page, a heading never the last line of its
// page, and no last page holding only a line or two of the page before.
void metEnPage(QTextDocument& document, QPagedPaintDevice& page);
void imprimeLecture(QPrinter& imprimante, const Lecture& lecture);

// A card's page on paper: its picture as the window shows it, then its text.
std::unique_ptr<QTextDocument> documentDeLaLame(const QImage& carte, const QString& texte);
