#pragma once
// Writes a picture as a GIF file (Qt reads GIF but cannot write it).
#include <QImage>
#include <QString>

bool ecritGif(const QImage& image, const QString& fichier, QString* erreur = nullptr);
