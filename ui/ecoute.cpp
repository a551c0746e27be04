/*
 * Turns a button into a play and stop switch for speech, with one engine behind all such buttons.
 * A click on an idle button goes to `parle`, which gets the engine from `moteur`, puts back the
 * button that was speaking and starts the new text; the engine's state changes restore the legend
 * later. `parlant` ties these together: it is set while a button shows the stop legend, and once
 * it is null the handlers have nothing to restore.
 */
#include "ui/ecoute.h"

#include "ui/reglages.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QTextToSpeech>

namespace {

const QString ecouter = QStringLiteral("Écouter");
const QString arreter = QStringLiteral("Arrêter");
const QString sansVoix = QStringLiteral("Sans voix");
const QString bulleEcouter = QStringLiteral("Lire la réponse à voix haute");

// The program's one voice, made at the first request, and the button whose
// report it reads.
struct Voix {
    QTextToSpeech* moteur = nullptr;
    QPushButton* parlant = nullptr;  // cleared as that button goes
};

Voix& voix()
{
    static Voix laVoix;
    return laVoix;
}

void ditSonEtat(QPushButton* bouton, const QString& legende, const QString& bulle)
{
    bouton->setText(legende);
    bouton->setToolTip(bulle);
}

// The engine, or null where none can speak; French where it has French.
QTextToSpeech* moteur()
{
    Voix& v = voix();
    if (!v.moteur) {
        const QString nom = reglages().value(cleMoteurDeVoix).toString();
        v.moteur = nom.isEmpty() ? new QTextToSpeech(qApp) : new QTextToSpeech(nom, qApp);
        for (const QLocale& langue : v.moteur->availableLocales())
            if (langue.language() == QLocale::French) {
                v.moteur->setLocale(langue);
                break;
            }
        // Any state but Speaking hands the button back its first legend, so a reading that ends by
        // itself needs no click.
        QObject::connect(v.moteur, &QTextToSpeech::stateChanged, v.moteur, [](QTextToSpeech::State etat) {
            if (etat == QTextToSpeech::Speaking || !voix().parlant)
                return;
            ditSonEtat(voix().parlant, ecouter, bulleEcouter);
            voix().parlant = nullptr;
        });
    }
    // The state is read at each request and the engine is kept even in error, so a later request
    // tests the same one again.
    return v.moteur->state() == QTextToSpeech::Error ? nullptr : v.moteur;
}

void parle(QPushButton* bouton, const QString& texte)
{
    QTextToSpeech* m = moteur();
    if (!m) {
        ditSonEtat(bouton, sansVoix,
                   QStringLiteral("Aucune voix de synthèse ne peut parler sur cet ordinateur\u00a0: il y faut un "
                                  "moteur de synthèse vocale (speech-dispatcher et espeak-ng)."));
        bouton->setEnabled(false);
        return;
    }
    if (voix().parlant)
        ditSonEtat(voix().parlant, ecouter, bulleEcouter);
    voix().parlant = bouton;
    ditSonEtat(bouton, arreter, QStringLiteral("Arrêter la lecture à voix haute"));
    m->say(texte);
}

}  // namespace

void offreLEcoute(QPushButton* bouton, std::function<QString()> texte)
{
    ditSonEtat(bouton, ecouter, bulleEcouter);
    QObject::connect(bouton, &QPushButton::clicked, bouton, [bouton, texte] {
        if (voix().parlant == bouton) {
            voix().moteur->stop();
            ditSonEtat(bouton, ecouter, bulleEcouter);
            voix().parlant = nullptr;
            return;
        }
        parle(bouton, texte());
    });
    QObject::connect(bouton, &QObject::destroyed, [](QObject* parti) {
        if (voix().parlant != parti)
            return;
        // Cleared before the stop: the state change that follows would otherwise write a legend on
        // a button being destroyed. The engine exists here, since `parlant` is set only after
        // `moteur` has returned one.
        voix().parlant = nullptr;
        voix().moteur->stop();
    });
}
