#pragma once
// A picture control: a card picture read from a file, or a piece of the
// program's own vector art, drawn at its natural size or stretched to the
// control, with an optional thin border; a click emits clicked(). A card
// picture that cannot be read shows a drawn placeholder with the card's code.
//
// A card keeps its proportions (201 by 349) whatever its box: stretched, it
// is drawn as large as the box allows, otherwise at its own size, centred in
// the box either way, and its border runs around the card, not the box.
//
// Where the deck holds a card's vector drawing beside its GIF, the card is
// drawn from it at the size it is shown, device pixels included.
//
// A card picture is decoded on a worker thread: a spread that lays out many
// cards decodes them side by side while it builds the rest of its window.
// The picture is taken as soon as anything needs it (painting, the
// accessors) or when the decoding ends, whichever comes first. Painting
// waits for it a moment at most (plusLongueAttente, for all the cards of one
// repaint together), then shows the card's GIF until its drawing is done.
// A picture gone, or given another card, stops the work on its last one.

#include <QDateTime>
#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct Jeu;
struct SuiviDuDecodage;

// The longest the window's thread waits for the cards of one repaint.
constexpr std::chrono::milliseconds plusLongueAttente(250);

class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);
    ~Picture() override;

    void setEtiree(bool etire);
    void setBordure(bool bordure);

    // Program artwork from the resources, drawn as vectors at any scale.
    void setDessin(const QString& ressource);
    // A card picture file; the code is shown by the placeholder if it fails.
    void chargeImage(const QString& fichier, const QString& code);
    void efface();
    // The card at a deck position of `jeu`; a position outside 1..57
    // clears the picture.
    void montreLame(const Jeu& jeu, int position);

    // The place the picture stands for ("1ère Lame"): its accessible name
    // then tells the place and the card, or that the card is covered.
    void setLieu(const QString& lieu);
    void setCouverte(bool couverte);

    // Starts decoding a card file this picture is likely to show next: when
    // it does, the card is ready (unless the file changed in between).
    void anticipeDecodage(const QString& fichier);

    // Waits until every card being decoded is decoded (tests, benchmarks).
    static void attendsLesDecodages();
    // Tests: how many workers decode (0: as many as the machine's cores but
    // one), and what to tell, on the worker, of each file as its decoding
    // begins.
    static void fixeLesDecodeurs(int nombre, std::function<void(const QString&)> temoin = {});

    // Where the picture is drawn in the control: for a card, the card
    // itself, its border aside.
    QRect placeDuDessin() const;

    QString fileName() const { return fichier; }
    bool estRemplacee();
    // Drawn from the card's vector drawing, not its GIF.
    bool estVectorielle();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    int largeurBordure() const;     // in pixels, growing with the board
    QRect interieur() const;        // within the border
    QSize tailleNaturelle() const;  // its own size, at the board's scale
    QSize pixelsVoulus() const;     // a stretched card's size in device pixels
    QSize pixelsDuDessin() const;   // the card's size in device pixels, stretched or not
    // A picture taken at another size than it is now shown at, which is read
    // again: a stretched one, or a card drawn from its vector drawing.
    bool aRelire() const;
    void lanceDecodage();
    void lanceAnticipation();
    // Takes the decoded picture, once; true if it did. While the picture is
    // being painted, the painting shows it, so no repaint is asked for, and a
    // picture that could not be read is told to the user from the event loop:
    // no window opens from inside a paint event.
    enum class Moment { Ordinaire, PendantLaPeinture };
    bool termineDecodage(Moment moment = Moment::Ordinaire);
    // Waits for the decoding while the window paints, as long as the
    // repaint may; true if it is done.
    bool attendsPourPeindre();
    void avertitSiIllisible(const QImage& decodee, Moment moment);
    void abandonne();
    void nommePourAccessibilite();
    void dessineRemplacant(QPainter& peintre, const QRect& zone);

    bool etire = false;
    bool bordure = false;
    QPixmap image;
    QFutureWatcher<QImage> decodage;
    std::shared_ptr<SuiviDuDecodage> suivi;  // the decoding's end and its abandon
    bool decodageEnAttente = false;          // a decoding not yet taken into `image`
    bool provisoire = false;                 // `image` is the GIF shown while the drawing is drawn
    QSize pixelsEnCours;                     // the size it decodes to
    bool avecDessin = false;                 // the deck holds the card's vector drawing
    bool vectorielle = false;                // `image` was drawn from it
    QString chemin;                          // the card file's absolute path
    struct Anticipation {
        QString chemin;
        QSize pixels;
        QSize pixelsDessin;
        QPair<QDateTime, qint64> etat;  // the file when its decoding began
        QFuture<QImage> decodage;
        std::shared_ptr<SuiviDuDecodage> suivi;
    };
    std::optional<Anticipation> anticipation;
    QString prochaine;  // a file to decode ahead once the current picture is taken
    QString art;        // the artwork's resource, if any
    QString fichier;
    QString code;
    QString lieu;
    bool couverte = false;
};
