// A Qt plugin that tells when a program loaded it: it writes its name to the file
// that TASTORA_PROBE_MARKER names. Put where a pupil could put it, it shows whether a
// program of the release would run a pupil's code.
#include <QFile>
#include <QGenericPlugin>

namespace {

void mark(const char* what) {
    QFile marker(qEnvironmentVariable("TASTORA_PROBE_MARKER"));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Append)) marker.write(what);
}

// Loading alone runs this.
const bool loaded = (mark("loaded\n"), true);

} // namespace

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProbePlugin.json")
public:
    QObject* create(const QString&, const QString&) override {
        mark("created\n");
        return new QObject;
    }
};

#include "ProbePlugin.moc"
