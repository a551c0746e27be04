// Floors for the latency benchmark on a real display: bare Qt programs doing
// the least an action of the program needs, started by bench/latence.py.
//
//   velmira-plancher carte FICHIER.gif LARGEUR HAUTEUR
//     A small button in the bottom right corner of the screen, above every
//     window; a click on it opens a new window of LARGEUR x HAUTEUR in the
//     middle of the screen showing the picture, decoded then; a click on that
//     window closes it. The floor of enlarging a card.

#include <QApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

class Carte : public QWidget {
public:
    Carte(const QString& fichier, QSize taille) : QWidget(nullptr, Qt::Tool)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Plancher"));
        resize(taille);
        image = QImageReader(fichier).read();
        move(screen()->geometry().center() - rect().center());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(QPoint(12, 6), image); }
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    QImage image;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5 || arguments[1] != QLatin1String("carte"))
        return 2;
    const QString fichier = arguments[2];
    const QSize taille(arguments[3].toInt(), arguments[4].toInt());
    QPushButton declencheur(QStringLiteral("Plancher"));
    declencheur.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    declencheur.resize(100, 40);
    declencheur.move(declencheur.screen()->geometry().bottomRight() - QPoint(110, 50));
    QObject::connect(&declencheur, &QPushButton::pressed, [&] { (new Carte(fichier, taille))->show(); });
    declencheur.show();
    return application.exec();
}
