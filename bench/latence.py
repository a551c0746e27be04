"""Input-to-screen latency on a real display, each action against its floor.

    latence.py BUILD_DIR DEMO_DIR [--fois N]

The real program on Xvfb with openbox. velmira-sonde sends the real input
event (XTest) or starts the process, then reads the screen until it changes
and settles. Each action is measured on the program and on its floor (a bare
Qt program doing the least the action needs) in turn, N times; the table gives
the medians to the first change and to the screen settled, and the ratio of the
settled times with its spread (first quartile of the program over third of the
floor, and the reverse)."""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from bureau import Atspi, Ecran, Programme, attends, descendants, montre, xdotool  # noqa: E402

# A face-up card's picture is named "place : La Clé (07)" on a deck with names,
# "place : lame 07" on one without.
CODE = re.compile(r" : (?:.* \((\d\d)\)|lame (\d\d))$")


def code_de(nom):
    m = CODE.search(nom)
    return m and (m.group(1) or m.group(2))

R = Atspi.Role
MENU = "L'Oracle de la Velmira - V.1.0a "
TRIANGLE = "Form1"
CARTE = "Cliquer pour fermer"
LAMES = "Les Figures de l'Oracle."
CROIX = "Oracle de la Velmira"
VELMIRA = "L'Oracle de la Velmira"


