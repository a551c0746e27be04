#pragma once
// What the texts must tell the user (a damaged database, a report that could
// not be written) goes up through here: the program installs the window
// that shows it, so that reading texts never opens a window itself. A
// subject is told at most once per run, as the installed window decides.

#include <QString>

using Avertisseur = void (*)(const QString& sujet, const QString& message);

// The program's window for these messages; without one, they go to the log.
void installeAvertisseur(Avertisseur avertisseur);
void avertis(const QString& sujet, const QString& message);
