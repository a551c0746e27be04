#include "lectures/frmJournal.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "journal/journal.h"
#include "lectures/ModeleDuJournal.h"
#include "lectures/exportJournal.h"
#include "lectures/garderLecture.h"
#include "spreads/tirages.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/enregistrement.h"
#include "ui/fenetres.h"
#include "ui/question.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// A card in the reading's view: small, but its number still readable on the
// placeholder.
constexpr QSize tailleDeLame(58, 101);
constexpr int lamesParRangee = 7;

QPushButton* boutonDuJournal(QWidget* parent, const char* nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    return b;
}
}  // namespace

frmJournal::frmJournal() : modele(new ModeleDuJournal(this))
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Journal des lectures"));
    setAttribute(Qt::WA_DeleteOnClose);
    fermeParEchap(this);
    // Not a board of the design: a window for reading at length.
    QFont police = font();
    police.setPointSizeF(9);
    setFont(police);

    creeLesControles();
    disposeLesControles();
    relie();
    cherche();
    recherche->setFocus();
}

void frmJournal::creeLesControles()
{
    recherche = new QLineEdit(this);
    recherche->setObjectName(QStringLiteral("recherche"));
    recherche->setPlaceholderText(QStringLiteral("Rechercher : un mot de la question, des notes ou de la lecture, "
                                                 "ou un numéro de lame"));
    recherche->setClearButtonEnabled(true);
    recherche->setAccessibleName(QStringLiteral("Rechercher"));

    entrees = new QTreeView(this);
    entrees->setObjectName(QStringLiteral("entrees"));
    entrees->setModel(modele);
    entrees->setRootIsDecorated(false);
    entrees->setUniformRowHeights(true);
    entrees->setAllColumnsShowFocus(true);
    entrees->setAccessibleName(QStringLiteral("Lectures gardées"));
    entrees->header()->setStretchLastSection(true);
    nombre = new QLabel(this);
    nombre->setObjectName(QStringLiteral("nombre"));

    enTete = new QLabel(this);
    enTete->setObjectName(QStringLiteral("enTete"));
    enTete->setWordWrap(true);
    enTete->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lames = new QWidget(this);
    lames->setObjectName(QStringLiteral("lames"));
    auto* grille = new QGridLayout(lames);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rapport = new TextBox(this);
    rapport->setObjectName(QStringLiteral("rapport"));
    rapport->setReadOnly(true);
    rapport->setAccessibleName(QStringLiteral("Lecture"));
    notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setTabChangesFocus(true);
    notes->setAccessibleName(QStringLiteral("Notes"));
    notes->setMaximumHeight(90);
    notes->setMinimumHeight(40);
    enregistrerNotes = boutonDuJournal(this, "enregistrerNotes", QStringLiteral("Enregistrer les notes"));
    supprimer = boutonDuJournal(this, "supprimer", QStringLiteral("Supprimer…"));
    exporter = boutonDuJournal(this, "exporter", QStringLiteral("Exporter…"));
    toutExporter = boutonDuJournal(this, "toutExporter", QStringLiteral("Tout exporter…"));
    fermer = boutonDuJournal(this, "fermer", QStringLiteral("Fermer"));
}

// The list and its search on the left, the reading on the right, the
// buttons for the whole journal below.
void frmJournal::disposeLesControles()
{
    auto* gauche = new QWidget(this);
    auto* colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->addWidget(recherche);
    colonneGauche->addWidget(entrees);
    colonneGauche->addWidget(nombre);
    auto* droite = new QWidget(this);
    auto* colonneDroite = new QVBoxLayout(droite);
    colonneDroite->setContentsMargins(0, 0, 0, 0);
    // The reading's heading and cards scroll rather than push the buttons
    // off a small screen: a Velmira reading's fourteen cards at a large scale
    // are taller than a laptop's screen.
    auto* apercu = new QWidget(this);
    auto* colonneApercu = new QVBoxLayout(apercu);
    colonneApercu->setContentsMargins(0, 0, 0, 0);
    colonneApercu->addWidget(enTete);
    colonneApercu->addWidget(lames);
    defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("apercu"));
    defilement->setWidget(apercu);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Where the screen is short, the reading and its cards share it.
    colonneDroite->addWidget(defilement, 1);
    colonneDroite->addWidget(rapport, 2);
    auto* titreNotes = new QLabel(QStringLiteral("&Notes :"), this);
    titreNotes->setBuddy(notes);
    colonneDroite->addWidget(titreNotes);
    colonneDroite->addWidget(notes);
    auto* actions = new QHBoxLayout;
    actions->addWidget(enregistrerNotes);
    actions->addStretch();
    actions->addWidget(exporter);
    actions->addWidget(supprimer);
    colonneDroite->addLayout(actions);
    auto* partage = new QSplitter(this);
    partage->addWidget(gauche);
    partage->addWidget(droite);
    partage->setStretchFactor(0, 1);
    partage->setStretchFactor(1, 1);
    partage->setChildrenCollapsible(false);
    auto* bas = new QHBoxLayout;
    bas->addWidget(toutExporter);
    bas->addStretch();
    bas->addWidget(fermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(partage, 1);
    colonne->addLayout(bas);
    // Its size where there is room, within the screen where there is not
    // (a large scale on a small screen), and in the middle of the screen: a
    // window manager's own placement may put its foot below the screen's.
    const QRect disponible = screen()->availableGeometry();
    resize(QSize(1000, 640).boundedTo(disponible.size() * 9 / 10).boundedTo(disponible.size() - cadreDe(this)));
    placeAutourDe(this, disponible.center());
    elargitLesColonnes();
}

