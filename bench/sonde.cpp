// Input-to-screen latency as a person sees it, on a real X display: sends a
// real input event (XTest) or starts a program, then watches the screen until
// it changes and then settles. The X server tells when anything is drawn
// (DAMAGE); the screen is then read (MIT-SHM) and compared with the reading
// before, so a drawing that changes no pixel is no change. Waiting on the
// server rather than reading the screen in a loop leaves the processors to
// the program measured. Commands on standard input, one per line; one answer
// line each:
//
//   clic X Y         a left click at X, Y (device pixels); the pointer is
//                    moved there first, and what its move lights up is
//                    left to settle before the click
//   touche SPEC      keys as xdotool names them: "Return", "ctrl+j"
//   lance PROG ARG…  starts a program in the current folder ("pid N" first)
//
//   -> "premier MS calme MS": the first change of the screen, and the last
//      one before it stayed still for 1.5 s; -1 when nothing changed.
//
// A text cursor blinking is no change: a changed area no wider than 3 pixels
// is not counted. With VELMIRA_SONDE_DETAIL set, every change is also told on
// standard error, with its time and the box that holds it: "  12.3 ms
// x0,y0 x1,y1".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
// The screen is settled once it has stayed still this long: a program that
// pauses while it loads (a first drawing, then a second of work, then its
// window) is not taken as done at its first drawing.
constexpr auto calmeVoulu = std::chrono::milliseconds(1500);
constexpr auto limite = std::chrono::seconds(15);

struct Image {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

class Ecran {
public:
    explicit Ecran(Display* d) : affichage(d), racine(DefaultRootWindow(d))
    {
        XWindowAttributes attributs;
        XGetWindowAttributes(d, racine, &attributs);
        largeur = attributs.width;
        hauteur = attributs.height;
        for (Image& i : images) {
            i.image =
                XShmCreateImage(d, attributs.visual, attributs.depth, ZPixmap, nullptr, &i.segment, largeur, hauteur);
            i.segment.shmid = shmget(IPC_PRIVATE, size_t(i.image->bytes_per_line) * hauteur, IPC_CREAT | 0600);
            i.segment.shmaddr = i.image->data = static_cast<char*>(shmat(i.segment.shmid, nullptr, 0));
            i.segment.readOnly = False;
            XShmAttach(d, &i.segment);
            shmctl(i.segment.shmid, IPC_RMID, nullptr);
        }
        XSync(d, False);
    }

    struct Changement {
        int gauche, haut, droite, bas;
    };

