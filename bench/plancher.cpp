// Floors for the latency benchmark on a real display: bare Qt programs doing
// the least an action of the program needs, started by bench/latence.py.
//
//   velmira-plancher carte FICHIER.gif LARGEUR HAUTEUR
//     A small button in the bottom right corner of the screen, above every
//     window; a click on it opens a new window of LARGEUR x HAUTEUR in the
//     middle of the screen showing the picture, decoded then; a click on that
//     window closes it. The floor of enlarging a card.
//
//   velmira-plancher page LARGEUR HAUTEUR IMAGE1 TEXTE1 IMAGE2 TEXTE2
//     A window of LARGEUR x HAUTEUR in the bottom right corner, above every
//     window, laid out as the card browser: a card picture, a text box and a
//     "Suivante" button, which replaces the picture (decoded then) and the
//     text in place, from one page to the other. Prints "bouton X Y" and
//     "neutre X Y", where to click in device pixels. The floor of a page turn.
//
//   velmira-plancher planche DESCRIPTION
//     The small button of "carte"; a click on it opens a maximised window
//     without a frame showing, where DESCRIPTION places them, the pictures
//     (decoded then) and a text box with its text; a click on that window
//     closes it. DESCRIPTION has one line per control, in screen pixels:
//     "image FICHIER X Y L H" or "texte FICHIER X Y L H". The floor of a
//     spread's board coming on screen.
//
//   velmira-plancher en-place DESCRIPTION
//     The small button again, in three steps: the first click shows the
//     maximised window empty; the second draws in it, in place, the pictures
//     (decoded then) and the text of DESCRIPTION; the third hides it. The
//     floor of a deal or an analysis on a board already on screen.

#include "declencheur.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

QString lis(const QString& fichier)
{
    QFile f(fichier);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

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

class Page : public QWidget {
public:
    Page(QSize taille, const QStringList& lesPages)
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), pages(lesPages)
    {
        resize(taille);
        texte = new QPlainTextEdit(this);
        texte->setReadOnly(true);
        texte->setGeometry(272, 261, 212, 133);
        suivante = new QPushButton(QStringLiteral("Suivante"), this);
        suivante->setGeometry(104, 402, 73, 16);
        connect(suivante, &QPushButton::clicked, this, [this] { tourne(); });
        tourne();
    }
    QPushButton* suivante;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(QPoint(40, 27), image); }

private:
    void tourne()
    {
        image = QImageReader(pages[2 * n]).read();
        texte->setPlainText(pages[2 * n + 1]);
        n ^= 1;
        update(QRect(QPoint(40, 27), image.size()));
    }
    QStringList pages;  // picture, text, picture, text
    QPlainTextEdit* texte;
    QImage image;
    int n = 0;
};

class Planche : public QWidget {
public:
    explicit Planche(const QString& description = QString()) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    {
        if (!description.isEmpty())
            remplis(description);
    }
    void vide()
    {
        images.clear();
        qDeleteAll(findChildren<QPlainTextEdit*>());
        update();
    }
    void remplis(const QString& description)
    {
        QFile f(description);
        f.open(QIODevice::ReadOnly);
        for (const QByteArray& ligne : f.readAll().split('\n')) {
            const QList<QByteArray> mots = ligne.split(' ');
            if (mots.size() != 6)
                continue;
            const QRect place(mots[2].toInt(), mots[3].toInt(), mots[4].toInt(), mots[5].toInt());
            if (mots[0] == "image") {
                QImageReader lecteur(QString::fromUtf8(mots[1]));
                lecteur.setScaledSize(place.size());
                images.append({place, lecteur.read()});
            } else {
                auto* texte = new QPlainTextEdit(this);
                texte->setReadOnly(true);
                texte->setGeometry(place);
                texte->setPlainText(lis(QString::fromUtf8(mots[1])));
                texte->show();
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        for (const auto& [place, image] : images)
            peintre.drawImage(place, image);
    }
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    QList<QPair<QRect, QImage>> images;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 8 && arguments[1] == QLatin1String("page")) {
        Page page(QSize(arguments[2].toInt(), arguments[3].toInt()),
                  {arguments[4], lis(arguments[5]), arguments[6], lis(arguments[7])});
        page.move(page.screen()->availableGeometry().bottomRight() - QPoint(page.width() + 10, page.height() + 10));
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return 1;
        const qreal r = page.devicePixelRatioF();
        const QPoint bouton = page.suivante->mapToGlobal(page.suivante->rect().center()) * r;
        const QPoint neutre = page.mapToGlobal(QPoint(300, 60)) * r;
        std::printf("bouton %d %d\nneutre %d %d\n", bouton.x(), bouton.y(), neutre.x(), neutre.y());
        std::fflush(stdout);
        return application.exec();
    }
    const bool carte = arguments.size() == 5 && arguments[1] == QLatin1String("carte");
    const bool planche = arguments.size() == 3 && arguments[1] == QLatin1String("planche");
    const bool enPlace = arguments.size() == 3 && arguments[1] == QLatin1String("en-place");
    if (!carte && !planche && !enPlace)
        return 2;
    const QString fichier = arguments[2];
    const QSize taille = carte ? QSize(arguments[3].toInt(), arguments[4].toInt()) : QSize();
    QPushButton declencheur;
    placeDeclencheur(declencheur);
    Planche* tableau = nullptr;
    int etape = 0;
    QObject::connect(&declencheur, &QPushButton::pressed, [&] {
        if (carte) {
            (new Carte(fichier, taille))->show();
        } else if (planche) {
            auto* p = new Planche(fichier);
            p->setAttribute(Qt::WA_DeleteOnClose);
            p->showMaximized();
        } else if (etape == 0) {
            if (!tableau)
                tableau = new Planche;
            tableau->vide();
            tableau->showMaximized();
        } else if (etape == 1) {
            tableau->remplis(fichier);
        } else {
            tableau->hide();
        }
        etape = (etape + 1) % 3;
        declencheur.raise();
    });
    declencheur.show();
    return application.exec();
}