// Each column as wide as its longest usual text; the question takes the rest.
void frmJournal::elargitLesColonnes()
{
    const QFontMetrics mesure(entrees->font());
    const QString largeurs[] = {QStringLiteral("00/00/0000 00:00"), QStringLiteral("Tirage de la Velmira"),
                                QStringLiteral("00, 00, 00, 00")};
    for (int c = 0; c < 3; ++c)
        entrees->setColumnWidth(c, mesure.horizontalAdvance(largeurs[c]) + 16);
}

void frmJournal::relie()
{
    // Searching as the user types, once the typing pauses.
    attente.setSingleShot(true);
    attente.setInterval(200);
    connect(&attente, &QTimer::timeout, this, &frmJournal::cherche);
    connect(recherche, &QLineEdit::textChanged, this, [this] { attente.start(); });
    connect(recherche, &QLineEdit::returnPressed, this, &frmJournal::cherche);
    connect(entrees->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) { montre(courant.isValid() ? modele->entree(courant.row()).id : 0); });
    connect(notes, &QPlainTextEdit::modificationChanged, enregistrerNotes, &QWidget::setEnabled);
    connect(enregistrerNotes, &QPushButton::clicked, this, &frmJournal::gardeLesNotes);
    connect(supprimer, &QPushButton::clicked, this, &frmJournal::supprimeLaLecture);
    connect(exporter, &QPushButton::clicked, this, [this] {
        enregistreSous(
            this, QStringLiteral("Exporter la lecture"),
            QStringLiteral("lecture-%1.txt").arg(lecture.quand.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"))),
            lectureEnTexte(lecture, tirageNumero(lecture.typeTirage)));
    });
    connect(toutExporter, &QPushButton::clicked, this, [this] { exporteLeJournal(this); });
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
}

void frmJournal::cherche()
{
    attente.stop();
    changementsVus = changementsDuJournal();
    const qint64 avant = lecture.id;
    const QString texte = recherche->text();
    const std::optional<int> total = journalDesLectures().nombreDEntrees(texte);
    const bool lues = total && modele->remplace(*total, [texte](int debut, int combien) {
        return journalDesLectures().entrees(texte, debut, combien);
    });
    if (!lues)
        modele->remplace(0, {});
    const int n = lues ? *total : 0;
    nombre->setText(!lues    ? journalDesLectures().erreur()
                    : n == 0 ? QStringLiteral("Aucune lecture")
                    : n == 1 ? QStringLiteral("1 lecture")
                             : QStringLiteral("%1 lectures").arg(n));
    // The reading shown stays chosen if the search still finds it.
    const int ligne = std::max(modele->ligneDe(avant), n > 0 ? 0 : -1);
    entrees->setCurrentIndex(modele->index(ligne, 0));
    if (ligne < 0)
        montre(0);
}

