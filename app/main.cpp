#include "app/ligneDeCommande.h"
#include "app/mainVelmira.h"
#include "ui/tailleDuTexte.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // --help and --version answer on a terminal without a display, before
    // any window system is asked for.
    const auto arguments = [&] {
        QByteArrayList octets;
        for (int i = 1; i < argc; ++i)
            octets << QByteArray(argv[i]);
        return octets;
    };
    LigneDeCommande ligne = litLigneDeCommande(arguments());
    if (ligne.demande == LigneDeCommande::Aide || ligne.demande == LigneDeCommande::Version) {
        std::fputs(ligne.message.toLocal8Bit().constData(), stdout);
        return 0;
    }
    // The text size the user chose scales the whole program, from the
    // start.
    appliqueTailleDuTexte();
    // The rest once Qt has taken its own options (-platform, -style...) out
    // of argv.
    QApplication application(argc, argv);
    ligne = litLigneDeCommande(arguments());
    if (ligne.demande == LigneDeCommande::Erreur) {
        std::fputs(ligne.message.toLocal8Bit().constData(), stderr);
        return 2;
    }
    demarreSur(ligne);
    return application.exec();
}
