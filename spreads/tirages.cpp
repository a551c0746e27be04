#include "spreads/tirages.h"

#include "spreads/FenetreTirage.h"
#include "spreads/frmCroix.h"
#include "spreads/frmLameDuJour.h"
#include "spreads/frmTriangle.h"
#include "spreads/frmVelmira.h"

#include "journal/lecture.h"
#include "tirages/seance.h"

#include <algorithm>
#include <array>

TableDesTirages tirages()
{
    static const std::array table = {
        &presentationDuTriangle,
        &presentationDeLaCroix,
        &presentationDeLaVelmira,
        &presentationDeLaLameDuJour,
    };
    return table;
}

FenetreTirage* rouvreLaLecture(const Lecture& lecture)
{
    const TableDesTirages table = tirages();
    const auto ligne =
        std::ranges::find_if(table, [&](const Presentation* p) { return p->tirage.numero == lecture.typeTirage; });
    if (ligne == table.end())
        return nullptr;
    auto seance = std::make_shared<Seance>();
    seance->typeTirage = &(*ligne)->tirage;
    // The deck in card order and each card typed at its place: the window
    // lays them as a manual reading, with no draw.
    seance->modeTirage = ModeTirage::Manuel;
    for (const LameDeLecture& lame : lecture.lames)
        if (lame.place >= 1 && lame.place <= nombreDeCases)
            seance->saisie[lame.place] = QString::number(lame.carte);
    // Kept, saved or printed from its board, it keeps its own date.
    seance->horloge = [quand = lecture.quand] { return quand; };
    seance->propre<RapportGarde>().texte = lecture.rapport;
    FenetreTirage* fenetre = (*ligne)->ouvre(std::move(seance));
    if (fenetre)
        fenetre->montreLaLectureRouverte(lecture);
    return fenetre;
}
