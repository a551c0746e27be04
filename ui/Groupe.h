#pragma once
// A frame around a group of controls, its title on the frame's top line at
// the left, the line broken where the title stands.
//
// The border is drawn here rather than by the style: the style's border is a
// picture file, and reading the first one makes Qt load every image-format
// plugin, a tenth of the program's start-up for a thin rounded line.

#include <QGroupBox>

class Groupe : public QGroupBox {
    Q_OBJECT
public:
    Groupe(const QString& titre, QWidget* parent);

    // Where the title may stand: along the top, inside the corners.
    QRect placeDuTitre() const;

protected:
    void paintEvent(QPaintEvent*) override;
};
