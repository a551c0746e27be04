// velmira-icones DIR: renders the program's logo as the desktop's fixed-size
// icons, DIR/NN/velmira.png for the usual sizes.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Draws one SVG logo at seven sizes, each rendered afresh from the vectors rather than scaled from
// a larger bitmap, and stops with status 1 at the first folder or file it cannot write.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmira-icones LOGO.svg DIR\n");
        return 2;
    }
    QSvgRenderer logo(QString::fromLocal8Bit(argv[1]));
    if (!logo.isValid()) {
        std::fprintf(stderr, "velmira-icones: %s: not a picture\n", argv[1]);
        return 1;
    }
    for (int taille : {16, 24, 32, 48, 64, 128, 256}) {
        QImage icone(taille, taille, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it is cleared before the logo is drawn over
        // it.
        icone.fill(Qt::transparent);
        QPainter peintre(&icone);
        peintre.setRenderHint(QPainter::Antialiasing);
        logo.render(&peintre);
        // The painter must let go of the image before it is saved.
        peintre.end();
        const QDir dossier(QDir(QString::fromLocal8Bit(argv[2])).filePath(QString::number(taille)));
        if (!dossier.mkpath(QStringLiteral(".")) || !icone.save(dossier.filePath(QStringLiteral("velmira.png")))) {
            std::fprintf(stderr, "velmira-icones: cannot write into %s\n", qPrintable(dossier.path()));
            return 1;
        }
    }
    return 0;
}
