// Tastora, the keyboard-skills tutor: the start procedure.
#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/TutorApplication.h"
#include "forms/frmSelectGame.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/ProgramFolder.h"
#include "platform/Sound.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    TutorApplication app(argc, argv);

    // 1. The database, beside the program.
    const QString dataFile = ProgramFolder::path() + QStringLiteral("/data.mdb");
    try {
        OpenDataFile(dataFile);
    } catch (const DbError& e) {
        const QString why = QString::fromStdString(e.what());
        std::fprintf(stderr, "Tastora cannot start: cannot open its database %s\n",
                     qPrintable(why));
        if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
            QGuiApplication::platformName() != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("Tastora"),
                                  QStringLiteral("Tastora cannot open its database:\n%1").arg(why));
        return 1;
    }

    // 2. No current pupil; phonics on.
    state().PupilID = 0;
    state().PhonicsOn = true;
    // 3. The program folder, prefix of every sound path.
    state().AppShortPath = ProgramFolder::GetShortPath(ProgramFolder::path());
    Sound::setOutput(std::make_unique<AudioDeviceOutput>());
    // 4. The pupil chooser.
    forms().show<frmSelectGame>();
    // 5. One random generator, seeded once.
    Random::seedFromClock();
    // 6. Sound on.
    state().SoundOn = true;

    return app.exec();
}
