#include "forms/StartUp.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/frmSelectGame.h"
#include "platform/ProgramFolder.h"
#include "platform/Sound.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

void reportCannotStart(const DbError& e) {
    QString why = QString::fromStdString(e.what());
    // The class's data is shared: say which of the two it is, in words.
    if (e.busy())
        why += QStringLiteral("\nThe data is busy: another program is using it. Try again in a "
                              "moment.");
    else if (e.damaged())
        why += QStringLiteral("\nThe data is damaged. Please tell your teacher.");
    std::fprintf(stderr, "Tastora cannot start: cannot open its database %s\n", qPrintable(why));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Tastora"),
                              QStringLiteral("Tastora cannot open its database:\n%1").arg(why));
}

// Opens the sound device once `window` has been painted for the first time, so
// the chooser is on the screen before the sound server is asked for anything.
class OpenSoundAfterFirstPaint : public QObject {
public:
    explicit OpenSoundAfterFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint in hand finishes first.
            QTimer::singleShot(0, [] {
                if (SoundOutput* out = Sound::output()) out->openDevice();
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

bool Main(std::unique_ptr<SoundOutput> output) {
    // 1. The database, beside the program.
    try {
        OpenDataFile(ProgramFolder::path() + QStringLiteral("/data.mdb"));
    } catch (const DbError& e) {
        reportCannotStart(e);
        return false;
    }
    // 2. No current pupil; phonics on.
    state().PupilID = 0;
    state().PhonicsOn = true;
    // 3. The sound output (sounds are found under the program folder).
    Sound::setOutput(std::move(output));
    // 4. The pupil chooser.
    new OpenSoundAfterFirstPaint(forms().get<frmSelectGame>());
    forms().show<frmSelectGame>();
    // 5. One random generator, seeded once.
    Random::seedFromClock();
    // 6. Sound on.
    state().SoundOn = true;
    return true;
}
