// The floor for start-up: a bare Qt Widgets program showing a window of the
// menu's size with the same logo, drawn where and as large as the menu draws
// it, quitting once it is exposed; with --reste, staying on screen (the
// latency benchmark on a real display watches the screen settle).
#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>

namespace {
class Logo : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        dessin.render(&peintre, QRectF(184, 28, 259, 262));
    }
    QSvgRenderer dessin{QStringLiteral(":/art/logo.svg")};
};
}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Logo fenetre;
    fenetre.resize(456, 330);
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return 1;
    return application.arguments().contains(QStringLiteral("--reste")) ? application.exec() : 0;
}
