#pragma once
// Start-up: the main menu, the hub that lives for the whole run.

class frmTirage;
struct LigneDeCommande;

// Loads the main menu, which shows itself. Does not run the event loop.
void Main();

// What the program does as it starts, before its event loop: enters the
// deck folder that the command line, the remembered choice or the defaults
// name, loads the menu, and checks the deck (or asks for a folder).
void demarreSur(const LigneDeCommande& ligne);

// The main menu, which lives from start-up to the end of the program.
frmTirage* menuPrincipal();

// "Fin": every window closes and the program ends; first the journal's
// notes are saved, and the user who keeps notes that cannot be keeps every
// window too.
void finProgramme();
// Whether the program is ending: its windows are closing for good.
bool programmeEnFin();
