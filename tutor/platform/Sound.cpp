#include "platform/Sound.h"

#include "core/SharedState.h"
#include "platform/ProgramFolder.h"

#include <QHash>

namespace {
std::unique_ptr<SoundOutput>& current() {
    static std::unique_ptr<SoundOutput> out;
    return out;
}

// The file each sound name was found as, in the program folder it was looked for
// in: a key's sound is asked for again and again while a class types, and the
// sound folder does not change under a running tutor. Names not found are looked
// for again each time.
QString findSound(const QString& name) {
    static QString folder;
    static QHash<QString, QString> found;
    const QString now = ProgramFolder::path();
    if (now != folder) {
        found.clear();
        folder = now;
    }
    if (auto it = found.constFind(name); it != found.cend()) return *it;
    const QString file = ProgramFolder::resolve(QStringLiteral("Sound\\") + name);
    if (!file.isEmpty()) found.insert(name, file);
    return file;
}
} // namespace

namespace Sound {

void setOutput(std::unique_ptr<SoundOutput> output) {
    current() = std::move(output);
}

SoundOutput* output() {
    return current().get();
}

} // namespace Sound

void PlaySoundFile(const QString& name) {
    if (!state().SoundOn) return;
    SoundOutput* out = Sound::output();
    if (!out) return;
    out->play(name, findSound(name));
}
