#pragma once
// The cards of a reading in the journal: in rows that wrap to the band's
// width, each card at the deck's proportions, as large as the band's height
// allows and never under a readable size. No card is ever cut: the band is
// as tall as its rows.

#include <QWidget>

class Picture;

class BandeDeLames : public QWidget {
    Q_OBJECT
public:
    explicit BandeDeLames(QWidget* parent);

    // A card no shorter than this, whatever the room.
    static constexpr int hauteurMinimale = 48;

    // The cards shown, in their order; the band's own children.
    void remplace(const QList<Picture*>& lames);
    // The most the band's rows may take, its cards as small as need be
    // down to hauteurMinimale.
    void setHauteurMaximale(int hauteur);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    // The size of each card, and how many stand in a row, at this width.
    struct Rangees {
        QSize lame;
        int parRangee = 1;
        int hauteur = 0;
    };
    Rangees rangeesPour(int largeur) const;
    void place();

    QList<Picture*> lames;
    int hauteurMaximale = 160;
};
