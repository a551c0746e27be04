"""Every journey of the program, through the real executable on a real display.

    parcours.py VELMIRA DECK_FOLDER [--captures DIR] [--echelle N] [--ecran WxH]
                [--echecs DIR] [--charge] [JOURNEY...]

Each journey runs in a process and on a session bus of its own, and starts
the program in a copy of the deck folder, goes from the
menu back to the menu with real clicks and keys, and ends it; after each, no
report file may be left in the folder and no process may be left running.
With --captures, the windows are photographed on the way into DIR.
"""

import argparse
import contextlib
import glob
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

from bureau import DELAI, Atspi, Echec, Ecran, Programme, attends, descendants, montre, touche

MENU = "L'Oracle de la Velmira - V.1.0a "
DIALOGUE = "Choix du tirage"
TRIANGLE = "Form1"
CROIX = "Oracle de la Velmira"
VELMIRA = "L'Oracle de la Velmira"
VISIONNEUSE = "L'Oracle de la Velmira"
LAMES = "Les Figures de l'Oracle."
CARTE = "Cliquer pour fermer"
JOURNAL = "Journal des lectures"
# What the journal's window says while another program holds the journal.
OCCUPE = "Le journal est occupé par un autre programme\u00a0; il sera lu dès qu'il sera libre…"
LAME_DU_JOUR = "La lame du jour"
DEJA_TIREE = "Votre lame du jour est déjà tirée\u00a0: la voici de nouveau. Une autre vous attend demain."
GARDER = "Garder dans le journal"
# The buttons every spread window shows beside the board's own: the way to
# the journal, and while a reading is on the board, the commands on it.
JOURNAL_DU_PLATEAU = ["Journal"]
COMMANDES = ["Enregistrer…", "Garder…", "Imprimer…"]

R = Atspi.Role
# Option buttons are commands that never stay ticked in a group of their
# own making: the accessibility bridge reports them as check boxes.
OPTION = R.CHECK_BOX
# Pictures have no role of their own there either.
IMAGE = R.FILLER
parcours = []

# The deck the journeys run on is the one that comes with the program; its
# sources tell what each card is called and what each of its keys says.
ORACLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "oracle")
with open(os.path.join(ORACLE, "figures.tsv"), encoding="utf-8") as _f:
    NOMS = {int(c[0]): c[1] for c in (x.split("\t") for x in _f if x.strip() and not x.startswith("#"))}


def nom_de(carte):
    """How a card of the deck is called on screen: "La Clé (07)"."""
    return "%s (%02d)" % (NOMS[int(carte)], int(carte))


def texte_du_jeu(carte, prefixe, suffixe):
    """A card key's text in the deck, as a report runs it on one line."""
    with open(os.path.join(ORACLE, "cartes", "%02d.txt" % int(carte)), encoding="utf-8") as f:
        lignes = [x.rstrip("\n") for x in f]
    debut = lignes.index("[%d%02d%d]" % (prefixe, int(carte), suffixe)) + 1
    return next(x for x in lignes[debut:] if x)


def lames_montrees(noms):
    """The cards face up among pictures' names ("1ère Lame : La Clé (07)"),
    as {place: card number}."""
    return {m.group(1): int(m.group(2)) for m in (re.match(r"(.*) : .* \((\d\d)\)$", n) for n in noms) if m}


def contient(texte, carte, prefixe, suffixe):
    vrai(texte_du_jeu(carte, prefixe, suffixe) in texte,
         "le texte %d%02d%d de « %s » absent du rapport" % (prefixe, int(carte), suffixe, nom_de(carte)))


def journey(fonction):
    parcours.append(fonction)
    return fonction


def egal(vu, attendu, quoi):
    if vu != attendu:
        raise Echec("%s : attendu %r, vu %r" % (quoi, attendu, vu))


def vrai(condition, quoi):
    if not condition:
        raise Echec(quoi)


class Lecture:
    """One journey's program and what it needs at hand."""

    def __init__(self, demarre, captures, suffixe, donnees):
        self.demarre = demarre
        self.p = demarre()
        self.captures = captures
        self.suffixe = suffixe
        # The program's own data folder (XDG_DATA_HOME), its journal in it.
        self.donnees = donnees

    def redemarre(self):
        """The program started again, as it was the first time, once it has ended."""
        self.p = self.demarre()

    def photo(self, nom):
        if self.captures:
            time.sleep(0.4)  # let the last repaint reach the screen
            ecran.capture(os.path.join(self.captures, "%s-%s.png" % (nom, self.suffixe)), self.p.zone())

    def menu(self):
        return self.p.fenetre(MENU)

    def message_du_jeu(self, defauts, bouton):
        """The deck's faults, all in the start-up message; then a choice in it."""
        message = attends(lambda: next((f for f in self.p.fenetres_acc() if any(
            acc.get_role() == R.PUSH_BUTTON and acc.get_name() == "Continuer" for acc in descendants(f))), None),
            "le message sur le jeu")
        textes = " ".join(acc.get_name() or "" for acc in descendants(message) if acc.get_role() == R.LABEL)
        for defaut in defauts:
            vrai(defaut in textes, "« %s » manque au message : %r" % (defaut, textes))
        self.photo("message-du-jeu")
        self.p.clique(self.p.controle(message, bouton, R.PUSH_BUTTON), effet=lambda: not montre(message),
                      quoi="le message sur le jeu fermé par « %s »" % bouton)

    def finit(self):
        """"Fin" in the menu, which ends the program: clicked again if the
        click was lost, as ending twice is ending."""
        p = self.p
        p.clique(p.controle(self.menu(), "Fin", R.PUSH_BUTTON), effet=lambda: not p.vivant(),
                 quoi="le programme terminé par « Fin »")
        egal(p.attends_fin(), 0, "code de sortie après « Fin »")

    def introduction(self):
        """"Introduction" in the menu: the viewer, of which there is only
        one, opens or comes forward. Clicked again if the click was lost."""
        p = self.p
        p.clique(p.controle(self.menu(), "Introduction", OPTION), effet=lambda: VISIONNEUSE in p.fenetres(),
                 quoi="la visionneuse ouverte par « Introduction »")
        return p.fenetre(VISIONNEUSE)

    def choisit(self, tirage):
        """A spread choice in the menu; the dialog replaces the menu."""
        self.p.clique(self.p.controle(self.menu(), tirage, OPTION))
        d = self.p.fenetre(DIALOGUE)
        attends(lambda: MENU not in self.p.fenetres(), "le menu caché derrière le dialogue")
        return d

    def automatique(self, tirage, nom):
        """A spread chosen, then "Tirage automatique": its window alone on screen."""
        d = self.choisit(tirage)
        self.p.clique(self.p.controle(d, "Tirage automatique", OPTION))
        self.p.attends_fenetres([nom])
        return self.p.fenetre(nom)

    def saisit(self, tirage, entrees):
        """Manual reading: the entries typed box after box, Tab between them."""
        d = self.choisit(tirage)
        self.p.clique(self.p.controle(d, "Tirage Manuel", OPTION))
        attends(lambda: self.p.a_le_focus(self.p.controle(d, "Case 1")), "le focus dans la case 1")
        for i, entree in enumerate(entrees):
            if i:
                self.p.touche(d, "Tab")
            self.p.tape(d, entree)
        return d

    def tirages(self):
        """The spreads the menu offers, top to bottom: a choice for each row of the program's table."""
        choix = [acc for acc in descendants(self.menu()) if acc.get_role() == OPTION and montre(acc)
                 and acc.get_name() not in ("Introduction", "Aide", "Les Lames")]
        return [acc.get_name() for acc in sorted(choix, key=lambda acc: self.p.place(acc)[1])]

    def retour_au_menu(self, position):
        """The menu alone on screen, at the place it had, no choice selected."""
        self.p.attends_fenetres([MENU])
        m = self.menu()
        for choix in self.tirages():
            vrai(not self.p.coche(self.p.controle(m, choix)), "« %s » encore choisi au retour" % choix)
        egal(self.p.place(m)[:2], position, "place du menu au retour")

    def rapport(self, fenetre, nom="Réponse de l'Oracle"):
        return self.p.texte(self.p.controle(fenetre, nom))

    def feuillette_les_lames(self, jusqua):
        """"Les Lames" from the menu, paged from card 1 to `jusqua`, then "Fin"."""
        p = self.p
        p.clique(p.controle(self.menu(), "Les Lames", OPTION))
        f = p.fenetre(LAMES)
        p.controle(f, "Lame présentée : " + nom_de(1))
        for carte in range(2, jusqua + 1):
            p.clique(p.controle(f, "Suivante", R.PUSH_BUTTON))
            p.controle(f, "Lame présentée : " + nom_de(carte))
        p.clique(p.controle(f, "Fin", R.PUSH_BUTTON))
        attends(lambda: MENU in p.fenetres(), "le menu de retour")

    def attends_rapport(self, fenetre, debut, nom="Réponse de l'Oracle"):
        return attends(lambda: (lambda t: t if t.startswith(debut) else None)(self.rapport(fenetre, nom)),
                       "le rapport commençant par %r" % debut)


def lignes_de(texte):
    return [ligne for ligne in texte.replace("\r\n", "\n").split("\n")]


def attends_peinte(zone, quoi):
    """A photograph of a zone once the screen there is still: two in a row alike."""
    photo = os.path.join(tempfile.gettempdir(), "velmira-zone-%d.png" % os.getpid())
    precedente = [None]

    def stable():
        ecran.capture(photo, zone)
        with open(photo, "rb") as f:
            octets = f.read()
        pareille, precedente[0] = octets == precedente[0], octets
        return pareille
    attends(stable, quoi)
    return photo


