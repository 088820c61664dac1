#include "platform/Sound.h"

#include "core/SharedState.h"
#include "platform/ProgramFolder.h"

namespace {
std::unique_ptr<SoundOutput>& current() {
    static std::unique_ptr<SoundOutput> out;
    return out;
}
} // namespace

namespace Sound {

void setOutput(std::unique_ptr<SoundOutput> output) { current() = std::move(output); }

SoundOutput* output() { return current().get(); }

} // namespace Sound

void PlaySoundFile(const QString& name) {
    if (!state().SoundOn) return;
    SoundOutput* out = Sound::output();
    if (!out) return;
    out->play(name, ProgramFolder::resolve(QStringLiteral("Sound\\") + name));
}
