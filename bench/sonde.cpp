// Input-to-screen latency as a person sees it, on a real X display: sends a
// real input event (XTest) or starts a program, then reads the whole screen
// again and again (MIT-SHM) until it changes and then settles. Commands on
// standard input, one per line; one answer line each:
//
//   clic X Y         a left click at X, Y (device pixels)
//   touche SPEC      keys as xdotool names them: "Return", "ctrl+j"
//   lance PROG ARG…  starts a program in the current folder ("pid N" first)
//
//   -> "premier MS calme MS": the first change of the screen, and the last
//      one before it stayed still for a while; -1 when nothing changed.
//
// A text cursor blinking is no change: a changed area no wider than 3 pixels
// is not counted.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
constexpr auto calmeVoulu = std::chrono::milliseconds(600);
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

    // Reads the screen into the next buffer; true when it differs from the
    // previous reading by more than a blinking cursor.
    bool lis()
    {
        courante ^= 1;
        XShmGetImage(affichage, racine, images[courante].image, 0, 0, AllPlanes);
        const XImage* a = images[courante].image;
        const XImage* b = images[courante ^ 1].image;
        const size_t ligne = size_t(a->bytes_per_line);
        int gauche = largeur, droite = -1;
        for (int y = 0; y < hauteur; ++y) {
            const auto* pa = reinterpret_cast<const uint32_t*>(a->data + y * ligne);
            const auto* pb = reinterpret_cast<const uint32_t*>(b->data + y * ligne);
            if (std::memcmp(pa, pb, size_t(largeur) * 4) == 0)
                continue;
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
        return droite >= 0 && droite - gauche >= 3;
    }

private:
    Display* affichage;
    Window racine;
    int largeur = 0, hauteur = 0;
    Image images[2];
    int courante = 0;
};

// Waits for the screen to change and settle after `debut`.
void mesure(Ecran& ecran, Horloge::time_point debut)
{
    double premier = -1, dernier = -1;
    auto calmeDepuis = debut;
    for (;;) {
        const bool change = ecran.lis();
        const auto maintenant = Horloge::now();
        const double ms = std::chrono::duration<double, std::milli>(maintenant - debut).count();
        if (change) {
            if (premier < 0)
                premier = ms;
            dernier = ms;
            calmeDepuis = maintenant;
        }
        if ((premier >= 0 && maintenant - calmeDepuis > calmeVoulu) || maintenant - debut > limite)
            break;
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
    if (!d || !XShmQueryExtension(d)) {
        std::fprintf(stderr, "sonde : pas d'affichage X avec MIT-SHM\n");
        return 1;
    }
    Ecran ecran(d);
    // Programs started here are the driver's to end; none is left a zombie.
    std::signal(SIGCHLD, SIG_IGN);
    for (std::string ligne; std::getline(std::cin, ligne);) {
        std::stringstream mots(ligne);
        std::string commande;
        mots >> commande;
        ecran.lis();  // the screen before
        if (commande == "clic") {
            int x = 0, y = 0;
            mots >> x >> y;
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            XSync(d, False);
            const auto debut = Horloge::now();
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            XSync(d, False);
            mesure(ecran, debut);
        } else if (commande == "touche") {
            std::string spec;
            mots >> spec;
            const auto debut = Horloge::now();
            touches(d, spec, true);
            touches(d, spec, false);
            XSync(d, False);
            mesure(ecran, debut);
        } else if (commande == "lance") {
            std::vector<std::string> arguments;
            for (std::string a; mots >> a;)
                arguments.push_back(a);
            std::vector<char*> argv;
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            const auto debut = Horloge::now();
            const pid_t pid = fork();
            if (pid == 0) {
                execv(argv[0], argv.data());
                _exit(127);
            }
            std::printf("pid %d\n", pid);
            mesure(ecran, debut);
        } else {
            std::printf("?\n");
            std::fflush(stdout);
        }
    }
    XCloseDisplay(d);
    return 0;
}
