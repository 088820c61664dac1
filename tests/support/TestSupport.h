#pragma once

#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "games/BuildKeyboardGame.h"
#include "platform/Sound.h"

#include <QPoint>
#include <QString>

class QComboBox;
class QWidget;
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// What every test of the tutor starts from: a temporary program folder holding a
// fresh data.mdb made from schema.sql (and, if asked, content.sql), shared state at
// its start values, no window loaded, and a sound output that records.
namespace TestSupport {

QString sourceDir();  // the repository
QString programDir(); // the built program folder (generated pictures and sounds)

// Records every sound asked for: the name passed and the file it was found as.
class RecordingSound : public SoundOutput {
public:
    struct Played {
        QString requested;
        QString file; // empty: the default sound played
    };
    void play(const QString& requested, const QString& file) override {
        played.push_back({requested, file});
    }
    QStringList names() const;
    QVector<Played> played;
};

class Env {
public:
    // `withContent`: load content.sql too. `extraSql` runs after it (fixture rows).
    explicit Env(bool withContent = false, const QString& extraSql = {});
    ~Env();

    QString dir() const { return tmp_.path(); }
    QString dbPath() const { return tmp_.path() + "/data.mdb"; }
    RecordingSound& sound() { return *sound_; }
    void exec(const QString& sql); // run SQL on the open database

    // A build game in one line: keys placed and dealt, the letters not yet dealt
    // (or "no game" once its keyboard has gone), and the sounds heard, so two ways
    // of playing can be compared whole.
    QString buildGameSummary() const;

    // Points the program folder at the built one (pictures and sounds),
    // keeping this Env's database open.
    void useBuiltAssets();

private:
    QTemporaryDir tmp_;
    RecordingSound* sound_ = nullptr;
};

// The rule of the game under way as its class; null when no keyboard is loaded or
// its rule is of another class.
template <class Rule> Rule* liveRule() {
    auto* keyboard = forms().ifLoaded<frmSimpleKeyBoard>();
    return keyboard ? dynamic_cast<Rule*>(keyboard->rule()) : nullptr;
}

// The build rule's state, or a fresh one when no build game is under way.
BuildKeyboardGame::Progress buildProgress();

// Creates a database file at `path` from schema.sql (+ content.sql).
void makeDatabase(const QString& path, bool withContent, const QString& extraSql = {});

// Overwrites the first page of `table` in the database file at `path` with random
// bytes (the same bytes for the same seed), as a failing disk would.
void damagePage(const QString& path, const QString& table, quint32 seed = 1);

// Deletes windows whose deletion was deferred.
void flushDeletes();

// A left click on the control of `window` with this object name (a button, a picture);
// fails the test when there is no such control.
void click(QWidget* window, const char* name);

// A double click at `pos` of `w` as a widget receives it from the window system:
// press, release, double click (for the second press), release.
void doubleClick(QWidget* w, QPoint pos);

// The text of the message window, or empty when it is not open.
QString message();

// The entries of a list box or name box, in their order.
QStringList itemsOf(const QComboBox* box);

// The pupil chooser's name box (loading the chooser if need be).
QComboBox* nameBox();

// Picks a name in the chooser as a pupil does: open the list, highlight it, Enter.
void pickPupil(const QString& name);

} // namespace TestSupport