class Sonde:
    def __init__(self, executable):
        self.p = subprocess.Popen([executable], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def commande(self, texte):
        """Sends one command; returns (pid or None, first change ms, settled ms)."""
        self.p.stdin.write(texte + "\n")
        pid = None
        while True:
            ligne = self.p.stdout.readline().split()
            if not ligne:
                raise RuntimeError("la sonde s'est arrêtée")
            if ligne[0] == "pid":
                pid = int(ligne[1])
            elif ligne[0] == "premier":
                return pid, float(ligne[1]), float(ligne[3])

    def ferme(self):
        self.p.kill()


# A repetition whose probe saw nothing change measured nothing: the input
# went astray or the screen was read too early. It is done again, from its
# start, rather than counted as -1 ms; this many times at most.
ESSAIS = 5


def repete(fois, *mesures):
    """Each of `mesures` in turn, `fois` times: each a whole repetition that
    ends where it began and returns (first change ms, settled ms). One list
    of results per measure."""
    resultats = [[] for _ in mesures]
    for _ in range(fois):
        for mesure, liste in zip(mesures, resultats):
            for _ in range(ESSAIS):
                premier, calme = mesure()
                if premier >= 0:
                    liste.append((premier, calme))
                    break
            else:
                raise RuntimeError("aucun changement à l'écran en %d essais" % ESSAIS)
    return resultats


def quartiles(valeurs):
    q = statistics.quantiles(valeurs, n=4, method="inclusive")
    return q[0], statistics.median(valeurs), q[2]


def demarrage(sonde, build, fois):
    """Start-up to the menu on screen, against a bare window with the same logo."""
    def lance(cible):
        def mesure():
            pid, premier, calme = sonde.commande("lance " + cible)
            os.kill(pid, signal.SIGKILL)
            time.sleep(0.3)
            return premier, calme
        return mesure

    plancher, programme = repete(fois, lance(os.path.join(build, "velmira-bench-nu") + " --reste"),
                                 lance(os.path.join(build, "velmira")))
    return programme, plancher


def declencheur_du_plancher():
    """Where the floors' trigger button stands (bench/declencheur.h)."""
    return ecran_taille[0] - 60, ecran_taille[1] - 30


def centre(p, acc):
    x, y, largeur, hauteur = p.place(acc)
    return x + largeur // 2, y + hauteur // 2


def lame_agrandie(sonde, build, fois):
    """A card of a triangle clicked, to its enlarged window on screen; the
    floor opens a window of the same size showing the same picture."""
    p = Programme(os.path.join(build, "velmira"), os.getcwd())
    p.clique(p.controle(p.fenetre(MENU), "Tirage en Triangle", R.CHECK_BOX))
    p.clique(p.controle(p.fenetre("Choix du tirage"), "Tirage automatique", R.CHECK_BOX))
    t = p.fenetre(TRIANGLE)
    p.clique(p.controle(t, "Tirage", R.PUSH_BUTTON))
    nom = attends(lambda: next((n for n in p.noms_visibles(t, R.FILLER) if code_de(n)), None), "une lame")
    carte = centre(p, p.controle(t, nom))
    # The same window size and picture for the floor.
    p.clique_en(*carte)
    c = p.fenetre(CARTE)
    _, _, largeur, hauteur = p.place(c)
    p.clique(p.controle(c, "Lame agrandie : " + nom.split(" : ")[1]))
    attends(lambda: CARTE not in p.fenetres(), "la lame agrandie fermée")
    image = "velmira%s.gif" % code_de(nom)
    plancher_p = subprocess.Popen([os.path.join(build, "velmira-plancher"), "carte", image, str(largeur),
                                   str(hauteur)])
    time.sleep(1.0)
    declencheur = declencheur_du_plancher()
    milieu = (ecran_taille[0] // 2, ecran_taille[1] // 2)
    def au_plancher():
        _, premier, calme = sonde.commande("clic %d %d" % declencheur)
        if premier >= 0:
            sonde.commande("clic %d %d" % milieu)  # closes the floor's window
        return premier, calme

    def au_programme():
        _, premier, calme = sonde.commande("clic %d %d" % carte)
        if premier >= 0:
            sonde.commande("clic %d %d" % centre(p, p.fenetre(CARTE)))  # a click on the card closes it
        return premier, calme

    try:
        plancher, programme = repete(fois, au_plancher, au_programme)
    finally:
        plancher_p.kill()
        p.tue()
    return programme, plancher


def page_du_navigateur(sonde, build, fois):
    """"Suivante" in the card browser, to the next card and its meaning on
    screen; the floor replaces a picture and a text of the same size in place."""
    p = Programme(os.path.join(build, "velmira"), os.getcwd())
    p.clique(p.controle(p.fenetre(MENU), "Les Lames", R.CHECK_BOX))
    f = p.fenetre(LAMES)
    _, _, largeur, hauteur = p.place(f)
    boite = p.controle(f, "Sens général de la lame")
    suivante = centre(p, p.controle(f, "Suivante", R.PUSH_BUTTON))
    neutre = centre(p, boite)
    textes = []
    for carte in ("01", "02"):
        attends(lambda: any(code_de(n) == carte and n.startswith("Lame présentée")
                            for n in p.noms_visibles(f, R.FILLER)), "la lame %s" % carte)
        fichier = os.path.join(os.getcwd(), "texte%s.txt" % carte)
        with open(fichier, "w", encoding="utf-8") as sortie:
            sortie.write(p.texte(boite))
        textes += ["velmira%s.gif" % carte, fichier]
        p.clique_en(*suivante)
    plancher_p = subprocess.Popen([os.path.join(build, "velmira-plancher"), "page", str(largeur), str(hauteur),
                                   *textes], stdout=subprocess.PIPE, text=True)
    points = {}
    for _ in range(2):
        mot, x, y = plancher_p.stdout.readline().split()
        points[mot] = (int(x), int(y))
    def tourne(actif, bouton):
        def mesure():
            # The window is made active first, so that the window manager's
            # frame does not change during the measure.
            sonde.commande("clic %d %d" % actif)
            _, premier, calme = sonde.commande("clic %d %d" % bouton)
            return premier, calme
        return mesure

    try:
        plancher, programme = repete(fois, tourne(points["neutre"], points["bouton"]), tourne(neutre, suivante))
    finally:
        plancher_p.kill()
        p.tue()
    return programme, plancher


def decrit_la_planche(p, fenetre, rapport, cartes=True):
    """The board as the floor will draw it: each card picture shown (if
    `cartes`) and the report box with its text (if `rapport`), at their
    places on screen."""
    lignes = []
    for acc in descendants(fenetre) if cartes else []:
        nom = acc.get_name() or ""
        if acc.get_role() == R.FILLER and code_de(nom) and montre(acc):
            lignes.append("image velmira%s.gif %d %d %d %d" % ((code_de(nom),) + p.place(acc)))
    if rapport:
        boite = p.controle(fenetre, rapport)
        fichier = os.path.join(os.getcwd(), "rapport.txt")
        with open(fichier, "w", encoding="utf-8") as sortie:
            sortie.write(p.texte(boite))
        lignes.append("texte %s %d %d %d %d" % ((fichier,) + p.place(boite)))
    description = os.path.join(os.getcwd(), "planche.txt")
    with open(description, "w", encoding="utf-8") as sortie:
        sortie.write("\n".join(lignes) + "\n")
    return description


def lecture_manuelle(tirage, fenetre, entrees, rapport, fin):
    """A manual reading, from "OK" in the dialog to its board on screen; the
    floor opens a maximised window showing the same cards and report."""
    def action(sonde, build, fois):
        p = Programme(os.path.join(build, "velmira"), os.getcwd())

        def saisit():
            p.clique(p.controle(p.fenetre(MENU), tirage, R.CHECK_BOX))
            d = p.fenetre("Choix du tirage")
            p.clique(p.controle(d, "Tirage Manuel", R.CHECK_BOX))
            attends(lambda: p.a_le_focus(p.controle(d, "Case 1")), "le focus dans la case 1")
            for i, entree in enumerate(entrees):
                if i:
                    xdotool("key", "Tab")
                xdotool("type", entree)
            return centre(p, p.controle(d, "OK", R.PUSH_BUTTON))

        ok = saisit()
        p.clique_en(*ok)
        f = p.fenetre(fenetre)
        attends(lambda: p.texte(p.controle(f, rapport)), "le rapport")
        description = decrit_la_planche(p, f, rapport)
        fin(p, f)
        plancher_p = subprocess.Popen([os.path.join(build, "velmira-plancher"), "planche", description])
        time.sleep(1.0)
        declencheur = declencheur_du_plancher()
        def au_plancher():
            _, premier, calme = sonde.commande("clic %d %d" % declencheur)
            if premier >= 0:
                sonde.commande("clic 5 5")  # closes the floor's board
            return premier, calme

        def au_programme():
            _, premier, calme = sonde.commande("clic %d %d" % saisit())
            fin(p, p.fenetre(fenetre))
            return premier, calme

        try:
            plancher, programme = repete(fois, au_plancher, au_programme)
        finally:
            plancher_p.kill()
            p.tue()
        return programme, plancher
    return action


def sur_la_planche(tirage, fenetre, avant, mesuree, apres, rapport=None, cartes=True):
    """An action on a board already on screen (a deal, an analysis), from the
    click to its result on screen; the floor draws the same cards and text in
    place in a maximised window. `avant` leads the board to the action,
    `apres` back to where `avant` starts."""
    def action(sonde, build, fois):
        p = Programme(os.path.join(build, "velmira"), os.getcwd())
        p.clique(p.controle(p.fenetre(MENU), tirage, R.CHECK_BOX))
        p.clique(p.controle(p.fenetre("Choix du tirage"), "Tirage automatique", R.CHECK_BOX))
        f = p.fenetre(fenetre)

        def clique(*noms):
            for nom in noms:
                p.clique(p.controle(f, nom))
                time.sleep(0.3)

        clique(*avant)
        point = centre(p, p.controle(f, mesuree))
        p.clique_en(*point)
        time.sleep(1.0)
        description = decrit_la_planche(p, f, rapport, cartes)
        clique(*apres)
        plancher_p = subprocess.Popen([os.path.join(build, "velmira-plancher"), "en-place", description])
        time.sleep(1.0)
        declencheur = "clic %d %d" % declencheur_du_plancher()
        def au_plancher():
            sonde.commande(declencheur)  # the floor's board, empty
            _, premier, calme = sonde.commande(declencheur)
            sonde.commande(declencheur)  # and away
            return premier, calme

        def au_programme():
            clique(*avant)
            _, premier, calme = sonde.commande("clic %d %d" % point)
            clique(*apres)
            return premier, calme

        try:
            plancher, programme = repete(fois, au_plancher, au_programme)
        finally:
            plancher_p.kill()
            p.tue()
        return programme, plancher
    return action


def fin_du_tirage(sonde, build, fois):
    """"Fin" on a triangle's covered board, to the menu on screen; the floor
    closes a maximised window and shows a window with the logo again."""
    p = Programme(os.path.join(build, "velmira"), os.getcwd())
    plancher_p = subprocess.Popen([os.path.join(build, "velmira-bench-nu"), "--fin"])
    time.sleep(1.0)
    declencheur = "clic %d %d" % declencheur_du_plancher()
    def au_plancher():
        sonde.commande(declencheur)  # the floor's maximised window
        _, premier, calme = sonde.commande(declencheur)
        return premier, calme

    def au_programme():
        if MENU in p.fenetres() and TRIANGLE not in p.fenetres():
            p.clique(p.controle(p.fenetre(MENU), "Tirage en Triangle", R.CHECK_BOX))
            p.clique(p.controle(p.fenetre("Choix du tirage"), "Tirage automatique", R.CHECK_BOX))
        fin = centre(p, p.controle(p.fenetre(TRIANGLE), "Fin", R.PUSH_BUTTON))
        time.sleep(0.5)
        _, premier, calme = sonde.commande("clic %d %d" % fin)
        if premier >= 0:
            p.attends_fenetres([MENU])
        return premier, calme

    try:
        plancher, programme = repete(fois, au_plancher, au_programme)
    finally:
        plancher_p.kill()
        p.tue()
    return programme, plancher


def fin_par_alt_f4(p, f):
    p.touche(f, "alt+F4")
    p.attends_fenetres([MENU])


def fin_par_fin(p, f):
    p.clique(p.controle(f, "FIN", R.PUSH_BUTTON))
    p.attends_fenetres([MENU])


def fin_par_ok(p, f):
    p.clique(p.controle(f, "OK", R.PUSH_BUTTON))
    p.attends_fenetres([MENU])


ACTIONS = [("start-up to the menu", demarrage), ("enlarging a card", lame_agrandie),
           ("browser page turn", page_du_navigateur),
           ("manual triangle, OK to board", lecture_manuelle("Tirage en Triangle", TRIANGLE, ["7", "12", "33", "57"],
                                                              "Réponse de l'Oracle", fin_par_alt_f4)),
           ("manual cross, OK to board", lecture_manuelle("Tirage en Croix", CROIX, ["1", "2", "3", "4", "5", "6", "7"],
                                                           "Réponse de l'Oracle", fin_par_fin)),
           ("manual Velmira, OK to board", lecture_manuelle("Tirage de la Velmira", VELMIRA,
                                                             [str(n) for n in range(3, 17)], "Analyse de la Velmira",
                                                             fin_par_ok)),
           ("triangle deal", sur_la_planche("Tirage en Triangle", TRIANGLE, [], "Tirage", ["OK"],
                                            rapport="Réponse de l'Oracle")),
           ("cross deal", sur_la_planche("Tirage en Croix", CROIX, [], "Tirage", ["Analyse", "OK"])),
           ("Velmira deal, first band", sur_la_planche("Tirage de la Velmira", VELMIRA, [], "Tirage",
                                                       ["L'extérieur", "Conseils", "Analyse", "OK"])),
           ("cross Analyse", sur_la_planche("Tirage en Croix", CROIX, ["Tirage"], "Analyse", ["OK"],
                                            rapport="Réponse de l'Oracle", cartes=False)),
           ("Velmira Analyse", sur_la_planche("Tirage de la Velmira", VELMIRA, ["Tirage", "L'extérieur", "Conseils"],
                                              "Analyse", ["OK"], rapport="Analyse de la Velmira", cartes=False)),
           ("Fin, back to the menu", fin_du_tirage)]


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("build")
    arguments.add_argument("demo")
    arguments.add_argument("--fois", type=int, default=15)
    arguments.add_argument("actions", nargs="*", help="the actions to measure (all if none), by their number")
    a = arguments.parse_intermixed_args()
    build = os.path.abspath(a.build)
    # Each program in a copy of the demo folder, with settings of its own.
    dossier = tempfile.mkdtemp(prefix="velmira-latence-")
    subprocess.run(["cp", "-r", os.path.join(os.path.abspath(a.demo), "."), dossier], check=True)
    os.chdir(dossier)
    os.environ["XDG_CONFIG_HOME"] = os.path.join(dossier, ".config")
    os.environ["XDG_CACHE_HOME"] = os.path.join(dossier, ".cache")
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(dossier, ".run")
    os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
    os.environ.pop("QT_QPA_PLATFORM", None)
    # Programs and floors alike, as the accessibility tree finds the controls.
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    global ecran_taille
    ecran = Ecran()
    ecran_taille = (ecran.largeur, ecran.hauteur)
    sonde = Sonde(os.path.join(build, "velmira-sonde"))
    try:
        print("%-28s %21s %21s %7s %14s" % ("action", "program (first/settled)", "floor (first/settled)",
                                             "ratio", "spread"))
        for numero, (nom, action) in enumerate(ACTIONS, 1):
            if a.actions and str(numero) not in a.actions:
                continue
            programme, plancher = action(sonde, build, a.fois)
            p1, pm, p3 = quartiles([c for _, c in programme])
            f1, fm, f3 = quartiles([c for _, c in plancher])
            print("%-28s %9.0f / %6.0f ms %9.0f / %6.0f ms %7.2f %6.2f .. %.2f" % (
                nom, statistics.median(p for p, _ in programme), pm,
                statistics.median(p for p, _ in plancher), fm, pm / fm, p1 / f3, p3 / f1), flush=True)
    finally:
        sonde.ferme()
        ecran.ferme()
        subprocess.run(["rm", "-rf", dossier])


if __name__ == "__main__":
    main()
