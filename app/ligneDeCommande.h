#pragma once
// The command line: velmira [--choisir-dossier] [DOSSIER], --help, --version.

#include <QString>
#include <QStringList>

struct LigneDeCommande {
    enum Demande { Lancer, Aide, Version, Erreur };
    Demande demande = Lancer;
    QString dossier;              // the deck folder asked for, if any
    bool choisirDossier = false;  // open the folder dialog at start
    QString message;              // what to print for Aide, Version, Erreur
};

// `arguments` without the program's name.
LigneDeCommande litLigneDeCommande(const QStringList& arguments);
