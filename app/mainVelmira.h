#pragma once
// Start-up: the main menu, the hub that lives for the whole run.

class frmTirage;

// Loads the main menu, which shows itself. Does not run the event loop.
void Main();

// The main menu, which lives from start-up to the end of the program.
frmTirage* menuPrincipal();

// "Fin": every window closes and the program ends at once.
void finProgramme();