void frmJournal::montre(qint64 id)
{
    if (id == lecture.id && id != 0)
        return;
    // Notes that could not be saved stay on screen, their reading chosen.
    if (!gardeLesNotes()) {
        const QSignalBlocker bloque(entrees->selectionModel());
        entrees->setCurrentIndex(modele->index(modele->ligneDe(lecture.id), 0));
        return;
    }
    const std::optional<Lecture> trouvee = id != 0 ? journalDesLectures().lecture(id) : std::nullopt;
    lecture = trouvee.value_or(Lecture{});
    const bool uneLecture = lecture.id != 0;
    // The heading says what was asked, too: the list's column cuts it short.
    QString entete = uneLecture ? enTeteDeLecture(lecture, tirageNumero(lecture.typeTirage)) : QString();
    if (uneLecture && !lecture.question.isEmpty())
        entete += QStringLiteral("Question : %1").arg(lecture.question);
    enTete->setText(entete.trimmed());
    rapport->setText(lecture.rapport);
    notes->setPlainText(lecture.notes);
    notes->document()->setModified(false);
    enregistrerNotes->setEnabled(false);
    notes->setEnabled(uneLecture);
    supprimer->setEnabled(uneLecture);
    exporter->setEnabled(uneLecture);
    montreLames();
}

// The cards of the reading, from the deck in use now: the placeholder shows
// a card whose picture this deck lacks.
void frmJournal::montreLames()
{
    qDeleteAll(lames->findChildren<Picture*>(Qt::FindDirectChildrenOnly));
    auto* grille = static_cast<QGridLayout*>(lames->layout());
    const Tirage& tirage = tirageNumero(lecture.typeTirage);
    for (qsizetype n = 0; n < lecture.lames.size(); ++n) {
        const LameDeLecture& lame = lecture.lames[n];
        auto* image = new Picture(lames);
        image->setObjectName(QStringLiteral("lame%1").arg(lame.place));
        image->setFixedSize(tailleDeLame);
        image->setEtiree(true);
        image->setBordure(true);
        image->setLieu(nomDeLaPlace(tirage, lame.place));
        image->setToolTip(QStringLiteral("%1 : %2").arg(nomDeLaPlace(tirage, lame.place), carteNommee(lame.carte)));
        const QString code = codeDeLame(lame.carte);
        image->chargeImage(imageDeLame(code), code);
        grille->addWidget(image, int(n / lamesParRangee), int(n % lamesParRangee));
    }
    // No taller than what it shows, where the screen has room for it all.
    defilement->setMaximumHeight(defilement->widget()->sizeHint().height());
}

bool frmJournal::enregistreLesNotes()
{
    if (lecture.id == 0 || !notes->document()->isModified())
        return true;
    if (!journalDesLectures().changeNotes(lecture.id, notes->toPlainText()))
        return false;
    lecture.notes = notes->toPlainText();
    notes->document()->setModified(false);
    return true;
}

bool frmJournal::gardeLesNotes()
{
    if (enregistreLesNotes())
        return true;
    signaleEchecDuJournal(this, QStringLiteral("Enregistrer les notes"));
    return false;
}

void frmJournal::supprimeLaLecture()
{
    if (lecture.id == 0)
        return;
    const QString titre = QStringLiteral("Supprimer la lecture");
    if (!confirme(this, "confirmerSuppression", titre,
                  QStringLiteral("Supprimer du journal la lecture du %1 (%2) ?\nElle ne pourra pas être retrouvée.")
                      .arg(dateDeLecture(lecture.quand), tirageNumero(lecture.typeTirage).nom),
                  QStringLiteral("Supprimer")))
        return;
    if (!journalDesLectures().supprime(lecture.id)) {
        signaleEchecDuJournal(this, titre);
        return;
    }
    lecture = Lecture{};
    cherche();
}

void frmJournal::closeEvent(QCloseEvent* evenement)
{
    // Notes typed and not yet saved are saved on the way out; notes that
    // cannot be are not lost with the window unless the user says so.
    if (!enregistreLesNotes() &&
        !confirme(this, "notesNonEnregistrees", windowTitle(),
                  QStringLiteral("%1\n\nVos notes n'ont pas pu être enregistrées. Fermer le journal sans elles ?")
                      .arg(journalDesLectures().erreur()),
                  QStringLiteral("Fermer sans les notes"))) {
        evenement->ignore();
        return;
    }
    evenement->accept();
}

// A reading kept from a spread while the journal is open is listed when the
// user comes back to the journal.
void frmJournal::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow() && changementsVus != changementsDuJournal())
        cherche();
    QWidget::changeEvent(evenement);
}

void montreLeJournal()
{
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* journal = qobject_cast<frmJournal*>(fenetre); journal && journal->isVisible()) {
            journal->raise();
            journal->activateWindow();
            return;
        }
    if (!ouvreLeJournal(nullptr))
        return;
    auto* journal = new frmJournal;
    journal->show();
}
