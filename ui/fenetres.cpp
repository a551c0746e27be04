#include "ui/fenetres.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atome(xcb_connection_t* x, const char* nom)
{
    const xcb_intern_atom_cookie_t demande = xcb_intern_atom(x, 0, uint16_t(qstrlen(nom)), nom);
    xcb_intern_atom_reply_t* reponse = xcb_intern_atom_reply(x, demande, nullptr);
    const xcb_atom_t a = reponse ? reponse->atom : XCB_ATOM_NONE;
    free(reponse);
    return a;
}

// Qt says "tool window" to the window manager, which may still list it in
// its switcher: the task bar and the switcher are told in their own words,
// on the window about to map (Qt adds its own states to these, and the
// window manager forgets them when the window is hidden).
class HorsDuSelecteur : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Show || QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* x = x11 ? x11->connection() : nullptr;
        if (!x)
            return false;
        const xcb_atom_t etats[] = {atome(x, "_NET_WM_STATE_SKIP_TASKBAR"), atome(x, "_NET_WM_STATE_SKIP_PAGER")};
        xcb_change_property(x, XCB_PROP_MODE_APPEND, xcb_window_t(static_cast<QWidget*>(objet)->winId()),
                            atome(x, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, etats);
        xcb_flush(x);
        return false;
    }
};

// A window of the program with no title of its own is called by the
// program's name, not by the name of its executable file.
class TitreParDefaut : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (evenement->type() == QEvent::Show && fenetre && fenetre->windowTitle().isEmpty() &&
            (fenetre->windowType() == Qt::Window || fenetre->windowType() == Qt::Dialog))
            fenetre->setWindowTitle(QStringLiteral("L'Oracle de la Velmira"));
        return false;
    }
};

// A dialog that closes over a board gives the keyboard back to the board:
// the window manager passes the keyboard on only to windows of its
// switcher, which the boards are not.
class RendLeClavier : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (evenement->type() != QEvent::Hide || !fenetre || fenetre->windowType() != Qt::Dialog ||
            !fenetre->parentWidget())
            return false;
        // Once the dialog is gone from the screen.
        QTimer::singleShot(0, fenetre->parentWidget()->window(), [dessous = fenetre->parentWidget()->window()] {
            // Not while another dialog has come up in its place.
            if (dessous->isVisible() && dessous->windowType() == Qt::Tool && !QApplication::activeModalWidget())
                dessous->activateWindow();
        });
        return false;
    }
};

}  // namespace

void sansEntreeDeTache(QWidget* fenetre)
{
    fenetre->setWindowFlag(Qt::Tool);
    // Set after the flags: changing them turns the attribute off again.
    fenetre->setAttribute(Qt::WA_QuitOnClose);
    fenetre->installEventFilter(new HorsDuSelecteur(fenetre));
}

void installeHabitudesDesFenetres()
{
    static TitreParDefaut titre;
    static RendLeClavier clavier;
    qApp->installEventFilter(&titre);
    qApp->installEventFilter(&clavier);
}

void gardeSaTaille(QWidget* fenetre)
{
    fenetre->setFixedSize(fenetre->size());
    // Told to the window manager too, which may offer it all the same.
    fenetre->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void fermeParEchap(QWidget* fenetre)
{
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    QObject::connect(echap, &QShortcut::activated, fenetre, &QWidget::close);
}

QSize cadreDe(const QWidget* fenetre)
{
    const QSize cadre = fenetre->frameGeometry().size() - fenetre->size();
    // Before the window is framed the difference is zero; either dimension at zero selects the 8
    // by 32 fallback.
    return cadre.isEmpty() ? QSize(8, 32) : cadre;
}

namespace {
// A window larger than the screen keeps its top left corner in sight.
QRect dansLEcran(QRect place, const QRect& disponible)
{
    place.moveLeft(std::max(disponible.left(), std::min(place.left(), disponible.right() + 1 - place.width())));
    place.moveTop(std::max(disponible.top(), std::min(place.top(), disponible.bottom() + 1 - place.height())));
    return place;
}
}  // namespace

void placeAutourDe(QWidget* fenetre, QPoint centre)
{
    QRect place(QPoint(), fenetre->size() + cadreDe(fenetre));
    place.moveCenter(centre);
    fenetre->move(dansLEcran(place, fenetre->screen()->availableGeometry()).topLeft());
}

void placeACoteDe(QWidget* fenetre, const QWidget* voisine)
{
    const QRect disponible = voisine->screen()->availableGeometry();
    const QRect cote = voisine->frameGeometry();
    QRect place(QPoint(cote.right() + 1, cote.top()),
                fenetre->sizeHint().expandedTo(fenetre->size()) + cadreDe(fenetre));
    if (place.right() > disponible.right() && cote.left() - place.width() >= disponible.left())
        place.moveRight(cote.left() - 1);
    fenetre->move(dansLEcran(place, disponible).topLeft());
}

namespace {
// Keeps a window beside its neighbour while the neighbour moves: a window
// manager places a new window after the program has shown it.
class ACote : public QObject {
public:
    ACote(QWidget* f, QWidget* v) : QObject(f), fenetre(f), voisine(v) { voisine->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Move && voisine)
            placeACoteDe(fenetre, voisine);
        return false;
    }

private:
    QWidget* fenetre;
    QPointer<QWidget> voisine;
};
}  // namespace

void tientACoteDe(QWidget* fenetre, QWidget* voisine)
{
    placeACoteDe(fenetre, voisine);
    new ACote(fenetre, voisine);
}
