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
# Seconds a person gives a click to show its effect before clicking again,
# where a second click does no harm.
REPRISE = 5.0
# Windows the program places itself and that never take the keyboard from
# the window they open over: the window manager knows nothing of them.
SURGISSANTES = (Atspi.Role.POPUP_MENU, Atspi.Role.MENU, Atspi.Role.TOOL_TIP)


class Echec(AssertionError):
    pass


def attends(condition, quoi, delai=DELAI):
    """Polls `condition` until it returns something true; fails naming `quoi`
    (a text, or a function that tells the state of things when it fails)."""
    debut = time.monotonic()
    fin = debut + delai
    while True:
        valeur = condition()
        if valeur:
            if time.monotonic() - debut > 2:
                signale("lent (%.1f s) : %s" % (time.monotonic() - debut, dit(quoi)))
            return valeur
        if time.monotonic() > fin:
            raise Echec("toujours pas au bout de %.0f s : %s" % (delai, dit(quoi)))
        time.sleep(0.05)


def signale(texte):
    """What a run with VELMIRA_E2E_LENT set tells of how the journeys went:
    slow waits, windows activated, clicks given again."""
    if os.environ.get("VELMIRA_E2E_LENT"):
        print("        " + texte, flush=True)


def dit(quoi):
    return quoi() if callable(quoi) else quoi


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


def infos_x(wid):
    """What xwininfo tells of an X window, by heading; nothing once it is gone."""
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
    return {cle.strip(): valeur.strip() for cle, _, valeur in (ligne.partition(":") for ligne in info.splitlines())}