    // Reads the screen into the next buffer; the box of what differs from the
    // previous reading, unless it is nothing or a blinking cursor.
    std::optional<Changement> lis()
    {
        courante ^= 1;
        XShmGetImage(affichage, racine, images[courante].image, 0, 0, AllPlanes);
        const XImage* a = images[courante].image;
        const XImage* b = images[courante ^ 1].image;
        const size_t ligne = size_t(a->bytes_per_line);
        int gauche = largeur, droite = -1, haut = -1, bas = -1;
        for (int y = 0; y < hauteur; ++y) {
            const auto* pa = reinterpret_cast<const uint32_t*>(a->data + y * ligne);
            const auto* pb = reinterpret_cast<const uint32_t*>(b->data + y * ligne);
            if (std::memcmp(pa, pb, size_t(largeur) * 4) == 0)
                continue;
            if (haut < 0)
                haut = y;
            bas = y;
            for (int x = 0; x < largeur; ++x)
                if (pa[x] != pb[x]) {
                    gauche = std::min(gauche, x);
                    break;
                }
            for (int x = largeur - 1; x >= 0; --x)
                if (pa[x] != pb[x]) {
                    droite = std::max(droite, x);
                    break;
                }
        }
        if (droite < 0 || droite - gauche < 3)
            return std::nullopt;
        return Changement{gauche, haut, droite, bas};
    }

private:
    Display* affichage;
    Window racine;
    int largeur = 0, hauteur = 0;
    Image images[2];
    int courante = 0;
};

// Takes the reports of drawing so far: true if there was any.
bool dessine(Display* d, Damage dommages, int evenementDommage)
{
    bool dessin = false;
    while (XPending(d)) {
        XEvent evenement;
        XNextEvent(d, &evenement);
        dessin = dessin || evenement.type == evenementDommage + XDamageNotify;
    }
    if (dessin)
        XDamageSubtract(d, dommages, None, None);
    return dessin;
}

// Waits until nothing has been drawn for `calme` (at most a second): the
// pointer moved onto a button lights it, and that is not the click's doing.
void attendsLeCalme(Display* d, Damage dommages, int evenementDommage, std::chrono::milliseconds calme)
{
    const auto fin = Horloge::now() + std::chrono::seconds(1);
    auto calmeDepuis = Horloge::now();
    XSync(d, False);
    for (auto maintenant = calmeDepuis; maintenant - calmeDepuis < calme && maintenant < fin;
         maintenant = Horloge::now()) {
        pollfd attente{ConnectionNumber(d), POLLIN, 0};
        if (!XPending(d))
            poll(&attente, 1, 5);
        if (dessine(d, dommages, evenementDommage))
            calmeDepuis = Horloge::now();
    }
}

// Waits for the screen to change and settle after `debut`: each time the
// server reports drawing, the screen is read; the time of a change is the
// time its report came.
void mesure(Display* d, Ecran& ecran, Damage dommages, int evenementDommage, Horloge::time_point debut)
{
    static const bool detail = std::getenv("VELMIRA_SONDE_DETAIL");
    double premier = -1, dernier = -1;
    auto calmeDepuis = debut;
    for (;;) {
        const auto maintenant = Horloge::now();
        const auto fin = std::min(premier >= 0 ? calmeDepuis + calmeVoulu : debut + limite, debut + limite);
        if (maintenant >= fin)
            break;
        if (!XPending(d)) {
            pollfd attente{ConnectionNumber(d), POLLIN, 0};
            poll(&attente, 1, int(std::chrono::ceil<std::chrono::milliseconds>(fin - maintenant).count()));
            continue;
        }
        if (!dessine(d, dommages, evenementDommage))
            continue;
        const auto quand = Horloge::now();
        const auto change = ecran.lis();
        if (!change)
            continue;
        const double ms = std::chrono::duration<double, std::milli>(quand - debut).count();
        if (detail)
            std::fprintf(stderr, "  %.1f ms  %d,%d %d,%d\n", ms, change->gauche, change->haut, change->droite,
                         change->bas);
        if (premier < 0)
            premier = ms;
        dernier = ms;
        calmeDepuis = quand;
    }
    std::printf("premier %.1f calme %.1f\n", premier, dernier);
    std::fflush(stdout);
}

void touches(Display* d, const std::string& spec, bool enfonce)
{
    std::vector<KeyCode> codes;
    std::stringstream flux(spec);
    for (std::string nom; std::getline(flux, nom, '+');) {
        if (nom == "ctrl")
            nom = "Control_L";
        else if (nom == "alt")
            nom = "Alt_L";
        else if (nom == "shift")
            nom = "Shift_L";
        codes.push_back(XKeysymToKeycode(d, XStringToKeysym(nom.c_str())));
    }
    if (enfonce)
        for (KeyCode c : codes)
            XTestFakeKeyEvent(d, c, True, CurrentTime);
    else
        for (auto c = codes.rbegin(); c != codes.rend(); ++c)
            XTestFakeKeyEvent(d, *c, False, CurrentTime);
}

}  // namespace

int main()
{
    Display* d = XOpenDisplay(nullptr);
    int evenementDommage = 0, erreurDommage = 0;
    if (!d || !XShmQueryExtension(d) || !XDamageQueryExtension(d, &evenementDommage, &erreurDommage)) {
        std::fprintf(stderr, "sonde : pas d'affichage X avec MIT-SHM et DAMAGE\n");
        return 1;
    }
    Ecran ecran(d);
    // Drawing anywhere on the screen, in any window, is drawing on the root's
    // pixels: one report each time the damage goes from none to some.
    const Damage dommages = XDamageCreate(d, DefaultRootWindow(d), XDamageReportNonEmpty);
    // Programs started here are the driver's to end; none is left a zombie.
    std::signal(SIGCHLD, SIG_IGN);
    for (std::string ligne; std::getline(std::cin, ligne);) {
        std::stringstream mots(ligne);
        std::string commande;
        mots >> commande;
        // The screen before the command: what it changes is compared with it.
        const auto avant = [&] {
            XSync(d, False);
            dessine(d, dommages, evenementDommage);
            ecran.lis();
        };
        if (commande == "clic") {
            int x = 0, y = 0;
            mots >> x >> y;
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            attendsLeCalme(d, dommages, evenementDommage, std::chrono::milliseconds(100));
            avant();
            const auto debut = Horloge::now();
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            XSync(d, False);
            mesure(d, ecran, dommages, evenementDommage, debut);
        } else if (commande == "touche") {
            std::string spec;
            mots >> spec;
            avant();
            const auto debut = Horloge::now();
            touches(d, spec, true);
            touches(d, spec, false);
            XSync(d, False);
            mesure(d, ecran, dommages, evenementDommage, debut);
        } else if (commande == "lance") {
            std::vector<std::string> arguments;
            for (std::string a; mots >> a;)
                arguments.push_back(a);
            std::vector<char*> argv;
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            avant();
            const auto debut = Horloge::now();
            const pid_t pid = fork();
            if (pid == 0) {
                execv(argv[0], argv.data());
                _exit(127);
            }
            std::printf("pid %d\n", pid);
            mesure(d, ecran, dommages, evenementDommage, debut);
        } else {
            std::printf("?\n");
            std::fflush(stdout);
        }
    }
    XCloseDisplay(d);
    return 0;
}
