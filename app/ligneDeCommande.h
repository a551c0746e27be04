#pragma once
// The command line: velmira [--choisir-dossier] [DOSSIER], --help, --version.

#include <QByteArrayList>
#include <QString>

struct LigneDeCommande {
    enum Demande { Lancer, Aide, Version, Erreur };
    Demande demande = Lancer;
    QString dossier;              // the deck folder asked for, if any
    bool choisirDossier = false;  // open the folder dialog at start
    QString message;              // what to print for Aide, Version, Erreur
};

// `arguments` as the system gave them, without the program's name: a
// folder's name is bytes, and one that the system's encoding cannot spell
// is told as such rather than looked for under another name.
LigneDeCommande litLigneDeCommande(const QByteArrayList& arguments);
