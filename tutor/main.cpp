// Tastora, the keyboard-skills tutor.
#include "forms/StartUp.h"
#include "forms/TutorApplication.h"
#include "platform/AudioDeviceOutput.h"
#include "platform/QtPlugins.h"

int main(int argc, char** argv) {
    QtPlugins::onlyQtsOwn();
    TutorApplication app(argc, argv);
    // When Main returns false, the event loop never starts and the program exits with status 1.
    if (!Main(std::make_unique<AudioDeviceOutput>())) return 1;
    return app.exec();
}