def lame_dans(photo):
    """Where a card lies in a photograph of its control: within its black
    border where it has one (the one black the boards and the cards' art
    never use), else the pixels unlike the control's corner, its background.
    (x, y, width, height) within the photograph."""
    largeur, hauteur = (int(v) for v in subprocess.run(
        ["convert", photo, "-format", "%w %h", "info:"], check=True, capture_output=True, text=True).stdout.split())
    octets = subprocess.run(["convert", photo, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    os.remove(photo)
    noir, fond = b"\0\0\0", octets[:3]

    def boite(choisi):
        xs, ys = [], []
        for y in range(hauteur):
            ligne = octets[3 * largeur * y:3 * largeur * (y + 1)]
            vus = [x for x in range(largeur) if choisi(ligne[3 * x:3 * x + 3])]
            if vus:
                xs += (vus[0], vus[-1])
                ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None
    bordee = boite(lambda p: p == noir)
    if bordee is None:
        x0, y0, x1, y1 = boite(lambda p: p != fond) or (0, 0, -1, -1)
        vrai(x1 >= x0, "aucune lame dans la photographie")
        return x0, y0, x1 - x0 + 1, y1 - y0 + 1
    x0, y0, x1, y1 = bordee
    # The border's width: the black run from the left edge, halfway down.
    milieu = octets[3 * largeur * ((y0 + y1) // 2):]
    bord = next(n for n in range(x1 - x0) if milieu[3 * (x0 + n):3 * (x0 + n) + 3] != noir)
    return x0 + bord, y0 + bord, x1 - x0 + 1 - 2 * bord, y1 - y0 + 1 - 2 * bord


# --- the journeys -------------------------------------------------------------

@journey
def triangle_automatique(l):
    p = l.p
    position = l.p.place(l.menu())[:2]
    l.photo("menu")
    d = l.choisit("Tirage en Triangle")
    l.photo("choix-du-mode")
    p.clique(p.controle(d, "Tirage automatique", OPTION))
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    egal(sorted(p.noms_visibles(t, R.PUSH_BUTTON)), sorted(["Fin", "Tirage"] + JOURNAL_DU_PLATEAU),
         "boutons du plateau couvert")
    l.photo("triangle-couvert")
    # The keyboard reaches "Fin" too, and its focus shows.
    bouton_fin = p.controle(t, "Fin", R.PUSH_BUTTON)
    for _ in range(4):
        if p.a_le_focus(bouton_fin):
            break
        p.touche(t, "Tab")
    attends(lambda: p.a_le_focus(bouton_fin), "le focus sur « Fin »")
    l.photo("focus-sur-fin")
    p.clique(p.controle(t, "Tirage", R.PUSH_BUTTON))
    texte = l.attends_rapport(t, "VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.")
    for entete in ("Première lame, les forces en présence", "Deuxième Lame, le futur immédiat",
                   "Troisième lame, l'issue possible", "Quatrième lame, synthèse"):
        vrai(entete in texte, "en-tête absent du rapport : " + entete)
    cartes = lames_montrees(p.noms_visibles(t, IMAGE))
    egal(len(cartes), 4, "lames montrées (%s)" % cartes)
    for place, nom in enumerate(("1ère Lame", "2ème Lame", "3ème Lame", "4ème Lame"), 1):
        for prefixe, suffixe in ((1, 0), (3, place), (1, 6)):
            contient(texte, cartes[nom], prefixe, suffixe)
    egal(sorted(p.noms_visibles(t, R.PUSH_BUTTON)), sorted(["OK"] + COMMANDES + JOURNAL_DU_PLATEAU),
         "boutons après le tirage")
    l.photo("triangle")

    # Ctrl+Z in the report box must not undo the reading away.
    boite = p.controle(t, "Réponse de l'Oracle")
    p.clique(boite)
    p.touche(t, "ctrl+z", "ctrl+z")
    egal(l.rapport(t), texte, "rapport après Ctrl+Z")

    # A card enlarged takes the focus: Alt+F4 closes it, not the reading.
    premiere = p.controle(t, "1ère Lame : " + nom_de(cartes["1ère Lame"]))
    _, _, _, sur_le_plateau = lame_dans(attends_peinte(p.place(premiere), "la lame peinte sur le plateau"))
    p.clique(premiere)
    c = p.fenetre(CARTE)
    # Enlarged indeed: the card half as large again as on the board, or as
    # tall as the screen allows, and over the reading's middle.
    _, _, _, agrandie = lame_dans(attends_peinte(
        p.place(p.controle(c, "Lame agrandie : " + nom_de(cartes["1ère Lame"]))), "la lame agrandie peinte"))
    vrai(agrandie >= min(1.5 * sur_le_plateau, ecran.hauteur * 0.8),
         "lame agrandie de %d pixels de haut, sur le plateau %d" % (agrandie, sur_le_plateau))
    x, _, largeur, _ = p.place(c)
    tx, _, tlargeur, _ = p.place(t)
    vrai(abs(x + largeur / 2 - (tx + tlargeur / 2)) <= 30, "la lame agrandie centrée sur le tirage")
    attends(lambda: p.fenetres() == sorted([TRIANGLE, CARTE]), "la lame agrandie à côté du tirage")
    attends(lambda: p.a_le_focus(c) or p.est_active(c), "la lame agrandie active")
    l.photo("lame-agrandie")
    p.touche(c, "alt+F4")
    p.attends_fenetres([TRIANGLE], "Alt+F4 ferme la lame agrandie seule")
    # The window comes back for the next card, in front and active again;
    # a click on the enlarged card closes it too.
    p.clique(p.controle(t, "2ème Lame : " + nom_de(cartes["2ème Lame"])))
    c = p.fenetre(CARTE)
    attends(lambda: p.a_le_focus(c) or p.est_active(c), "la lame agrandie de nouveau active")
    l.photo("lame-agrandie-suivante")
    p.clique(p.controle(c, "Lame agrandie : " + nom_de(cartes["2ème Lame"])))
    p.attends_fenetres([TRIANGLE], "un clic ferme la lame agrandie")

    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    attends(lambda: l.rapport(t) == "", "le rapport effacé par OK")
    egal(sorted(p.noms_visibles(t, R.PUSH_BUTTON)), sorted(["Fin", "Tirage"] + JOURNAL_DU_PLATEAU),
         "boutons après OK")
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def triangle_manuel_au_clavier(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["7", "12", " 33 ", "57"])
    p.touche(d, "Tab")
    attends(lambda: p.a_le_focus(p.controle(d, "OK", R.PUSH_BUTTON)), "le focus sur OK")
    l.photo("focus-sur-ok")
    p.touche(d, "Return")  # Enter on the focused button
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    for carte, place in ((7, 1), (12, 2), (33, 3), (57, 4)):
        contient(texte, carte, 3, place)
    egal(lames_montrees(p.noms_visibles(t, IMAGE)),
         {"1ère Lame": 7, "2ème Lame": 12, "3ème Lame": 33, "4ème Lame": 57}, "lames saisies")
    # Alt+F4 on the reading is its "Fin".
    p.touche(t, "alt+F4")
    l.retour_au_menu(position)


def refus(l, d, bulle, case, photo):
    """"OK" refused: the error label shows, the dialog stays, alone but for
    the faulty box's word on what it wants, and the focus is in that box."""
    p = l.p
    p.clique(p.controle(d, "OK", R.PUSH_BUTTON))
    p.controle(d, "Saisie erronée, vérifiez svp...")
    attends(lambda: p.fenetres() == sorted([DIALOGUE, bulle]),
            "le dialogue et la bulle « %s » (à l'écran : %s)" % (bulle, p.fenetres()))
    attends(lambda: p.a_le_focus(p.controle(d, case)), "le focus sur « %s »" % case)
    l.photo(photo)


@journey
def saisie_refusee_puis_corrigee(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["7", "58", "3"])
    refus(l, d, "2ème Lame : un nombre de 1 à 57", "Case 2", "saisie-refusee")
    p.tape(d, "8")  # replaces the selected "58"
    p.touche(d, "Tab", "Tab")
    p.tape(d, "40")
    p.touche(d, "Tab", "space")  # Space on the focused "OK"
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    contient(texte, 8, 3, 2)
    contient(texte, 40, 3, 4)
    # A manual reading clears with "OK" before "Fin" shows.
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def meme_lame_deux_fois(l):
    """A card typed twice is a slip: refused at its second place, with the
    place that has it; mended, the reading opens with the cards typed."""
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["5", "12", "5", "40"])
    refus(l, d, "La lame 5 est déjà à la place « 1ère Lame »", "Case 3", "lame-en-double")
    p.tape(d, "8")  # replaces the selected "5"
    p.touche(d, "Return")
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    egal(lames_montrees(p.noms_visibles(t, IMAGE)),
         {"1ère Lame": 5, "2ème Lame": 12, "3ème Lame": 8, "4ème Lame": 40}, "lames saisies")
    contient(texte, 8, 3, 3)
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def croix_automatique(l):
    p = l.p
    position = p.place(l.menu())[:2]
    c = l.automatique("Tirage en Croix", CROIX)
    l.photo("croix-attente")
    p.clique(p.controle(c, "Tirage", OPTION))
    attends(lambda: len(lames_montrees(p.noms_visibles(c, IMAGE))) == 6, "les cinq lames et la vedette")
    for fois in (1, 2):
        p.clique(p.controle(c, "Complément", OPTION))
        attends(lambda: ("Second complément" if fois == 2 else "Premier complément")
                in lames_montrees(p.noms_visibles(c, IMAGE)), "complément %d montré" % fois)
    cartes = lames_montrees(p.noms_visibles(c, IMAGE))
    l.photo("croix-complements")
    p.clique(p.controle(c, "Analyse", OPTION))
    texte = attends(lambda: l.rapport(c), "le rapport de la croix")
    places = ("Lame de gauche", "Lame de droite", "Lame du haut", "Lame du bas", "Lame du centre")
    for place, nom in enumerate(places, 1):
        contient(texte, cartes[nom], 1, 0)
        contient(texte, cartes[nom], 1, place)
    for nom in ("Premier complément", "Second complément"):
        contient(texte, cartes[nom], 1, 5)
    l.photo("croix-analyse")
    p.clique(p.controle(c, "OK", R.PUSH_BUTTON))
    attends(lambda: p.visible(c, "Tirage"), "« Tirage » offert après OK")
    # The keyboard goes on to the next deal, its focus in sight on the board.
    attends(lambda: p.a_le_focus(p.controle(c, "Tirage", OPTION)), "le focus sur « Tirage » après OK")
    l.photo("focus-apres-ok-croix")
    p.clique(p.controle(c, "FIN", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def croix_manuelle(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Croix", ["1", "2", "3", "4", "5", "6"])
    p.touche(d, "Return")  # Enter in a box is "OK"
    p.attends_fenetres([CROIX])
    c = p.fenetre(CROIX)
    texte = attends(lambda: l.rapport(c), "le rapport de la croix manuelle")
    for carte, prefixe, suffixe in ((1, 1, 1), (5, 1, 5), (6, 1, 5)):
        contient(texte, carte, prefixe, suffixe)
    vrai("Second complément" not in " ".join(p.noms_visibles(c, IMAGE)), "pas de second complément")
    p.clique(p.controle(c, "FIN", R.PUSH_BUTTON))
    l.retour_au_menu(position)


def texte_fixe(cle):
    """A fixed text of the deck, as the reports write it."""
    with open(os.path.join(ORACLE, "textes.txt"), encoding="utf-8") as f:
        lignes = [x.rstrip("\n") for x in f]
    return lignes[lignes.index("[%s]" % cle) + 1]


def case_sous(l, d, legende):
    """The box right under a caption of the dialog's plan."""
    p = l.p
    lx, ly, ll, lh = p.place(p.controle(d, legende, R.LABEL))
    for n in range(1, 15):
        if p.visible(d, "Case %d" % n):
            case = p.controle(d, "Case %d" % n)
            x, y, largeur, _ = p.place(case)
            if lx <= x + largeur // 2 <= lx + ll and 0 <= y - (ly + lh) <= 8:
                return case
    raise Echec("aucune case sous « %s »" % legende)


@journey
def croix_saisie_sur_le_plan(l):
    """A cross copied from the table: each card typed into the box under its
    place's name is read at that place."""
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.choisit("Tirage en Croix")
    p.clique(p.controle(d, "Tirage Manuel", OPTION))
    poses = (("Gauche", 41, "0801"), ("Droite", 9, "0802"), ("Haut", 27, "0803"), ("Bas", 3, "0804"),
             ("Centre", 52, "0805"))
    for legende, carte, _ in poses:
        p.clique(case_sous(l, d, legende))
        p.tape(d, str(carte))
    l.photo("plan-de-la-croix")
    p.clique(p.controle(d, "OK", R.PUSH_BUTTON))
    p.attends_fenetres([CROIX])
    c = p.fenetre(CROIX)
    texte = attends(lambda: l.rapport(c), "le rapport de la croix")
    debuts = [texte.index(texte_fixe(cle)) for _, _, cle in poses] + [len(texte)]
    for k, (legende, carte, cle) in enumerate(poses):
        partie = texte[debuts[k]:debuts[k + 1]]
        vrai(partie.startswith(texte_fixe(cle)), "les places du rapport dans leur ordre")
        contient(partie, carte, 1, 0)
        contient(partie, carte, 1, k + 1)
    p.clique(p.controle(c, "FIN", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def plans_des_tirages(l):
    """Each spread's plan in the dialog: a caption over every box, and no
    caption without its box."""
    p = l.p
    position = p.place(l.menu())[:2]
    for rang, tirage in enumerate(l.tirages(), 1):
        d = l.choisit(tirage)
        p.clique(p.controle(d, "Tirage Manuel", OPTION))
        attends(lambda: p.a_le_focus(p.controle(d, "Case 1")), "le focus dans la case 1")
        cases = [n for n in range(1, 15) if p.visible(d, "Case %d" % n)]
        legendes = [acc.get_name() for acc in descendants(d) if acc.get_role() == R.LABEL and montre(acc)
                    and acc.get_name() and not acc.get_name().startswith(("Tapez", "L'Oracle", "Patientez"))]
        egal(len(legendes), len(cases), "légendes de « %s » (%s)" % (tirage, legendes))
        for legende in legendes:
            case_sous(l, d, legende)
        l.photo("plan-%d" % rang)
        p.touche(d, "Escape")
        l.retour_au_menu(position)


@journey
def velmira_automatique(l):
    p = l.p
    position = p.place(l.menu())[:2]
    v = l.automatique("Tirage de la Velmira", VELMIRA)
    l.photo("velmira-couverte")
    for etape, cartes in (("Tirage", 4), ("L'extérieur", 8), ("Conseils", 12)):
        p.clique(p.controle(v, etape, OPTION))
        # the cards of the bands shown so far, and the cut card
        attends(lambda: len(lames_montrees(p.noms_visibles(v, IMAGE))) == cartes + 1,
                "%d lames après « %s » (vues : %s)" % (cartes, etape, p.noms_visibles(v, IMAGE)))
        if etape == "Tirage":
            l.photo("velmira-bande1")
    p.clique(p.controle(v, "Complément", OPTION))
    attends(lambda: len(lames_montrees(p.noms_visibles(v, IMAGE))) == 14, "le complément")
    cartes = lames_montrees(p.noms_visibles(v, IMAGE))
    p.clique(p.controle(v, "Analyse", OPTION))
    texte = attends(lambda: l.rapport(v, "Analyse de la Velmira"), "l'analyse")
    for bande, suffixe in ((1, 1), (2, 2), (3, 5)):
        for rang in (1, 2, 3):
            carte = cartes["Bande %d, lame %d" % (bande, rang)]
            for prefixe, s in ((1, 0), (2, suffixe), (1, 6)):
                contient(texte, carte, prefixe, s)
        contient(texte, cartes["Résultat %d" % bande], 2, 4)
    contient(texte, cartes["La Coupe"], 3, 1)
    l.photo("velmira-analyse")
    p.clique(p.controle(v, "OK", R.PUSH_BUTTON))
    attends(lambda: p.visible(v, "Fin") and not p.visible(v, "Analyse de la Velmira")
            and len(lames_montrees(p.noms_visibles(v, IMAGE))) == 0, "le plateau recouvert")
    p.clique(p.controle(v, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def velmira_manuelle(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage de la Velmira", [str(n) for n in range(1, 15)])
    p.touche(d, "Return")
    p.attends_fenetres([VELMIRA])
    v = p.fenetre(VELMIRA)
    texte = attends(lambda: l.rapport(v, "Analyse de la Velmira"), "l'analyse manuelle")
    for carte, prefixe, suffixe in ((1, 2, 1), (13, 2, 5), (14, 3, 1)):
        contient(texte, carte, prefixe, suffixe)
    # The manual reading ends with "OK".
    p.clique(p.controle(v, "OK", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def lames(l):
    p = l.p
    position = p.place(l.menu())[:2]
    for fermeture in ("Fin", "Escape", "case", "alt+F4"):
        p.clique(p.controle(l.menu(), "Les Lames", OPTION))
        p.attends_fenetres([LAMES])
        f = p.fenetre(LAMES)
        boite = "Sens général de la lame"

        def montre(carte):
            attends(lambda: p.visible(f, "Lame présentée : " + nom_de(carte))
                    and texte_du_jeu(carte, 1, 0) in l.rapport(f, boite),
                    "la lame %s et son sens" % carte)

        montre("01")
        if fermeture == "Fin":
            l.photo("lames")
            p.clique(p.controle(f, "Suivante", R.PUSH_BUTTON))
            montre("02")
            p.touche(f, "Right")
            montre("03")
            p.touche(f, "Left")
            montre("02")
            p.clique(p.controle(f, "Précédente", R.PUSH_BUTTON))
            montre("01")
            p.clique(p.controle(f, "Précédente", R.PUSH_BUTTON))
            montre("57")
            p.touche(f, "Right")
            montre("01")
            p.clique(p.controle(f, "Fin", R.PUSH_BUTTON))
        elif fermeture == "case":
            p.case_de_fermeture(f)
        else:
            p.touche(f, fermeture)
        l.retour_au_menu(position)


@journey
def introduction_et_aide(l):
    p = l.p
    position = p.place(l.menu())[:2]
    for fermeture in ("Escape", "case", "alt+F4"):
        v = l.introduction()
        attends(lambda: lignes_de(l.rapport(v, "Texte"))[:3] == ["", "Introduction à l'Oracle de la Velmira.", ""],
                "l'introduction")
        if fermeture == "Escape":
            l.photo("introduction")
        # The viewer leaves the menu's choices in sight, at any scale.
        ne_couvre_aucun_choix(l, v)
        # The one viewer shows the help instead: a click lost is given again.
        p.clique(p.controle(l.menu(), "Aide", OPTION),
                 effet=lambda: lignes_de(l.rapport(v, "Texte"))[:3] == ["", "Aides pour l'Oracle de la Velmira.", ""],
                 quoi="l'aide à la place de l'introduction")
        egal(p.fenetres(), sorted([MENU, VISIONNEUSE]), "le menu et la visionneuse")
        p.clique(p.controle(v, "Texte"))  # the viewer takes the keyboard
        if fermeture == "case":
            p.case_de_fermeture(v)
        else:
            p.touche(v, fermeture)
        p.attends_fenetres([MENU])
    egal(p.place(l.menu())[:2], position, "place du menu")


@journey
def dialogue_abandonne(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.choisit("Tirage de la Velmira")
    p.touche(d, "Escape")
    l.retour_au_menu(position)
    d = l.saisit("Tirage en Croix", ["5"])
    p.touche(d, "Escape")
    l.retour_au_menu(position)
    # A new choice meets a fresh dialog: no option chosen, no box shown.
    d = l.choisit("Tirage en Triangle")
    vrai(not p.visible(d, "Case 1"), "une case visible à l'ouverture du dialogue")
    vrai(not p.coche(p.controle(d, "Tirage Manuel")), "« Tirage Manuel » choisi à l'ouverture")
    p.touche(d, "Escape")
    l.retour_au_menu(position)
    # The window manager's Alt+F4 leaves the dialog the same way.
    d = l.choisit("Tirage en Croix")
    p.touche(d, "alt+F4")
    l.retour_au_menu(position)


@journey
def fermer_chaque_tirage_par_alt_f4(l):
    """The spreads have no title bar: Alt+F4 is their window manager's close."""
    p = l.p
    position = p.place(l.menu())[:2]
    for tirage in l.tirages():
        d = l.choisit(tirage)
        p.clique(p.controle(d, "Tirage automatique", OPTION))
        ouvertes = attends(lambda: [f for f in p.fenetres() if f not in (MENU, DIALOGUE)] or None,
                           "la fenêtre de « %s »" % tirage)
        egal(len(ouvertes), 1, "fenêtres ouvertes par « %s » (%s)" % (tirage, ouvertes))
        f = p.fenetre(ouvertes[0])
        p.clique(p.controle(f, "Tirage"))
        p.touche(f, "alt+F4")
        l.retour_au_menu(position)


@journey
def planche_sur_tout_l_ecran(l):
    """Each spread's board is drawn as large as the screen allows, centred,
    all of it on screen: larger than its design on a large screen, smaller on
    one that cannot hold it (scale 2 on 1080 lines)."""
    p = l.p
    position = p.place(l.menu())[:2]
    largeur, hauteur = ecran.largeur, ecran.hauteur
    # Each board with its report box shown, which reaches its right edge.
    for tirage, fenetre, dessin, etapes in (("Tirage en Triangle", TRIANGLE, (800, 575), ()),
                                            ("Tirage en Croix", CROIX, (800, 558), ("Tirage", "Analyse")),
                                            ("Tirage de la Velmira", VELMIRA, (768, 574), ())):
        f = l.automatique(tirage, fenetre)
        for etape in etapes:
            p.clique(p.controle(f, etape, OPTION))
        if etapes:
            l.attends_rapport(f, "")
        egal(p.place(f), (0, 0, largeur, hauteur), "%s : la fenêtre couvre l'écran" % fenetre)
        places = [p.place(acc) for acc in descendants(f) if montre(acc)]
        for x, y, lg, h in places:
            vrai(x >= 0 and y >= 0 and x + lg <= largeur and y + h <= hauteur,
                 "%s : un contrôle hors de l'écran en %r" % (fenetre, (x, y, lg, h)))
        x0, y0 = min(x for x, _, _, _ in places), min(y for _, y, _, _ in places)
        x1, y1 = max(x + lg for x, _, lg, _ in places), max(y + h for _, y, _, h in places)
        # Centred along the length it does not fill (the design's controls
        # start a few pixels from its left and top edges).
        vrai(abs(x0 - (largeur - x1)) < largeur * 0.03 or abs(y0 - (hauteur - y1)) < hauteur * 0.03,
             "%s : planche décentrée, contrôles de %r à %r" % (fenetre, (x0, y0), (x1, y1)))
        vrai(x1 - x0 > largeur * 0.9 or y1 - y0 > hauteur * 0.9,
             "%s : la planche n'emplit pas l'écran, contrôles de %r à %r" % (fenetre, (x0, y0), (x1, y1)))
        a_l_echelle = (dessin[0] * p.echelle, dessin[1] * p.echelle)
        if largeur > a_l_echelle[0] * 1.1 and hauteur > a_l_echelle[1] * 1.1:
            vrai(y1 - y0 > a_l_echelle[1], "%s : planche pas plus grande que son dessin" % fenetre)
        l.photo("planche-" + {TRIANGLE: "triangle", CROIX: "croix"}.get(fenetre, "velmira"))
        p.touche(f, "alt+F4")
        l.retour_au_menu(position)


@journey
def fermer_le_tirage_a_la_lame_agrandie_ouverte(l):
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["1", "2", "3", "4"])
    p.touche(d, "Return")
    t = p.fenetre(TRIANGLE)
    p.clique(p.controle(t, "1ère Lame : " + nom_de(1)))
    p.fenetre(CARTE)
    # The reading closed while its card is enlarged: the card stays, the menu returns.
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    p.attends_fenetres([MENU, CARTE])
    # The menu comes back in front of the card: a click on the part of the
    # card it leaves in view, its top, closes it.
    x, y, largeur, _ = p.place(p.controle(p.fenetre(CARTE), "Lame agrandie : " + nom_de(1)))
    p.clique_en(x + largeur // 2, y + 20)
    l.retour_au_menu(position)


def gris_de(chemin, *operations):
    """A picture's pixels in grey levels, as ImageMagick reads it: (width, height, bytes)."""
    taille = subprocess.run(["convert", chemin, *operations, "-format", "%w %h", "info:"], check=True,
                            capture_output=True, text=True).stdout.split()
    octets = subprocess.run(["convert", chemin, *operations, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                            check=True, capture_output=True).stdout
    return int(taille[0]), int(taille[1]), octets


def contraste_des_bords(largeur, hauteur, octets):
    """How sharp a picture is: the mean squared step in brightness between neighbouring pixels."""
    somme = 0
    for y in range(hauteur - 1):
        ligne, dessous = octets[y * largeur:(y + 1) * largeur], octets[(y + 1) * largeur:(y + 2) * largeur]
        somme += sum((b - a) ** 2 for a, b in zip(ligne, ligne[1:])) + sum((b - a) ** 2 for a, b in zip(ligne, dessous))
    return somme / (largeur * hauteur)


@journey
def lame_agrandie_nette_a_l_echelle_2(l):
    """At scale 2, the enlarged card of the program's own deck is drawn from
    its vector drawing at the size it is shown: its edges on screen are
    sharper than those of its GIF stretched to the same size."""
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["7", "1", "2", "3"])
    p.touche(d, "Return")
    t = p.fenetre(TRIANGLE)
    p.clique(p.controle(t, "1ère Lame : " + nom_de(7)))
    c = p.fenetre(CARTE)
    carte = p.controle(c, "Lame agrandie : " + nom_de(7))
    attends(lambda: p.a_le_focus(c) or p.est_active(c), "la lame agrandie active")
    x, y, largeur, hauteur = p.place(carte)
    bord = 2 * p.echelle  # the picture's border, left out
    zone = (x + bord, y + bord, largeur - 2 * bord, hauteur - 2 * bord)
    photo = os.path.join(p.dossier, "lame-agrandie.png")
    # The card is on screen once two photographs in a row agree.
    precedente = [None]

    def stable():
        ecran.capture(photo, zone)
        octets = gris_de(photo)
        pareille, precedente[0] = octets == precedente[0], octets
        return pareille
    attends(stable, "la lame agrandie peinte")
    vue = contraste_des_bords(*precedente[0])
    etiree = contraste_des_bords(*gris_de(os.path.join(p.dossier, "velmira07.gif"), "-filter", "Triangle",
                                          "-resize", "%dx%d!" % (largeur - 2 * bord, hauteur - 2 * bord)))
    os.remove(photo)
    vrai(vue > 1.5 * etiree, "lame agrandie floue : contraste des bords %.0f, le GIF étiré %.0f" % (vue, etiree))
    p.clique(carte)
    p.attends_fenetres([TRIANGLE], "un clic ferme la lame agrandie")
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


lame_agrandie_nette_a_l_echelle_2.echelle = "2"


def tube_sous_une_carte(dossier):
    os.remove(os.path.join(dossier, "velmira02.gif"))
    os.mkfifo(os.path.join(dossier, "velmira02.gif"))


@journey
def une_carte_qui_est_un_tube(l):
    """A pipe under card 2's name, read ahead while card 1 shows, then shown:
    the program neither freezes nor keeps from ending at "Fin"."""
    p = l.p
    # At start, the pipe is named among the deck's faults.
    l.message_du_jeu(["l'image « velmira02.gif » est illisible"], "Continuer")
    position = p.place(l.menu())[:2]
    # Named at start and gone on with, the fault is not told a second time
    # as the browser shows card 2 and pages on.
    l.feuillette_les_lames(3)
    egal(p.place(l.menu())[:2], position, "place du menu")


une_carte_qui_est_un_tube.prepare = tube_sous_une_carte


def base_coupee(dossier):
    """The last record of the database cut short: damage the first lookup tells."""
    with open(os.path.join(dossier, "velmira1.dir"), "ab") as f:
        f.write(b"\x07\x04\x00\x00")


@journey
def base_endommagee_au_premier_plan(l):
    """The warning about a damaged database comes with the first text looked
    up, and stays in front of the window that text opens, where it is read."""
    p = l.p
    p.clique(p.controle(l.menu(), "Introduction", OPTION))
    p.fenetre(VISIONNEUSE)
    avertissement = attends(lambda: next((f for f in p.fenetres_acc() if any(
        "paraît endommagé" in (acc.get_name() or "") for acc in descendants(f))), None), "l'avertissement")
    # In front of every window of the program, as the window manager stacks them.
    attends(lambda: p.place_du_dessus() == p.place(avertissement),
            "l'avertissement au-dessus des autres fenêtres (%s, au-dessus : %s)"
            % (p.place(avertissement), p.place_du_dessus()))
    l.photo("base-endommagee")
    p.clique(p.controle(avertissement, "OK", R.PUSH_BUTTON), effet=lambda: not montre(avertissement),
             quoi="l'avertissement fermé par « OK »")
    v = p.fenetre(VISIONNEUSE)
    p.clique(p.controle(v, "Texte"))
    p.touche(v, "Escape")
    p.attends_fenetres([MENU])


base_endommagee_au_premier_plan.prepare = base_coupee


def gif_bombe(repetitions):
    """A card of 201 x 349 whose LZW codes, each the longest the table allows,
    unpack to eight million pixels and 4091 more per repetition."""
    entete = b"GIF89a" + bytes.fromhex("c9005d01810000000000ffffff808080404040" "2c00000000c9005d010002")
    donnees, reserve, bits, taille = bytearray(), 0, 0, 3

    def ecris(code):
        nonlocal reserve, bits
        reserve |= code << bits
        bits += taille
        while bits >= 8:
            donnees.append(reserve & 0xFF)
            reserve >>= 8
            bits -= 8
    ecris(4)
    ecris(0)
    for suivant in range(6, 4096):
        ecris(suivant)
        if suivant + 1 == 1 << taille and taille < 12:
            taille += 1
    for _ in range(repetitions):
        ecris(4095)
    ecris(5)
    if bits:
        donnees.append(reserve & 0xFF)
    blocs = b"".join(bytes([len(donnees[i:i + 255])]) + donnees[i:i + 255] for i in range(0, len(donnees), 255))
    return entete + blocs + b"\0;"


def bombes_sous_deux_cartes(dossier):
    for carte, repetitions in ((1, 4000000), (2, 80000)):  # 6 MB and 121 kB
        with open(os.path.join(dossier, "velmira%02d.gif" % carte), "wb") as f:
            f.write(gif_bombe(repetitions))


@journey
def cartes_lourdes_a_decoder(l):
    """Two cards whose few bytes would unpack to billions of pixels: named at
    start, shown as damaged at once in the browser, and "Fin" ends at once."""
    p = l.p
    l.message_du_jeu(["les images « velmira01.gif » à « velmira02.gif » sont anormalement lourdes à décoder"],
                     "Continuer")
    l.feuillette_les_lames(3)
    p.attends_fenetres([MENU])


cartes_lourdes_a_decoder.prepare = bombes_sous_deux_cartes


def dessins_couteux(dossier):
    """Card 1's drawing: two kilobytes of groups that draw the group before
    them thirty times, 27,000 shapes the size of the card in all (seconds
    of drawing); card 2's: 2,500 texts."""
    tete = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'viewBox="0 0 201 349"><rect width="201" height="349" fill="#1D4E89"/>')
    groupes = '<defs><path id="g0" d="M0 0H201V349H0Z" fill="#E9C46A" fill-opacity="0.01"/>'
    for n in range(1, 4):
        groupes += '<g id="g%d">%s</g>' % (n, '<use xlink:href="#g%d"/>' % (n - 1) * 30)
    textes = "".join('<text x="%d" y="%d" font-size="6">Oracle</text>' % (i % 180, i % 340) for i in range(2500))
    for carte, corps in ((1, groupes + '</defs><use xlink:href="#g3"/>'), (2, textes)):
        with open(os.path.join(dossier, "velmira%02d.svg" % carte), "w") as f:
            f.write(tete + corps + "</svg>")


@journey
def dessins_trop_couteux(l):
    """Two drawings that would take minutes to draw: named at start, their
    cards shown from their GIFs in the browser at once, and "Fin" ends at once."""
    p = l.p
    l.message_du_jeu(["le dessin « velmira01.svg » est refusé (trop long à dessiner) : la lame est montrée par son "
                      "image GIF", "le dessin « velmira02.svg » est refusé (trop long à dessiner)"], "Continuer")
    l.feuillette_les_lames(3)
    p.attends_fenetres([MENU])


dessins_trop_couteux.prepare = dessins_couteux


def trente_noms(dossier):
    """The deck's names list cut to its first thirty cards."""
    chemin = os.path.join(dossier, "figures.txt")
    with open(chemin, encoding="utf-8") as f:
        lignes = [x for x in f if x.startswith("#") or not x.strip() or int(x.split("\t")[0]) <= 30]
    with open(chemin, "w", encoding="utf-8") as f:
        f.writelines(lignes)


@journey
def liste_des_noms_incomplete(l):
    """A names list of thirty cards: the message at start says which cards it
    leaves without a name, as velmira-db verifie does; a reading calls the
    cards it names by their names, the others by their numbers."""
    l.message_du_jeu(["la liste des noms «\u00a0figures.txt\u00a0» est incomplète (les lames 31 à 57 n'ont pas "
                      "de nom)\u00a0; une lame sans nom est appelée par son numéro"], "Continuer")
    p = l.p
    d = l.saisit("Tirage en Triangle", ["7", "40", "12", "33"])
    p.touche(d, "Return")
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    l.attends_rapport(t, "VOICI LA REPONSE")
    noms = p.noms_visibles(t, IMAGE)
    for nom in ("1ère Lame\u00a0: " + nom_de(7), "2ème Lame\u00a0: lame 40", "3ème Lame\u00a0: " + nom_de(12),
                "4ème Lame\u00a0: lame 33"):
        vrai(nom in noms, "« %s » parmi les lames (%s)" % (nom, noms))
    p.touche(t, "alt+F4")
    p.attends_fenetres([MENU])


liste_des_noms_incomplete.prepare = trente_noms


def tube_sous_les_reglages(reglages):
    os.mkdir(os.path.join(reglages, "velmira"))
    os.mkfifo(os.path.join(reglages, "velmira", "velmira.conf"))


@journey
def reglages_sur_un_tube(l):
    """A FIFO where the settings file should be: the program starts all the
    same rather than wait on it for ever, gives a reading, and ends at "Fin"."""
    p = l.p
    t = l.automatique("Tirage en Triangle", TRIANGLE)
    p.clique(p.controle(t, "Tirage", R.PUSH_BUTTON))
    l.attends_rapport(t, "VOICI LA REPONSE")
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    p.attends_fenetres([MENU])


reglages_sur_un_tube.prepare_reglages = tube_sous_les_reglages


def vide(dossier):
    for f in os.listdir(dossier):
        os.remove(os.path.join(dossier, f))


@journey
def jeu_vide_puis_jeu_de_l_oracle(l):
    """Started on an empty folder: one message says everything that is
    missing; the deck of the program chosen from it, a reading shows its
    cards and texts."""
    p = l.p
    l.message_du_jeu(["la base de textes « velmira1.dir » est absente",
                      "les images « velmira01.gif » à « velmira57.gif » sont absentes"],
                     "Utiliser le jeu de l'Oracle")
    t = l.automatique("Tirage en Triangle", TRIANGLE)
    p.clique(p.controle(t, "Tirage", R.PUSH_BUTTON))
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    cartes = lames_montrees(p.noms_visibles(t, IMAGE))
    egal(len(cartes), 4, "lames du jeu de l'Oracle (%s)" % cartes)
    contient(texte, cartes["4ème Lame"], 3, 4)
    vrai(not any(n.endswith("image absente") for n in p.noms_visibles(t, IMAGE)), "une lame sans image")
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    p.attends_fenetres([MENU])


jeu_vide_puis_jeu_de_l_oracle.prepare = vide
jeu_vide_puis_jeu_de_l_oracle.arguments = lambda dossier: [dossier]


def menu_contextuel(l, controle, *touches):
    """A right click in a control, then keys in the menu that opens, once X
    shows it: it has the keyboard while it is open."""
    p = l.p
    avant = p.surgissantes_x()
    p.clique(controle, bouton=3)
    attends(lambda: p.surgissantes_x() - avant, "le menu contextuel ouvert")
    l.photo("menu-contextuel")
    touche(*touches)


def garde_une_lecture(l, cartes, question):
    """A manual triangle of these cards kept in the journal, with its
    question, through its report's context menu; its board and report."""
    p = l.p
    d = l.saisit("Tirage en Triangle", cartes)
    p.touche(d, "Return")
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    # The reading's commands open the menu: "Garder dans le journal…" is
    # the second.
    menu_contextuel(l, p.controle(t, "Réponse de l'Oracle"), "Down", "Down", "Return")
    g = p.fenetre(GARDER)
    attends(lambda: p.a_le_focus(p.controle(g, "Question")), "le focus sur la question")
    p.attends_active(g)
    p.tape_dans(p.controle(g, "Question"), question)
    l.photo("garder-dans-le-journal")
    p.touche(g, "Return")  # "Garder", the dialog's default button
    # Kept: the reading says so, with no click.
    p.controle(t, "Lecture gardée dans le journal ✓")
    l.photo("lecture-gardee")
    return t, texte


@journey
def lecture_gardee_puis_retrouvee(l):
    """A manual reading kept in the journal; the program ended and started
    again, the reading found by one of its cards and shown whole."""
    t, texte = garde_une_lecture(l, ["7", "12", "33", "57"], "Mon voyage")
    p = l.p
    p.touche(t, "alt+F4")
    p.attends_fenetres([MENU])
    l.finit()

    l.redemarre()
    p = l.p
    p.clique(p.controle(l.menu(), "Logo de l'Oracle de la Velmira"))  # the menu takes the keyboard
    p.touche(l.menu(), "ctrl+j")
    j = p.fenetre(JOURNAL)
    recherche = p.controle(j, "Rechercher")
    attends(lambda: p.a_le_focus(recherche), "le focus dans la recherche")
    p.attends_active(j)
    p.tape(j, "33")
    # Enter searches at once: no search still pending rebuilds the reading
    # while it is being read.
    p.touche(j, "Return")
    attends(lambda: p.texte(p.controle(j, "Lecture")) == texte, "la lecture gardée, telle qu'elle était")
    egal(lames_montrees(p.noms_visibles(j, IMAGE)),
         {"1ère Lame": 7, "2ème Lame": 12, "3ème Lame": 33, "4ème Lame": 57}, "lames de la lecture gardée")
    vrai(p.visible(j, "Mon voyage"), "la question dans la liste")
    vrai("Question\u00a0: Mon voyage" in p.noms_visibles(j, R.LABEL), "la question dans la lecture")
    # The whole window on the screen, its buttons within reach.
    x, y, largeur, hauteur = p.place(j)
    vrai(x >= 0 and y >= 0 and x + largeur <= ecran.largeur and y + hauteur <= ecran.hauteur,
         "le journal tout entier à l'écran (%d, %d, %d x %d)" % (x, y, largeur, hauteur))
    for bouton in ("Enregistrer les notes", "Rouvrir", "Imprimer…", "Exporter…", "Supprimer…", "Tout exporter…",
                   "Fermer"):
        bx, by, bl, bh = p.place(p.controle(j, bouton, R.PUSH_BUTTON))
        vrai(0 <= bx and bx + bl <= ecran.largeur and 0 <= by and by + bh <= ecran.hauteur,
             "« %s » à l'écran (%d, %d)" % (bouton, bx, by))
    l.photo("journal-des-lectures")
    p.touche(j, "Escape")
    p.attends_fenetres([MENU])


@contextlib.contextmanager
def journal_tenu(l):
    """The program's journal held by another program, as a backup holds it:
    a lock that keeps its readers out, until the block ends."""
    fichier = os.path.join(l.donnees, "velmira", "journal.sqlite")
    vrai(os.path.isfile(fichier), "le journal écrit en « %s »" % fichier)
    autre = sqlite3.connect(fichier, isolation_level=None, timeout=DELAI)
    try:
        autre.execute("BEGIN EXCLUSIVE")
        yield
    finally:
        if autre.in_transaction:
            autre.execute("ROLLBACK")
        autre.close()


@journey
def journal_reste_utilisable(l):
    """The journal held by another program: its window opens all the same
    and says it waits; meanwhile it takes what is typed in its search, and
    the menu its clicks. Let go, the journal is read, and the search typed
    while it waited finds the reading kept."""
    t, texte = garde_une_lecture(l, ["3", "21", "44", "9"], "Un voyage en mer")
    p = l.p
    p.touche(t, "alt+F4")
    p.attends_fenetres([MENU])
    with journal_tenu(l):
        # The journal is one window, however often asked for.
        p.clique(p.controle(l.menu(), "Journal des lectures…", R.PUSH_BUTTON), effet=lambda: JOURNAL in p.fenetres(),
                 quoi="le journal ouvert")
        j = p.fenetre(JOURNAL)
        p.controle(j, OCCUPE, R.LABEL)
        l.photo("journal-occupe")
        recherche = p.controle(j, "Rechercher")
        attends(lambda: p.a_le_focus(recherche), "le focus dans la recherche")
        p.tape_dans(recherche, "voyage")
        v = l.introduction()
        attends(lambda: lignes_de(l.rapport(v, "Texte"))[:3] == ["", "Introduction à l'Oracle de la Velmira.", ""],
                "l'introduction")
        p.clique(p.controle(v, "Texte"))  # the viewer takes the keyboard
        p.touche(v, "Escape")
        p.attends_fenetres([MENU, JOURNAL])
        vrai(p.visible(j, OCCUPE), "le journal toujours en attente tant qu'il est tenu")
    p.controle(j, "1 lecture", R.LABEL)
    attends(lambda: p.texte(p.controle(j, "Lecture")) == texte, "la lecture gardée, telle qu'elle était")
    vrai(p.visible(j, "Un voyage en mer"), "la question dans la liste")
    egal(p.texte(recherche), "voyage", "la recherche tapée pendant l'attente")
    p.touche(j, "Escape")
    p.attends_fenetres([MENU])


@journey
def index_du_journal_refait(l):
    """The journal's word index zeroed by another program while the program
    was closed: the journal makes it anew as it opens, and a word of the
    reading kept finds it."""
    t, texte = garde_une_lecture(l, ["5", "18", "27", "40"], "Un séjour à Lisbonne")
    p = l.p
    p.touche(t, "alt+F4")
    p.attends_fenetres([MENU])
    l.finit()
    autre = sqlite3.connect(os.path.join(l.donnees, "velmira", "journal.sqlite"), isolation_level=None)
    autre.execute("UPDATE lecture_mots_data SET block = zeroblob(length(block))")
    autre.close()

    l.redemarre()
    p = l.p
    p.clique(p.controle(l.menu(), "Journal des lectures…", R.PUSH_BUTTON), effet=lambda: JOURNAL in p.fenetres(),
             quoi="le journal ouvert")
    j = p.fenetre(JOURNAL)
    recherche = p.controle(j, "Rechercher")
    attends(lambda: p.a_le_focus(recherche), "le focus dans la recherche")
    p.attends_active(j)
    p.tape(j, "lisbonne")
    p.touche(j, "Return")
    p.controle(j, "1 lecture", R.LABEL)
    attends(lambda: p.texte(p.controle(j, "Lecture")) == texte, "la lecture trouvée par un mot de sa question")
    p.touche(j, "Escape")
    p.attends_fenetres([MENU])


def question_des_notes(p):
    """The journal's question on notes that could not be saved, if it shows."""
    return next((f for f in p.fenetres_acc() if any(
        acc.get_role() == R.PUSH_BUTTON and acc.get_name() == "Fermer sans les notes" for acc in descendants(f))),
        None)


def fin_puis_annuler_notes_non_enregistrables(l):
    """« Fin » while another program holds the journal and notes wait to be
    saved: after the journal's wait, the question; « Annuler » leaves the
    menu and the journal as they were, the notes on screen, and no question
    comes back unasked. Let go, « Fin » saves the notes and ends the program."""
    t, texte = garde_une_lecture(l, ["5", "18", "40", "27"], "Une question d'argent")
    p = l.p
    p.touche(t, "alt+F4")
    p.attends_fenetres([MENU])
    p.clique(p.controle(l.menu(), "Journal des lectures…", R.PUSH_BUTTON), effet=lambda: JOURNAL in p.fenetres(),
             quoi="le journal ouvert")
    j = p.fenetre(JOURNAL)
    attends(lambda: p.texte(p.controle(j, "Lecture")) == texte, "la lecture gardée")
    notes = p.controle(j, "Notes")
    p.clique(notes)
    attends(lambda: p.a_le_focus(notes), "le focus dans les notes")
    p.tape_dans(notes, "Rappeler Paul lundi")
    with journal_tenu(l):
        p.clique(p.controle(l.menu(), "Fin", R.PUSH_BUTTON), effet=lambda: question_des_notes(p),
                 quoi="la question sur les notes")
        question = question_des_notes(p)
        dit = " ".join(acc.get_name() or "" for acc in descendants(question) if acc.get_role() == R.LABEL)
        for attendu in ("un autre programme l'occupe", "Vos notes n'ont pas pu être enregistrées"):
            vrai(attendu in dit, "« %s » manque à la question : %r" % (attendu, dit))
        l.photo("notes-non-enregistrees")
        p.clique(p.controle(question, "Annuler", R.PUSH_BUTTON), effet=lambda: not montre(question),
                 quoi="la question fermée par « Annuler »")
        p.attends_fenetres([MENU, JOURNAL], "le menu et le journal toujours là après « Annuler » (à l'écran : %s)"
                           % p.fenetres())
        egal(p.texte(notes), "Rappeler Paul lundi", "les notes après « Annuler »")
        # A search waits its turn behind all the journal was asked before:
        # told that the journal is held, it has come after any other save.
        recherche = p.controle(j, "Rechercher")
        p.clique(recherche)
        attends(lambda: p.a_le_focus(recherche), "le focus dans la recherche")
        p.tape_dans(recherche, "argent")
        p.controle(j, OCCUPE, R.LABEL)
        vrai(question_des_notes(p) is None, "la question revenue sans qu'on la pose")
        egal(p.fenetres(), sorted([MENU, JOURNAL]), "les fenêtres pendant l'attente")
    p.controle(j, "1 lecture", R.LABEL)
    l.finit()
    with contextlib.closing(sqlite3.connect(os.path.join(l.donnees, "velmira", "journal.sqlite"))) as journal:
        egal([n for (n,) in journal.execute("SELECT notes FROM lecture")], ["Rappeler Paul lundi"],
             "les notes enregistrées en finissant")


fin_puis_annuler_notes_non_enregistrables.termine = True
journey(fin_puis_annuler_notes_non_enregistrables)


def focalise(l, nom):
    """The keyboard brought to a control of the menu with Tab, as a person does."""
    p = l.p
    m = l.menu()
    cible = p.controle(m, nom)
    for _ in range(12):
        if p.a_le_focus(cible):
            return
        p.touche(m, "Tab")
    attends(lambda: p.a_le_focus(cible), "le focus sur « %s »" % nom)


def ne_couvre_aucun_choix(l, fenetre):
    """No choice of the menu lies under the window. The journal's and the
    folder's buttons under the logo may, on a small screen: both are also in
    the menu's context menu."""
    p = l.p
    x, y, largeur, hauteur = p.place(fenetre)
    for acc in descendants(l.menu()):
        if acc.get_name() in ("Journal des lectures…", "Dossier du jeu…"):
            continue
        if acc.get_role() in (OPTION, R.PUSH_BUTTON) and montre(acc):
            cx, cy, cl, ch = p.place(acc)
            vrai(cx + cl <= x or x + largeur <= cx or cy + ch <= y or y + hauteur <= cy,
                 "« %s » sous « %s »" % (acc.get_name(), fenetre.get_name()))


@journey
def entree_sur_un_choix(l):
    """Enter on the choice the keyboard is on chooses it, as a click does."""
    p = l.p
    position = p.place(l.menu())[:2]
    p.attends_active(l.menu())
    focalise(l, "Tirage en Croix")
    l.photo("focus-sur-un-choix")
    p.touche(l.menu(), "Return")
    d = p.fenetre(DIALOGUE)
    attends(lambda: MENU not in p.fenetres(), "le menu caché derrière le dialogue")
    p.touche(d, "Escape")
    l.retour_au_menu(position)
    focalise(l, "Introduction")
    p.touche(l.menu(), "Return")
    v = p.fenetre(VISIONNEUSE)
    attends(lambda: lignes_de(l.rapport(v, "Texte"))[:3] == ["", "Introduction à l'Oracle de la Velmira.", ""],
            "l'introduction")
    ne_couvre_aucun_choix(l, v)
    p.clique(p.controle(v, "Texte"))
    p.touche(v, "Escape")
    p.attends_fenetres([MENU])


@journey
def velmira_en_proportion(l):
    """A card of the Velmira board at the screen's size: a card's
    proportions, 201 by 349, centred in its place; enlarged, half as large
    again each way as far as the screen allows, the way to close it in
    sight."""
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage de la Velmira", [str(n) for n in range(1, 15)])
    p.touche(d, "Return")
    p.attends_fenetres([VELMIRA])
    v = p.fenetre(VELMIRA)
    attends(lambda: l.rapport(v, "Analyse de la Velmira"), "l'analyse")
    lame = p.controle(v, "Bande 1, lame 2 : " + nom_de(2))
    place = p.place(lame)
    x, y, largeur, hauteur = lame_dans(attends_peinte(place, "la lame peinte sur la planche"))
    print("        écran %dx%d : lame %dx%d dans sa place %dx%d" % (ecran.largeur, ecran.hauteur, largeur, hauteur,
                                                                    place[2], place[3]), flush=True)
    vrai(abs(largeur / hauteur - 201 / 349) < 0.01, "lame de %dx%d : pas en 201 x 349" % (largeur, hauteur))
    # Centred to the logical pixel, which is p.echelle pixels on screen.
    vrai(abs(x - (place[2] - x - largeur)) <= p.echelle and abs(y - (place[3] - y - hauteur)) <= p.echelle,
         "lame en %r dans sa place %r : pas au milieu" % ((x, y, largeur, hauteur), place))
    p.clique(lame)
    c = p.fenetre(CARTE)
    vrai(p.visible(c, "Cliquer sur la lame pour la fermer"), "la façon de fermer la lame, dans sa fenêtre")
    agrandie = p.controle(c, "Lame agrandie : " + nom_de(2))
    _, _, grande, haute = lame_dans(attends_peinte(p.place(agrandie), "la lame agrandie peinte"))
    print("        lame agrandie %dx%d" % (grande, haute), flush=True)
    vrai(grande >= 1.5 * largeur and haute >= 1.5 * hauteur or haute >= 0.85 * ecran.hauteur,
         "lame agrandie de %dx%d pour %dx%d sur la planche" % (grande, haute, largeur, hauteur))
    vrai(abs(grande / haute - 201 / 349) < 0.01, "lame agrandie de %dx%d : pas en 201 x 349" % (grande, haute))
    l.photo("lame-agrandie-velmira")
    p.clique(agrandie)
    p.attends_fenetres([VELMIRA])
    p.clique(p.controle(v, "OK", R.PUSH_BUTTON))
    l.retour_au_menu(position)


@journey
def commandes_en_vue(l):
    """Keep, save and print a reading through the buttons beside its report,
    and open the journal through its own; the save and print dialogs in
    French, the printed file named after the reading."""
    p = l.p
    position = p.place(l.menu())[:2]
    d = l.saisit("Tirage en Triangle", ["7", "12", "33", "57"])
    p.touche(d, "Return")
    p.attends_fenetres([TRIANGLE])
    t = p.fenetre(TRIANGLE)
    texte = l.attends_rapport(t, "VOICI LA REPONSE")
    l.photo("commandes-en-vue")

    p.clique(p.controle(t, "Garder…", R.PUSH_BUTTON))
    g = p.fenetre(GARDER)
    p.attends_active(g)
    p.tape_dans(p.controle(g, "Question"), "Par les boutons")
    p.touche(g, "Return")
    p.controle(t, "Lecture gardée dans le journal ✓")

    ailleurs = tempfile.mkdtemp(prefix="velmira-lectures-")
    try:
        p.clique(p.controle(t, "Enregistrer…", R.PUSH_BUTTON))
        e = p.fenetre("Enregistrer la lecture")
        p.attends_active(e)
        vrai(p.visible(e, "Annuler"), "le dialogue d'enregistrement en français")
        chemin = os.path.join(ailleurs, "ma lecture.txt")
        p.touche(e, "ctrl+a")
        p.tape(e, chemin)
        p.touche(e, "Return")
        p.attends_fenetres([TRIANGLE])
        with open(attends(lambda: os.path.exists(chemin) and chemin, "la lecture enregistrée"), encoding="utf-8") as f:
            enregistree = f.read()
        vrai(enregistree.startswith("L'Oracle de la Velmira, lecture du "), "l'en-tête de la lecture enregistrée")
        vrai(lignes_de(texte)[0] in enregistree, "le rapport dans la lecture enregistrée")

        # Saved again, the dialog starts where the last one went, its list
        # dated and sized in French.
        p.clique(p.controle(t, "Enregistrer…", R.PUSH_BUTTON))
        e = p.fenetre("Enregistrer la lecture")
        p.attends_active(e)
        francais = (r"\d\d/\d\d/\d{4} \d\d:\d\d", r"[\d,]+ (octets|ko)")
        attends(lambda: all(any(re.fullmatch(f, acc.get_name() or "") for acc in descendants(e) if montre(acc))
                            for f in francais), "la date et la taille de « ma lecture.txt » en français")
        l.photo("dialogue-enregistrer")
        p.touche(e, "Escape")
        p.attends_fenetres([TRIANGLE])

        p.clique(p.controle(t, "Imprimer…", R.PUSH_BUTTON))
        i = p.fenetre("Imprimer")
        p.attends_active(i)
        pdf = os.path.join(ailleurs, "Tirage en Triangle %s.pdf" % time.strftime("%Y-%m-%d"))
        vrai(any(acc.get_role() == R.TEXT and montre(acc) and p.texte(acc) == pdf for acc in descendants(i)),
             "« %s » proposé pour le fichier" % pdf)
        l.photo("dialogue-imprimer")
        p.clique(p.controle(i, "Imprimer", R.PUSH_BUTTON))
        p.attends_fenetres([TRIANGLE])
        attends(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, "le PDF imprimé")
        with open(pdf, "rb") as f:
            egal(f.read(4), b"%PDF", "début du fichier imprimé")
    finally:
        shutil.rmtree(ailleurs, ignore_errors=True)

    # The journal is one window, however often asked for.
    p.clique(p.controle(t, "Journal", R.PUSH_BUTTON), effet=lambda: JOURNAL in p.fenetres(), quoi="le journal ouvert")
    j = p.fenetre(JOURNAL)
    p.touche(j, "Escape")
    p.attends_fenetres([TRIANGLE])
    p.clique(p.controle(t, "OK", R.PUSH_BUTTON))
    attends(lambda: not p.visible(t, "Garder…"), "les commandes parties avec le rapport")
    p.clique(p.controle(t, "Fin", R.PUSH_BUTTON))
    l.retour_au_menu(position)


def imprime_en_pdf(l, fenetre, chemin):
    """Qt's print dialog, answered with a PDF file: its file box (the one that
    names a .pdf) emptied and typed into, then Enter for its default button."""
    p = l.p
    d = p.fenetre("Imprimer")
    boite = attends(lambda: next((acc for acc in descendants(d) if acc.get_role() == R.TEXT and montre(acc)
                                  and p.texte(acc).endswith(".pdf")), None), "le nom du fichier PDF")
    p.clique(boite)
    p.touche(d, "ctrl+a")
    p.tape(d, chemin)
    l.photo("imprimer-depuis-le-journal")
    p.touche(d, "Return")
    attends(lambda: "Imprimer" not in p.fenetres(), "le dialogue d'impression fermé")
    p.attends_active(fenetre)

    def imprime():
        if not os.path.exists(chemin):
            return None
        with open(chemin, "rb") as f:
            contenu = f.read()
        return contenu if contenu.startswith(b"%PDF") and contenu.rstrip().endswith(b"%%EOF") else None
    return attends(imprime, "le fichier « %s » imprimé" % chemin)


@journey
def journal_rouvrir_et_imprimer(l):
    """A Velmira kept in the journal, read there whole (its question, its
    fourteen cards, none cut), shown again on its board with the same cards
    and analysis, then printed from the journal with its cards."""
    p = l.p
    cartes = ["7", "12", "33", "57", "2", "19", "41", "24", "50", "9", "30", "45", "16", "38"]
    d = l.saisit("Tirage de la Velmira", cartes)
    p.touche(d, "Return")
    p.attends_fenetres([VELMIRA])
    v = p.fenetre(VELMIRA)
    texte = attends(lambda: l.rapport(v, "Analyse de la Velmira"), "l'analyse")
    sur_la_planche = lames_montrees(p.noms_visibles(v, IMAGE))
    menu_contextuel(l, p.controle(v, "Analyse de la Velmira"), "Down", "Down", "Return")
    g = p.fenetre(GARDER)
    attends(lambda: p.a_le_focus(p.controle(g, "Question")), "le focus sur la question")
    p.tape_dans(p.controle(g, "Question"), "Faut-il partir en mai ?")
    p.touche(g, "Return")
    p.controle(v, "Lecture gardée dans le journal ✓")
    p.clique(p.controle(v, "OK", R.PUSH_BUTTON))  # a manual Velmira ends with "OK"
    p.attends_fenetres([MENU])

    p.clique(p.controle(l.menu(), "Logo de l'Oracle de la Velmira"))  # the menu takes the keyboard
    p.touche(l.menu(), "ctrl+j")
    j = p.fenetre(JOURNAL)
    attends(lambda: p.texte(p.controle(j, "Lecture")) == texte, "la lecture gardée dans le journal")
    question = p.controle(j, "Question\u00a0: Faut-il partir en mai ?", R.LABEL)
    jx, jy, jl, jh = p.place(j)
    vrai(p.place(question)[1] < jy + jh // 6, "la question en haut de la lecture (%s)" % (p.place(question),))
    vignettes = [acc for acc in descendants(j) if acc.get_role() == IMAGE and montre(acc)
                 and " : " in (acc.get_name() or "")]
    egal(lames_montrees([acc.get_name() for acc in vignettes]),
         {nom: int(cartes[n]) for n, nom in enumerate(
             ["Bande %d, lame %d" % (b, r) for b in (1, 2, 3) for r in (1, 2, 3)]
             + ["Résultat 1", "Résultat 2", "Résultat 3", "Ultime précision", "La Coupe"])},
         "les lames de la lecture dans le journal")
    for acc in vignettes:
        x, y, largeur, hauteur = p.place(acc)
        vrai(hauteur >= 48 * p.echelle and jx <= x and x + largeur <= jx + jl and jy <= y and y + hauteur <= jy + jh,
             "« %s » entière et lisible (%d, %d, %d x %d)" % (acc.get_name(), x, y, largeur, hauteur))
    l.photo("journal-velmira")

    # Shown again on its board: the same cards, the analysis as it was kept.
    p.clique(p.controle(j, "Rouvrir", R.PUSH_BUTTON))
    p.attends_fenetres([MENU, JOURNAL, VELMIRA])
    v = p.fenetre(VELMIRA)
    egal(attends(lambda: l.rapport(v, "Analyse de la Velmira"), "l'analyse rouverte"), texte, "l'analyse rouverte")
    egal(lames_montrees(p.noms_visibles(v, IMAGE)), sur_la_planche, "les lames rouvertes")
    l.photo("lecture-rouverte")
    p.clique(p.controle(v, "OK", R.PUSH_BUTTON))
    p.attends_fenetres([MENU, JOURNAL])
    p.attends_active(j)
    p.controle(j, "1 lecture")

    pdf = os.path.join(tempfile.mkdtemp(prefix="velmira-pdf-"), "lecture.pdf")
    p.clique(p.controle(j, "Imprimer…", R.PUSH_BUTTON))
    contenu = imprime_en_pdf(l, j, pdf)
    vrai(b"/Subtype /Image" in contenu, "les lames sur la page imprimée")
    shutil.rmtree(os.path.dirname(pdf))
    p.touche(j, "Escape")
    p.attends_fenetres([MENU])


# Ways to end the program. Each ends its own run, so the runner does not.
def fin(l, comment):
    p = l.p
    l.introduction()
    d = l.choisit("Tirage en Triangle")  # the menu hides...
    p.touche(d, "Escape")
    p.attends_fenetres([MENU, VISIONNEUSE])  # ...and comes back beside the viewer
    m = l.menu()
    if comment == "Fin":
        l.finit()
    else:
        d = l.choisit("Tirage en Croix")
        p.touche(d, "Escape")
        p.attends_fenetres([MENU, VISIONNEUSE])
        p.clique(p.controle(m, "Logo de l'Oracle de la Velmira"))  # the menu takes the keyboard
        if comment == "Entrée":
            focalise(l, "Fin")
            p.touche(m, "Return")
        elif comment == "Échap":
            p.touche(m, "Escape")
        elif comment == "case":
            p.case_de_fermeture(m)
        else:
            p.touche(m, "alt+F4")
    if comment in ("case", "alt+F4"):
        # Closing the menu leaves the viewer, which keeps the program alive
        # until it closes in turn.
        p.attends_fenetres([VISIONNEUSE])
        v = p.fenetre(VISIONNEUSE)
        p.clique(p.controle(v, "Texte"))
        p.touche(v, "Escape")
    egal(p.attends_fin(), 0, "code de sortie")


for _comment in ("Fin", "Entrée", "Échap", "case", "alt+F4"):
    def _fin(l, comment=_comment):
        fin(l, comment)
    _fin.__name__ = "fin_par_" + {"Fin": "fin", "Entrée": "entree", "Échap": "echap", "case": "case",
                                  "alt+F4": "alt_f4"}[_comment]
    _fin.termine = True
    journey(_fin)



@journey
def lame_du_jour(l):
    """One card a day: asked again the same day, even after the program was
    closed, the board shows the same card and says it was drawn already."""
    vues = []
    for fois in range(3):
        if fois == 2:
            l.finit()
            l.redemarre()
        p = l.p
        position = p.place(l.menu())[:2]
        f = l.automatique("La lame du jour", LAME_DU_JOUR)
        egal(sorted(p.noms_visibles(f, R.PUSH_BUTTON)), sorted(["Fin", "Tirage"] + JOURNAL_DU_PLATEAU),
             "boutons de la lame couverte")
        p.clique(p.controle(f, "Tirage", R.PUSH_BUTTON))
        texte = l.attends_rapport(f, "Votre lame du jour")
        cartes = lames_montrees(p.noms_visibles(f, IMAGE))
        vrai("La lame du jour" in cartes, "la lame du jour montrée (%s)" % cartes)
        carte = cartes["La lame du jour"]
        for prefixe, suffixe in ((1, 0), (1, 6)):
            contient(texte, carte, prefixe, suffixe)
        vrai(nom_de(carte) in p.noms_visibles(f, R.LABEL), "le nom de la figure sous la lame")
        deja = DEJA_TIREE in p.noms_visibles(f, R.LABEL)
        egal(deja, fois > 0, "« déjà tirée » la %de fois" % (fois + 1))
        vues.append(carte)
        if fois == 0:
            l.photo("lame-du-jour")
        p.clique(p.controle(f, "OK", R.PUSH_BUTTON))
        attends(lambda: l.rapport(f) == "", "le rapport effacé par OK")
        p.clique(p.controle(f, "Fin", R.PUSH_BUTTON))
        l.retour_au_menu(position)
    egal(vues, [vues[0]] * 3, "la même lame toute la journée")


# --- the runner -----------------------------------------------------------------

def un_parcours(j, a):
    """One journey, in this process, on the display the runner made; True if it passed."""
    debut = time.monotonic()
    dossier = tempfile.mkdtemp(prefix="velmira-jeu-")
    for f in glob.glob(os.path.join(a.jeu, "velmira*.gif")) + glob.glob(os.path.join(a.jeu, "velmira*.svg")) + [
            os.path.join(a.jeu, n)
                                                                for n in ("velmira1.dir", "figures.txt")]:
        shutil.copy(f, dossier)
    if hasattr(j, "prepare"):
        j.prepare(dossier)
    l = None
    # Settings and a journal of its own: a folder a journey chooses, a
    # reading it keeps, are not the next one's.
    reglages = tempfile.mkdtemp(prefix="velmira-reglages-")
    if hasattr(j, "prepare_reglages"):
        j.prepare_reglages(reglages)
    try:
        arguments = j.arguments(dossier) if hasattr(j, "arguments") else []
        env = dict(XDG_CONFIG_HOME=reglages, XDG_DATA_HOME=os.path.join(reglages, "donnees"),
                   XDG_CACHE_HOME=os.path.join(reglages, "cache"))
        # A journey may ask for its own scale, whatever the run's.
        echelle = getattr(j, "echelle", a.echelle)
        if echelle != "1":
            env["QT_SCALE_FACTOR"] = echelle
        l = Lecture(lambda: Programme(a.velmira, dossier, arguments, env=env), a.captures, "x" + echelle,
                    env["XDG_DATA_HOME"])
        j(l)
        if not getattr(j, "termine", False):
            l.finit()
        # A report is a text file the program writes in the deck's folder, whatever the spread.
        restes = sorted(r for r in os.listdir(dossier) if r.endswith(".txt") and r != "figures.txt")
        egal(restes, [], "fichiers de rapport restés dans le dossier")
        print("ok      %-48s %5.1f s" % (j.__name__, time.monotonic() - debut), flush=True)
        return True
    except Exception as e:
        print("ÉCHEC   %-48s %5.1f s\n        %s" % (j.__name__, time.monotonic() - debut, e), flush=True)
        if not isinstance(e, Echec):
            traceback.print_exc()
        if a.echecs:
            os.makedirs(a.echecs, exist_ok=True)
            ecran.capture(os.path.join(a.echecs, j.__name__ + ".png"))
        if l is not None:
            print(l.p.journal(), flush=True)
        return False
    finally:
        if l is not None:
            l.p.tue()
        shutil.rmtree(dossier, ignore_errors=True)
        shutil.rmtree(reglages, ignore_errors=True)


def charge():
    """Work beside the journeys, as on a machine that is not idle: a busy
    loop on every core, and another desktop with an accessibility bus of its
    own in the user's usual runtime folder."""
    boucles = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count() or 2)]
    autre = Ecran(640, 480)
    bus = subprocess.Popen(
        ["dbus-run-session", "--", "sh", "-c", "dbus-send --session --print-reply --dest=org.a11y.Bus "
         "/org/a11y/bus org.a11y.Bus.GetAddress >/dev/null; exec sleep infinity"],
        env=dict(os.environ, DISPLAY=autre.display), start_new_session=True, stderr=subprocess.DEVNULL)

    def arrete():
        for b in boucles:
            b.kill()
        os.killpg(bus.pid, signal.SIGKILL)
        autre.ferme()
    return arrete


def main():
    global ecran
    # Stopped from outside (a time limit), the display still goes away.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    arguments = argparse.ArgumentParser()
    arguments.add_argument("velmira")
    arguments.add_argument("jeu")
    arguments.add_argument("--captures")
    arguments.add_argument("--echelle", default="1", help="QT_SCALE_FACTOR for the program")
    arguments.add_argument("--ecran", default="1920x1080", help="size of the virtual screen")
    arguments.add_argument("--echecs", help="folder for screenshots of failed journeys")
    arguments.add_argument("--charge", action="store_true", help="with every core kept busy and another X server")
    arguments.add_argument("--seul", help=argparse.SUPPRESS)     # one journey, in a session of its own
    arguments.add_argument("--display", help=argparse.SUPPRESS)  # ...on the runner's display
    arguments.add_argument("noms", nargs="*")
    a = arguments.parse_intermixed_args()
    a.velmira = os.path.abspath(a.velmira)
    taille = [int(n) for n in a.ecran.split("x")]

    if a.seul:
        ecran = Ecran(*taille, display=a.display)
        return 0 if un_parcours(next(j for j in parcours if j.__name__ == a.seul), a) else 1

    inconnus = [n for n in a.noms if n not in [j.__name__ for j in parcours]]
    if inconnus:
        print("parcours inconnus : " + " ".join(inconnus))
        return 2
    choisis = [j for j in parcours if not a.noms or j.__name__ in a.noms]
    if a.captures:
        os.makedirs(a.captures, exist_ok=True)
        choisis = [j for j in choisis if j.__name__ in ("triangle_automatique", "saisie_refusee_puis_corrigee",
                                                           "meme_lame_deux_fois", "triangle_manuel_au_clavier",
                                                           "croix_automatique", "velmira_automatique", "lames",
                                                           "introduction_et_aide", "planche_sur_tout_l_ecran",
                                                           "jeu_vide_puis_jeu_de_l_oracle",
                                                           "lecture_gardee_puis_retrouvee",
                                                           "croix_saisie_sur_le_plan", "plans_des_tirages",
                                                           "entree_sur_un_choix", "commandes_en_vue",
                                                           "velmira_en_proportion", "lame_du_jour",
                                                           "journal_rouvrir_et_imprimer", "journal_reste_utilisable")]
    arrete_la_charge = charge() if a.charge else None
    ecran = Ecran(*taille)
    rates = []
    debut_total = time.monotonic()
    try:
        # Each journey on a session bus, and so an accessibility bus and
        # registry, of its own: a journey never depends on what the last one
        # left. The accessibility bus is a socket in the user's runtime
        # folder, by default one path for every session of the user: a
        # private folder keeps another desktop's bus from taking its place.
        options = ["--echelle", a.echelle, "--ecran", a.ecran, "--display", ecran.display]
        options += ["--captures", a.captures] if a.captures else []
        options += ["--echecs", a.echecs] if a.echecs else []
        for j in choisis:
            commande = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), a.velmira, a.jeu,
                        "--seul", j.__name__, *options]
            with tempfile.TemporaryDirectory(prefix="velmira-session-") as session:
                if subprocess.run(commande, env=dict(os.environ, XDG_RUNTIME_DIR=session)).returncode != 0:
                    rates.append(j.__name__)
    finally:
        if arrete_la_charge:
            arrete_la_charge()
        ecran.ferme()
    print("durée totale %.0f s%s" % (time.monotonic() - debut_total, ", sous charge" if a.charge else ""))
    if rates:
        print("échoués : " + " ".join(rates))
    print("e2e: %d passed, %d failed" % (len(choisis) - len(rates), len(rates)))
    return 1 if rates else 0


if __name__ == "__main__":
    sys.exit(main())
