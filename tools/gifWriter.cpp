/*
 * Writes one still picture through giflib: the image is brought to at most 256 colours, its table
 * becomes the file's palette, and the rows go out from top to bottom until one fails.
 */
#include "tools/gifWriter.h"

#include <QFile>
#include <gif_lib.h>
#include <memory>

bool ecritGif(const QImage& source, const QString& fichier, QString* erreur)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> table = image.colorTable();
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    // The map has 256 entries whatever the image uses; a shorter table is filled up with black.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        palette->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int code = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(fichier).constData(), false, &code);
    bool ok = gif && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, palette) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(image.constScanLine(y)), image.width()) == GIF_OK;
    // An opened file is closed even after a failed row, and a failed close makes the whole write
    // fail.
    if (gif && EGifCloseFile(gif, &code) != GIF_OK)
        ok = false;
    GifFreeMapObject(palette);
    if (!ok && erreur)
        *erreur = QStringLiteral("%1: %2").arg(fichier, QString::fromUtf8(GifErrorString(code)));
    return ok;
}
