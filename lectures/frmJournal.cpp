#include "lectures/frmJournal.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "lectures/BandeDeLames.h"
#include "lectures/ModeleDuJournal.h"
#include "lectures/commandesDeLecture.h"
#include "lectures/demandeAuJournal.h"
#include "lectures/exportJournal.h"
#include "lectures/garderLecture.h"
#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/ecoute.h"
#include "ui/enregistrement.h"
#include "ui/fenetres.h"
#include "ui/question.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {
// The question's column never narrower than this, the columns after it
// scrolled to instead.
constexpr int largeurDeQuestion = 170;

// What reading the journal left out of a reading (a file edited
// elsewhere), said beside its cards; nothing when it is whole.
QString ecartDe(const Lecture& lue)
{
    if (lue.lamesEcartees == 1)
        return QStringLiteral("Une lame de cette lecture est mal enregistrée dans le journal (son numéro ou sa place "
                              "est impossible)\u00a0: elle est laissée de côté.");
    if (lue.lamesEcartees > 1)
        return QStringLiteral("%1 lames de cette lecture sont mal enregistrées dans le journal (leur numéro ou leur "
                              "place est impossible)\u00a0: elles sont laissées de côté.")
            .arg(lue.lamesEcartees);
    if (lue.dessinEcarte)
        return QStringLiteral("La place des lames de cette lecture sur leur planche est mal enregistrée dans le "
                              "journal\u00a0: à l'impression, elles sont posées en rangées.");
    return {};
}

// The journal's long work is told in the count of every journal window
// while it lasts, until the journal answers.
void ecouteLeJournal()
{
    static const bool ecoute = [] {
        quandLeJournalTravaille([](const QString& texte) {
            QMetaObject::invokeMethod(
                qApp,
                [texte] {
                    for (QWidget* fenetre : QApplication::topLevelWidgets())
                        if (auto* journal = qobject_cast<frmJournal*>(fenetre))
                            journal->nombre->setText(texte);
                },
                Qt::QueuedConnection);
        });
        return true;
    }();
    Q_UNUSED(ecoute);
}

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

    ecouteLeJournal();
    creeLesControles();
    disposeLesControles();
    relie();
    // No reading chosen until the journal has answered.
    affiche(Lecture{});
    cherche();
    recherche->setFocus();
}