def geometrie_x(wid):
    """An X window's client area on screen, (x, y, width, height), or None
    once it is gone; and whether X shows it."""
    valeurs = infos_x(wid)
    try:
        place = tuple(int(valeurs[c]) for c in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    except (KeyError, ValueError):
        return None, False
    return place, valeurs.get("Map State") == "IsViewable"


def fenetres_de_la_racine(propriete):
    """The X windows a list of the root window names (_NET_CLIENT_LIST...)."""
    sortie = subprocess.run(["xprop", "-root", propriete], capture_output=True, text=True).stdout
    return [wid.strip() for wid in sortie.split("#")[-1].split(",")] if "#" in sortie else []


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
        # The process each X window belongs to, which never changes.
        self._pids = {}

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
        fenetre = fenetre_de(acc)
        for _ in range(3):
            self.tape(fenetre, texte)
            try:
                return attends(lambda: self.texte(acc) == texte, "« %s » dans la case" % texte, delai=REPRISE)
            except Echec:
                self.touche(fenetre, "ctrl+a")
        raise Echec("« %s » ne s'écrit pas dans la case (elle tient « %s »)" % (texte, self.texte(acc)))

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
        attends(lambda: self._doit_vivre() or self.placee(fenetre), lambda: self._pas_placee(fenetre))
        return self._etendue(acc)

    def _pas_placee(self, fenetre):
        return "la fenêtre « %s » placée par le gestionnaire de fenêtres (à %s, X en montre %s)" % (
            fenetre.get_name(), self._etendue(fenetre), sorted(self._clients_x().values()))

    def _clients_x(self):
        """The program's windows that the window manager has taken in and
        that X shows: {X id: client area (x, y, width, height)}."""
        clients = {}
        for wid in fenetres_de_la_racine("_NET_CLIENT_LIST"):
            if wid not in self._pids:
                sortie = subprocess.run(["xprop", "-id", wid, "_NET_WM_PID"], capture_output=True, text=True).stdout
                self._pids[wid] = sortie.strip().rpartition(" ")[2]
            if self._pids[wid] == str(self.processus.pid):
                place, vue = geometrie_x(wid)
                if vue:
                    clients[wid] = place
        return clients

    def surgissantes_x(self):
        """The program's windows that X shows and that the window manager
        leaves alone, menus and tooltips: their X ids."""
        vues = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.processus.pid)],
                              capture_output=True, text=True).stdout.split()
        return {wid for wid in vues if infos_x(wid).get("Override Redirect State") == "yes"}

    def _client_x(self, fenetre):
        """The X window that shows `fenetre` where the program says it is, or None."""
        ici = self._etendue(fenetre)
        for wid, place in self._clients_x().items():
            if all(abs(a - b) <= 1 for a, b in zip(ici, place)):
                self._placees.add((fenetre.get_name(), ici))
                return wid
        return None

    def placee(self, fenetre):
        """Whether the window manager has taken the window in and X shows it
        where the program says it is. Menus and tooltips are the program's
        own to place."""
        if fenetre.get_role() in SURGISSANTES:
            return True
        return (fenetre.get_name(), self._etendue(fenetre)) in self._placees or self._client_x(fenetre) is not None

    # --- what a person does --------------------------------------------------
    def attends_active(self, fenetre):
        """A person waits to see the window take the keyboard before typing."""
        attends(lambda: self._doit_vivre() or self.est_active(fenetre), "la fenêtre « %s » active"
                % fenetre.get_name())

    def prete(self, fenetre):
        """Waits until a window can take a click or a key: showing, taken in
        and placed by the window manager, viewable, and active. A window that
        shows without the keyboard is activated, as a person clicks on its
        title first, until the program says it is active; the window manager
        is asked again now and then, its answer waited for in between."""
        if fenetre.get_role() in SURGISSANTES:
            return
        attends(lambda: self._doit_vivre() or (montre(fenetre) and self._client_x(fenetre)),
                lambda: self._pas_placee(fenetre))
        demandee = [0.0]

        def active():
            self._doit_vivre()
            if self.est_active(fenetre):
                return True
            if time.monotonic() >= demandee[0]:
                wid = self._client_x(fenetre)
                if wid:
                    subprocess.run(["xdotool", "windowactivate", wid], capture_output=True)
                    signale("activée : « %s »" % fenetre.get_name())
                demandee[0] = time.monotonic() + 2
            return False
        attends(active, "la fenêtre « %s » active" % fenetre.get_name())

    def touche(self, fenetre, *touches):
        """Keys typed into a window once it can take them."""
        self.prete(fenetre)
        touche(*touches)

    def tape(self, fenetre, texte):
        """Text typed into a window once it can take it."""
        self.prete(fenetre)
        tape(texte)

    def clique(self, acc, bouton=1, effet=None, quoi=None, fois=3):
        """A real mouse click in the middle of a control, once its window can
        take it. Given `effet`, a condition the click brings about (`quoi`
        names it), the effect is waited for, and a click lost on a loaded
        machine is made good: the effect not seen within a few seconds, the
        control is clicked again if it still shows and its window can take
        the click at once, `fois` clicks at most. Only for a click that does
        no harm twice: a window that opens once however often it is asked
        for, a button whose window goes away when it is pressed."""
        fenetre = fenetre_de(acc)
        self.prete(fenetre)
        self._clique_au_milieu(self.place(acc), bouton)
        if effet is None:
            return None
        for _ in range(fois - 1):
            try:
                return attends(effet, quoi, delai=REPRISE)
            except Echec:
                if self.vivant() and montre(acc) and self.est_active(fenetre) and self._client_x(fenetre):
                    signale("cliqué de nouveau pour : %s" % dit(quoi))
                    self._clique_au_milieu(self._etendue(acc), bouton)
        return attends(effet, quoi)

    def _clique_au_milieu(self, place, bouton):
        x, y, largeur, hauteur = place
        self.clique_en(x + largeur // 2, y + hauteur // 2, bouton)

    def clique_en(self, x, y, bouton=1):
        # One command: the server takes the move before the click. (Waiting
        # for the move with --sync hangs when the pointer is already there.)
        xdotool("mousemove", x, y, "click", bouton)
        time.sleep(0.05)

    def cadre(self):
        """The window manager's frame around the active window: the client's
        place on screen and the frame's widths (left, right, top, bottom)."""
        wid = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                             check=True).stdout.strip()
        client, _ = geometrie_x(wid)
        if client is None:
            raise Echec("la fenêtre active (%s) a disparu" % wid)
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], capture_output=True,
                                 text=True, check=True).stdout
        bords = tuple(int(v) for v in extents.split("=")[1].split(",")) if "=" in extents else (0, 0, 0, 0)
        return client, bords

    def place_du_dessus(self):
        """Where the window the window manager stacks above all the others
        stands: (x, y, width, height) of its client area."""
        pile = fenetres_de_la_racine("_NET_CLIENT_LIST_STACKING")
        return geometrie_x(pile[-1])[0] if pile else None

    def case_de_fermeture(self, fenetre):
        """Clicks the close box that the window manager drew on the window."""
        self.prete(fenetre)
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
