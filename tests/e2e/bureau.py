"""A desktop to drive the program on as a person does.

A private X server (Xvfb) with a real window manager (openbox), the real
executable with its real event loop, and real input events sent through the
XTEST extension (xdotool). What the person sees is read back from the screen
through the accessibility tree (AT-SPI), the way a screen reader reads it:
which windows are showing, where each control stands, what a text box holds.
"""

import os
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Seconds before a wait calls the program stuck: far longer than a person
# would wait, so that a machine busy with other work still passes, yet a
# hang ends the journey with the condition it waited for.
DELAI = 30.0


class Echec(AssertionError):
    pass


def attends(condition, quoi, delai=DELAI):
    """Polls `condition` until it returns something true; fails naming `quoi`."""
    debut = time.monotonic()
    fin = debut + delai
    while True:
        valeur = condition()
        if valeur:
            if time.monotonic() - debut > 2 and os.environ.get("VELMIRA_E2E_LENT"):
                print("        lent (%.1f s) : %s" % (time.monotonic() - debut, quoi), flush=True)
            return valeur
        if time.monotonic() > fin:
            raise Echec("toujours pas au bout de %.0f s : %s" % (delai, quoi))
        time.sleep(0.05)


class Ecran:
    """Xvfb and openbox, for the whole run; or, given a display, that one."""

    def __init__(self, largeur=1920, hauteur=1080, display=None):
        self.largeur, self.hauteur = largeur, hauteur
        self.xvfb = self.wm = None
        if display:
            self.display = os.environ["DISPLAY"] = display
            return
        lecture, ecriture = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "%dx%dx24" % (largeur, hauteur),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        numero = b""
        while not numero.endswith(b"\n"):
            morceau = os.read(lecture, 16)
            if not morceau:
                raise Echec("Xvfb n'a pas démarré")
            numero += morceau
        os.close(lecture)
        self.display = ":" + numero.decode().strip()
        os.environ["DISPLAY"] = self.display
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        attends(lambda: self.xprop_racine("_NET_SUPPORTING_WM_CHECK"), "openbox gère l'écran")

    def xprop_racine(self, propriete):
        sortie = subprocess.run(["xprop", "-root", propriete], capture_output=True, text=True).stdout
        return "window id" in sortie

    def capture(self, chemin, zone=None):
        """A screenshot of the whole screen, or of a zone (x, y, width, height)."""
        decoupe = ["-crop", "%dx%d+%d+%d" % (zone[2], zone[3], zone[0], zone[1]), "+repage"] if zone else []
        subprocess.run(["import", "-window", "root", *decoupe, chemin], check=True)

    def ferme(self):
        for p in (self.wm, self.xvfb):
            if p is None:
                continue
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def touche(*touches):
    """Real key presses (XTEST) to whatever window has the keyboard focus."""
    for t in touches:
        xdotool("key", "--clearmodifiers", t)
        time.sleep(0.05)


def tape(texte):
    xdotool("type", "--delay", "20", texte)


def etats(acc):
    try:
        return acc.get_state_set()
    except gi.repository.GLib.Error:
        return None


def a_l_etat(acc, etat):
    s = etats(acc)
    return s is not None and s.contains(etat)


def montre(acc):
    return a_l_etat(acc, Atspi.StateType.SHOWING)


def descendants(acc):
    try:
        n = acc.get_child_count()
    except gi.repository.GLib.Error:
        return
    for i in range(n):
        try:
            enfant = acc.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def fenetre_de(acc):
    """The window that holds a control (or the window itself)."""
    while True:
        parent = acc.get_parent()
        if parent is None or parent.get_role() == Atspi.Role.APPLICATION:
            return acc
        acc = parent