void frmJournal::creeLesControles()
{
    recherche = new QLineEdit(this);
    recherche->setObjectName(QStringLiteral("recherche"));
    recherche->setPlaceholderText(QStringLiteral("Rechercher : un mot de la question, des notes ou de la lecture, "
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
    entrees->header()->setStretchLastSection(false);
    nombre = new QLabel(this);
    nombre->setObjectName(QStringLiteral("nombre"));

    enTete = new QLabel(this);
    enTete->setObjectName(QStringLiteral("enTete"));
    enTete->setWordWrap(true);
    enTete->setTextInteractionFlags(Qt::TextSelectableByMouse);
    question = new QLabel(this);
    question->setObjectName(QStringLiteral("question"));
    question->setWordWrap(true);
    question->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont grande = question->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    grande.setBold(true);
    question->setFont(grande);
    ecart = new QLabel(this);
    ecart->setObjectName(QStringLiteral("ecart"));
    ecart->setWordWrap(true);
    lames = new BandeDeLames(this);
    lames->setObjectName(QStringLiteral("lames"));
    rapport = new TextBox(this);
    rapport->setObjectName(QStringLiteral("rapport"));
    rapport->setReadOnly(true);
    rapport->setAccessibleName(QStringLiteral("Lecture"));
    // A report reads at about 90 characters a line: its box grows no wider,
    // and stands in the middle of the room it is given.
    const int marges = 2 * (rapport->frameWidth() + qRound(rapport->document()->documentMargin())) +
                       rapport->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rapport);
    rapport->setMaximumWidth(90 * rapport->fontMetrics().averageCharWidth() + marges);
    notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setTabChangesFocus(true);
    notes->setAccessibleName(QStringLiteral("Notes"));
    notes->setMaximumHeight(90);
    notes->setMinimumHeight(40);
    enregistrerNotes = boutonDuJournal(this, "enregistrerNotes", QStringLiteral("Enregistrer les notes"));
    rouvrir = boutonDuJournal(this, "rouvrir", QStringLiteral("Rouvrir"));
    rouvrir->setToolTip(QStringLiteral("Revoir cette lecture sur sa planche, avec ses lames et son analyse"));
    imprimer = boutonDuJournal(this, "imprimer", QStringLiteral("Imprimer…"));
    ecouter = boutonDuJournal(this, "ecouter", QStringLiteral("Écouter"));
    offreLEcoute(ecouter, [this] { return rapport->toPlainText(); });
    supprimer = boutonDuJournal(this, "supprimer", QStringLiteral("Supprimer…"));
    exporter = boutonDuJournal(this, "exporter", QStringLiteral("Exporter…"));
    toutExporter = boutonDuJournal(this, "toutExporter", QStringLiteral("Tout exporter…"));
    fermer = boutonDuJournal(this, "fermer", QStringLiteral("Fermer"));
}

// The reading, top to bottom: what it is and what was asked, its cards,
// its report, which takes the room left, its notes, and what can be done
// with it.
QWidget* frmJournal::colonneDeLaLecture()
{
    auto* droite = new QWidget(this);
    auto* colonne = new QVBoxLayout(droite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(enTete);
    colonne->addWidget(question);
    colonne->addWidget(ecart);
    colonne->addWidget(lames);
    colonne->addWidget(rapport, 3);
    auto* titreNotes = new QLabel(QStringLiteral("&Notes\u00a0:"), this);
    titreNotes->setBuddy(notes);
    auto* ligneNotes = new QHBoxLayout;
    ligneNotes->addWidget(titreNotes);
    ligneNotes->addStretch();
    ligneNotes->addWidget(enregistrerNotes);
    colonne->addLayout(ligneNotes);
    colonne->addWidget(notes, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {rouvrir, imprimer, ecouter, exporter})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(supprimer);
    colonne->addLayout(actions);
    return droite;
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
    auto* partage = new QSplitter(this);
    partage->addWidget(gauche);
    partage->addWidget(colonneDeLaLecture());
    partage->setChildrenCollapsible(false);
    partage->setStretchFactor(0, 2);
    partage->setStretchFactor(1, 3);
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
    // Its columns first: the list's least width is part of the window's.
    elargitLesColonnes();
    const QRect disponible = screen()->availableGeometry();
    const QSize dedans = disponible.size() - cadreDe(this);
    resize(QSize(1100, 720).boundedTo(disponible.size() * 9 / 10).expandedTo(minimumSizeHint()).boundedTo(dedans));
    placeAutourDe(this, disponible.center());
    // The reading has the larger part: its cards and report are what is read.
    partage->setSizes({width() * 2 / 5, width() * 3 / 5});
    // The question second on screen, where a narrow list still shows it.
    entrees->header()->moveSection(ModeleDuJournal::Question, ModeleDuJournal::ColonneTirage);
    entrees->viewport()->installEventFilter(this);
}

// Each column as wide as its longest usual text; the question takes the
// rest of the list's width, and never less than it needs to be read.
void frmJournal::elargitLesColonnes()
{
    const QFontMetrics mesure(entrees->font());
    const struct {
        int colonne;
        QString texte;
    } largeurs[] = {{ModeleDuJournal::Date, QStringLiteral("00/00/0000 00:00")},
                    {ModeleDuJournal::ColonneTirage, QStringLiteral("Tirage de la Velmira")},
                    {ModeleDuJournal::Lames, QStringLiteral("00, 00, 00, 00")}};
    int autres = 0;
    for (const auto& [colonne, texte] : largeurs) {
        entrees->setColumnWidth(colonne, mesure.horizontalAdvance(texte) + 16);
        autres += entrees->columnWidth(colonne);
    }
    entrees->setColumnWidth(ModeleDuJournal::Question,
                            std::max(largeurDeQuestion, entrees->viewport()->width() - autres));
    // The list is never narrower than its columns: none is cut.
    entrees->setMinimumWidth(autres + largeurDeQuestion + 2 * entrees->frameWidth() +
                             entrees->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, entrees));
}

void frmJournal::relie()
{
    // Searching as the user types, once the typing pauses.
    attente.setSingleShot(true);
    attente.setInterval(200);
    connect(&attente, &QTimer::timeout, this, &frmJournal::cherche);
    connect(recherche, &QLineEdit::textChanged, this, [this] { attente.start(); });
    connect(recherche, &QLineEdit::returnPressed, this, &frmJournal::cherche);
    // The next page of the list as it scrolls within a screen of its end.
    QScrollBar* defilement = entrees->verticalScrollBar();
    connect(defilement, &QScrollBar::valueChanged, modele, [this, defilement](int valeur) {
        if (valeur >= defilement->maximum() - defilement->pageStep())
            modele->demandeLaSuite();
    });
    connect(entrees->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) { montre(courant.isValid() ? modele->entree(courant.row()).id : 0); });
    connect(notes, &QPlainTextEdit::modificationChanged, enregistrerNotes, &QWidget::setEnabled);
    connect(enregistrerNotes, &QPushButton::clicked, this, [this] { gardeLesNotes(); });
    connect(supprimer, &QPushButton::clicked, this, &frmJournal::supprimeLaLecture);
    connect(exporter, &QPushButton::clicked, this, [this] {
        enregistreSous(
            this, QStringLiteral("Exporter la lecture"),
            QStringLiteral("lecture-%1.txt").arg(lecture.quand.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"))),
            lectureEnTexte(lecture, tirageNumero(lecture.typeTirage)));
    });
    connect(rouvrir, &QPushButton::clicked, this, &frmJournal::rouvre);
    connect(imprimer, &QPushButton::clicked, this, [this] { imprimeLaLecture(this, lecture); });
    connect(toutExporter, &QPushButton::clicked, this, [this] { exporteLeJournal(this); });
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
}

// What the journal answers to a search: how many readings, the first page
// of them, or why not.
struct frmJournal::Liste {
    bool ouvert = false;
    bool occupe = false;
    int total = 0;
    QList<EntreeDuJournal> premieres;
    QString erreur;
};

namespace {
frmJournal::Liste listeDe(Journal& journal, const QString& texte)
{
    frmJournal::Liste liste;
    liste.ouvert = journal.ouvre();
    const std::optional<int> total = liste.ouvert ? journal.nombreDEntrees(texte) : std::nullopt;
    const auto premieres = total && *total > 0 ? journal.entrees(texte, 0, ModeleDuJournal::lignesParPage)
                                               : std::optional(QList<EntreeDuJournal>());
    if (!total || !premieres) {
        liste.erreur = journal.erreur();
        liste.occupe = journal.occupe();
        return liste;
    }
    liste.total = *total;
    liste.premieres = *premieres;
    return liste;
}
}  // namespace

void frmJournal::cherche()
{
    attente.stop();
    changementsVus = changementsDuJournal();
    const int demande = ++*derniereRecherche;
    const QString texte = recherche->text();
    if (!nombre->text().startsWith(QStringLiteral("Le journal est occupé")))
        nombre->setText(journalLu ? QStringLiteral("Recherche…") : QStringLiteral("Ouverture du journal…"));
    demandeDepuis<Liste>(
        this,
        [texte, demande, derniere = derniereRecherche](Journal& journal) {
            // Typing went on meanwhile: this search would not be shown.
            return demande == *derniere ? listeDe(journal, texte) : Liste{};
        },
        [this, texte, demande](const Liste& liste) {
            if (demande == *derniereRecherche)
                montreLaListe(liste, texte);
        });
}

void frmJournal::montreLaListe(const Liste& liste, const QString& texte)
{
    if (liste.occupe) {
        // Read as soon as the other program lets go; the window stays usable.
        nombre->setText(QStringLiteral("Le journal est occupé par un autre programme\u00a0; il sera lu dès qu'il "
                                       "sera libre…"));
        attente.start();
        return;
    }
    if (!liste.ouvert && !journalLu) {
        signaleEchecDuJournal(this, windowTitle(), liste.erreur);
        close();
        return;
    }
    journalLu = true;
    const qint64 avant = lecture.id;
    const bool lue = liste.erreur.isEmpty();
    modele->remplace(liste.total, liste.premieres, [this, texte](int debut, int combien, auto recues) {
        demandeDepuis<ModeleDuJournal::Lignes>(
            modele, [=](Journal& journal) { return journal.entrees(texte, debut, combien); }, recues);
    });
    const int n = liste.total;
    nombre->setText(!lue     ? liste.erreur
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
    lectureDemandee = id;
    if (id == lecture.id && id != 0)
        return;
    if (notesAGarder()) {
        // The reading stays chosen until its notes are kept, then the one
        // asked for is shown; notes that cannot be kept stay on screen.
        rechoisit(lecture.id);
        gardeLesNotes([this, id] {
            rechoisit(id);
            montre(id);
        });
        return;
    }
    if (id == 0)
        affiche(Lecture{});
    else
        demandeLaLecture(id);
}

void frmJournal::demandeLaLecture(qint64 id)
{
    struct Lue {
        std::optional<Lecture> lecture;
        bool occupe = false;
    };
    demandeDepuis<Lue>(
        this,
        [id](Journal& journal) {
            return Lue{journal.lecture(id), journal.occupe()};
        },
        [this, id](const Lue& lue) {
            if (id != lectureDemandee)
                return;
            if (lue.occupe)
                QTimer::singleShot(attente.interval(), this, [this, id] {
                    if (id == lectureDemandee)
                        demandeLaLecture(id);
                });
            else
                affiche(lue.lecture.value_or(Lecture{}));
        });
}

void frmJournal::rechoisit(qint64 id)
{
    const QSignalBlocker bloque(entrees->selectionModel());
    entrees->setCurrentIndex(modele->index(modele->ligneDe(id), 0));
}

void frmJournal::affiche(const Lecture& lue)
{
    lecture = lue;
    const bool uneLecture = lecture.id != 0;
    const Tirage& tirage = tirageNumero(lecture.typeTirage);
    // The spread and how it was drawn, then when: the second line of a
    // printed reading's heading, and its date.
    enTete->setText(uneLecture
                        ? QStringLiteral("%1\nLecture du %2")
                              .arg(enTeteDeLecture(lecture, tirage).section(u'\n', 1, 1), dateDeLecture(lecture.quand))
                        : QString());
    // What was asked, in full, where the eye starts: the list's column may
    // cut it short.
    question->setText(QStringLiteral("Question\u00a0: %1").arg(lecture.question));
    question->setVisible(uneLecture && !lecture.question.isEmpty());
    ecart->setText(ecartDe(lecture));
    ecart->setVisible(!ecart->text().isEmpty());
    rapport->setText(lecture.rapport);
    notes->setPlainText(lecture.notes);
    notes->document()->setModified(false);
    enregistrerNotes->setEnabled(false);
    notes->setEnabled(uneLecture);
    for (QPushButton* commande : {imprimer, ecouter, exporter, supprimer})
        commande->setEnabled(uneLecture);
    rouvrir->setEnabled(uneLecture && &tirage != &tirageInconnu);
    montreLames();
}

// The cards of the reading, from the deck in use now: the placeholder shows
// a card whose picture this deck lacks.
void frmJournal::montreLames()
{
    const Tirage& tirage = tirageNumero(lecture.typeTirage);
    QList<Picture*> images;
    for (const LameDeLecture& lame : lecture.lames) {
        auto* image = new Picture(lames);
        image->setObjectName(QStringLiteral("lame%1").arg(lame.place));
        image->setEtiree(true);
        image->setBordure(true);
        image->setLieu(nomDeLaPlace(tirage, lame.place));
        image->setToolTip(
            QStringLiteral("%1\u00a0: %2").arg(nomDeLaPlace(tirage, lame.place), carteNommee(lame.carte)));
        const QString code = codeDeLame(lame.carte);
        image->chargeImage(imageDeLame(code), code);
        images.append(image);
    }
    lames->remplace(images);
}

// The reading on its own board, as it was kept; closed, it gives the
// keyboard back to the journal.
void frmJournal::rouvre()
{
    if (lecture.id == 0)
        return;
    if (FenetreTirage* planche = rouvreLaLecture(lecture))
        connect(planche, &FenetreTirage::fermee, this, [this] {
            raise();
            activateWindow();
        });
}

bool frmJournal::notesAGarder() const
{
    return lecture.id != 0 && notes->document()->isModified();
}

void frmJournal::gardeLesNotesPuis(const std::function<void()>& ensuite,
                                   const std::function<void(const QString&)>& siEchec)
{
    if (!notesAGarder()) {
        ensuite();
        return;
    }
    const qint64 id = lecture.id;
    const QString texte = notes->toPlainText();
    enregistrerNotes->setEnabled(false);
    demandeDepuis<QString>(
        this, [id, texte](Journal& journal) { return journal.changeNotes(id, texte) ? QString() : journal.erreur(); },
        [this, id, texte, ensuite, siEchec](const QString& erreur) {
            if (!erreur.isEmpty()) {
                enregistrerNotes->setEnabled(notesAGarder());
                siEchec(erreur);
                return;
            }
            // Typed on meanwhile, the notes still wait to be kept.
            if (lecture.id == id) {
                lecture.notes = texte;
                notes->document()->setModified(notes->toPlainText() != texte);
                enregistrerNotes->setEnabled(notesAGarder());
            }
            ensuite();
        });
}

void frmJournal::gardeLesNotes(const std::function<void()>& ensuite)
{
    gardeLesNotesPuis(ensuite, [this](const QString& erreur) {
        signaleEchecDuJournal(this, QStringLiteral("Enregistrer les notes"), erreur);
    });
}

void frmJournal::supprimeLaLecture()
{
    if (lecture.id == 0)
        return;
    const QString titre = QStringLiteral("Supprimer la lecture");
    if (!confirme(
            this, "confirmerSuppression", titre,
            QStringLiteral("Supprimer du journal la lecture du %1 (%2)\u00a0?\nElle ne pourra pas être retrouvée.")
                .arg(dateDeLecture(lecture.quand), tirageNumero(lecture.typeTirage).nom),
            QStringLiteral("Supprimer")))
        return;
    const qint64 id = lecture.id;
    supprimer->setEnabled(false);
    demandeDepuis<QString>(
        this, [id](Journal& journal) { return journal.supprime(id) ? QString() : journal.erreur(); },
        [this, id, titre](const QString& erreur) {
            if (!erreur.isEmpty()) {
                supprimer->setEnabled(lecture.id != 0);
                signaleEchecDuJournal(this, titre, erreur);
                return;
            }
            if (lecture.id == id)
                affiche(Lecture{});
            cherche();
        });
}

void frmJournal::closeEvent(QCloseEvent* evenement)
{
    if (!notesAGarder()) {
        evenement->accept();
        return;
    }
    // Notes typed and not yet saved are saved on the way out, then the
    // window closes; asked to close again meanwhile, it waits for that
    // save rather than start another, whose failure would ask again.
    evenement->ignore();
    if (!notesEnCoursDeFermeture)
        fermeEnGardantLesNotes();
}

void frmJournal::fermePuis(std::function<void()> ensuite)
{
    apresLaFermeture = std::move(ensuite);
    fermeLaFenetre();
}

// Notes that cannot be saved are not lost with the window unless the user
// says so; kept, they stay on screen and nothing waits on the window any
// more.
void frmJournal::fermeEnGardantLesNotes()
{
    notesEnCoursDeFermeture = true;
    gardeLesNotesPuis(
        [this] {
            notesEnCoursDeFermeture = false;
            fermeLaFenetre();
        },
        [this](const QString& erreur) {
            notesEnCoursDeFermeture = false;
            if (!confirme(this, "notesNonEnregistrees", windowTitle(),
                          QStringLiteral("%1\n\nVos notes n'ont pas pu être enregistrées. Fermer le journal sans "
                                         "elles\u00a0?")
                              .arg(erreur),
                          QStringLiteral("Fermer sans les notes"))) {
                apresLaFermeture = nullptr;
                return;
            }
            notes->document()->setModified(false);
            fermeLaFenetre();
        });
}

// What waits on the window runs once it has closed; notes typed on while
// they were being saved are saved first.
void frmJournal::fermeLaFenetre()
{
    if (notesEnCoursDeFermeture || !close())
        return;
    if (const std::function<void()> ensuite = std::exchange(apresLaFermeture, nullptr))
        ensuite();
}

// The cards take no more than a quarter of the window, two rows at the least.
void frmJournal::resizeEvent(QResizeEvent* evenement)
{
    lames->setHauteurMaximale(std::max(2 * BandeDeLames::hauteurMinimale + 6, height() / 4));
    QWidget::resizeEvent(evenement);
}

// The list's question takes the width the list is given.
bool frmJournal::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == entrees->viewport() && evenement->type() == QEvent::Resize)
        elargitLesColonnes();
    return QWidget::eventFilter(objet, evenement);
}

// A reading kept from a spread while the journal is open is listed when the
// user comes back to the journal.
void frmJournal::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow() && changementsVus != changementsDuJournal())
        cherche();
    QWidget::changeEvent(evenement);
}

frmJournal* journalOuvert()
{
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* journal = qobject_cast<frmJournal*>(fenetre); journal && journal->isVisible())
            return journal;
    return nullptr;
}

void montreLeJournal()
{
    if (frmJournal* journal = journalOuvert()) {
        journal->raise();
        journal->activateWindow();
        return;
    }
    auto* journal = new frmJournal;
    journal->show();
}