class Programme:
    """The real executable, started in a folder, seen through AT-SPI."""

    def __init__(self, executable, dossier, arguments=(), env=None):
        environnement = dict(os.environ)
        # Qt's accessibility bridge speaks in logical pixels; X in device ones.
        self.echelle = float((env or {}).get("QT_SCALE_FACTOR", 1))
        environnement.pop("QT_QPA_PLATFORM", None)
        environnement["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        environnement.update(env or {})
        self.dossier = dossier
        self.sortie = tempfile.TemporaryFile()
        self.processus = subprocess.Popen([executable, *arguments], cwd=dossier, env=environnement,
                                          stdout=self.sortie, stderr=subprocess.STDOUT)
        self.appli = attends(self._trouve_appli, "le programme paraît dans l'arbre d'accessibilité")
        # Windows seen placed, by name and place: read again only when they move.
        self._placees = set()

    def _trouve_appli(self):
        bureau = Atspi.get_desktop(0)
        for i in range(bureau.get_child_count()):
            appli = bureau.get_child_at_index(i)
            try:
                if appli is not None and appli.get_process_id() == self.processus.pid:
                    appli.set_cache_mask(Atspi.Cache.NONE)
                    return appli
            except gi.repository.GLib.Error:
                continue
        return None

    # --- what is on screen -------------------------------------------------
    def vivant(self):
        return self.processus.poll() is None

    def fenetres(self):
        """Names of the program's windows showing on screen."""
        if not self.vivant():
            return []
        noms = []
        for i in range(self.appli.get_child_count()):
            f = self.appli.get_child_at_index(i)
            if f is not None and montre(f):
                noms.append(f.get_name())
        return sorted(noms)

    def fenetres_acc(self):
        """The program's windows showing on screen."""
        if not self.vivant():
            return []
        fenetres = (self.appli.get_child_at_index(i) for i in range(self.appli.get_child_count()))
        return [f for f in fenetres if f is not None and montre(f)]

    def fenetre(self, nom):
        """The showing window of that name; waits for it."""
        def cherche():
            self._doit_vivre()
            for i in range(self.appli.get_child_count()):
                f = self.appli.get_child_at_index(i)
                if f is not None and f.get_name() == nom and montre(f):
                    return f
            return None
        return attends(cherche, "la fenêtre « %s » à l'écran (à l'écran : %s)" % (nom, self.fenetres()))

    def attends_fenetres(self, noms, quoi=None):
        attendu = sorted(noms)
        attends(lambda: self._doit_vivre() or self.fenetres() == attendu,
                quoi or "les fenêtres %s (à l'écran : %s)" % (attendu, self.fenetres()))

    def controle(self, fenetre, nom, role=None):
        """A showing control of a window, by its accessible name (and role)."""
        def cherche():
            self._doit_vivre()
            for acc in descendants(fenetre):
                if acc.get_name() == nom and (role is None or acc.get_role() == role) and montre(acc):
                    return acc
            return None
        return attends(cherche, "« %s » visible" % nom)

    def visible(self, fenetre, nom):
        return any(acc.get_name() == nom and montre(acc) for acc in descendants(fenetre))

    def noms_visibles(self, fenetre, role):
        return [acc.get_name() for acc in descendants(fenetre) if acc.get_role() == role and montre(acc)]

    def texte(self, acc):
        t = acc.get_text_iface()
        return t.get_text(0, t.get_character_count())

    def tape_dans(self, acc, texte):
        """Types `texte` into the box `acc`, which has the keyboard. A key
        lost on a loaded machine is made good by typing the whole text
        again over what the box holds, which is harmless."""
        for _ in range(3):
            tape(texte)
            try:
                return attends(lambda: self.texte(acc) == texte, "« %s » dans la case" % texte, delai=5)
            except Echec:
                touche("ctrl+a")
        raise Echec("« %s » ne s'écrit pas dans la case (elle tient « %s »)" % (texte, self.texte(acc)))

    def coche(self, acc):
        return a_l_etat(acc, Atspi.StateType.CHECKED)

    def a_le_focus(self, acc):
        return a_l_etat(acc, Atspi.StateType.FOCUSED)

    def est_active(self, fenetre):
        return a_l_etat(fenetre, Atspi.StateType.ACTIVE)

    def _etendue(self, acc):
        r = acc.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return tuple(round(v * self.echelle) for v in (r.x, r.y, r.width, r.height))

    def place(self, acc):
        """Where a control stands on screen, read once the window manager has
        placed its window: before that, the program reports where it asked
        to be, not where it is."""
        fenetre = fenetre_de(acc)
        attends(lambda: self._doit_vivre() or self.placee(fenetre),
                "la fenêtre « %s » placée par le gestionnaire de fenêtres (à %s, X en montre %s)"
                % (fenetre.get_name(), self._etendue(fenetre), self._fenetres_x()))
        return self._etendue(acc)

    def _fenetres_x(self):
        """The program's windows that the window manager has taken in and
        that X shows: their client areas, (x, y, width, height)."""
        liste = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True, text=True).stdout
        places = []
        for wid in liste.split("#")[-1].split(",") if "#" in liste else []:
            pid = subprocess.run(["xprop", "-id", wid.strip(), "_NET_WM_PID"], capture_output=True,
                                 text=True).stdout
            if pid.strip().rpartition(" ")[2] != str(self.processus.pid):
                continue
            info = subprocess.run(["xwininfo", "-id", wid.strip()], capture_output=True, text=True).stdout
            if "IsViewable" not in info:
                continue
            valeurs = {}
            for ligne in info.splitlines():
                cle, _, valeur = ligne.strip().partition(":")
                valeurs[cle] = valeur.strip()
            places.append(tuple(int(valeurs[c]) for c in ("Absolute upper-left X", "Absolute upper-left Y",
                                                           "Width", "Height")))
        return places

    def placee(self, fenetre):
        """Whether the window manager has taken the window in and X shows it
        where the program says it is. Menus and tooltips are the program's
        own to place."""
        if fenetre.get_role() in (Atspi.Role.POPUP_MENU, Atspi.Role.MENU, Atspi.Role.TOOL_TIP):
            return True
        ici = self._etendue(fenetre)
        if (fenetre.get_name(), ici) in self._placees:
            return True
        if any(all(abs(a - b) <= 1 for a, b in zip(ici, x)) for x in self._fenetres_x()):
            self._placees.add((fenetre.get_name(), ici))
            return True
        return False

    # --- what a person does --------------------------------------------------
    def attends_active(self, fenetre):
        """A person waits to see the window take the keyboard before typing."""
        attends(lambda: self._doit_vivre() or self.est_active(fenetre), "la fenêtre « %s » active"
                % fenetre.get_name())

    def touche(self, fenetre, *touches):
        """Keys typed into a window once it has the keyboard."""
        self.attends_active(fenetre)
        touche(*touches)

    def clique(self, acc):
        """A real mouse click in the middle of a control, once its window is
        placed and shows where the program says."""
        x, y, l, h = self.place(acc)
        self.clique_en(x + l // 2, y + h // 2)

    def clique_en(self, x, y):
        # One command: the server takes the move before the click. (Waiting
        # for the move with --sync hangs when the pointer is already there.)
        xdotool("mousemove", x, y, "click", "1")
        time.sleep(0.05)

    def cadre(self):
        """The window manager's frame around the active window: the client's
        place on screen and the frame's widths (left, right, top, bottom)."""
        wid = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                             check=True).stdout.strip()
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True, check=True).stdout
        valeurs = {}
        for ligne in info.splitlines():
            cle, _, valeur = ligne.strip().partition(":")
            if cle in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                valeurs[cle] = int(valeur)
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], capture_output=True,
                                 text=True, check=True).stdout
        bords = tuple(int(v) for v in extents.split("=")[1].split(",")) if "=" in extents else (0, 0, 0, 0)
        client = (valeurs["Absolute upper-left X"], valeurs["Absolute upper-left Y"], valeurs["Width"],
                  valeurs["Height"])
        return client, bords

    def place_du_dessus(self):
        """Where the window the window manager stacks above all the others
        stands: (x, y, width, height) of its client area."""
        pile = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True,
                              text=True).stdout
        if "#" not in pile:
            return None
        dessus = pile.split("#")[-1].split(",")[-1].strip()
        info = subprocess.run(["xwininfo", "-id", dessus], capture_output=True, text=True).stdout
        valeurs = {}
        for ligne in info.splitlines():
            cle, _, valeur = ligne.strip().partition(":")
            if cle in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                valeurs[cle] = int(valeur)
        return tuple(valeurs.get(c) for c in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def case_de_fermeture(self, fenetre):
        """Clicks the close box that the window manager drew on the window."""
        self.attends_active(fenetre)
        (x, y, largeur, _), (_, droite, haut, _) = self.cadre()
        self.clique_en(x + largeur + droite - 12, y - haut // 2)

    def zone(self):
        """The part of the screen the program's windows cover, frames included."""
        rectangles = []
        for i in range(self.appli.get_child_count()):
            f = self.appli.get_child_at_index(i)
            if f is not None and montre(f):
                rectangles.append(self.place(f))
        _, (gauche, droite, haut, bas) = self.cadre()
        x0 = max(0, min(x for x, _, _, _ in rectangles) - gauche)
        y0 = max(0, min(y for _, y, _, _ in rectangles) - haut)
        x1 = max(x + l for x, _, l, _ in rectangles) + droite
        y1 = max(y + h for _, y, _, h in rectangles) + bas
        return x0, y0, x1 - x0, y1 - y0

    # --- the end --------------------------------------------------------------
    def _doit_vivre(self):
        if not self.vivant():
            raise Echec("le programme s'est terminé (code %s) alors qu'on l'utilisait ; à l'écran il ne "
                        "reste rien%s" % (self.processus.returncode, self.journal()))

    def journal(self):
        self.sortie.seek(0)
        texte = self.sortie.read().decode(errors="replace").strip()
        return ("\n--- sortie du programme ---\n" + texte) if texte else ""

    def attends_fin(self, delai=DELAI):
        try:
            return self.processus.wait(delai)
        except subprocess.TimeoutExpired:
            raise Echec("le programme tourne encore %.0f s après la fin demandée (fenêtres : %s)"
                        % (delai, self.fenetres()))

    def tue(self):
        if self.vivant():
            self.processus.send_signal(signal.SIGKILL)
            self.processus.wait()
