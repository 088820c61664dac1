/*
 * Builds and tears down the state each tutor test starts from. Env resets the forms and shared
 * state, points the program folder at a temporary directory, creates and opens a fresh database
 * there, and swaps in a sound output that records. The free functions drive widgets as a user
 * would: clicks, double clicks and picking a pupil. Others inspect the result, or build and damage
 * database files; a failure either aborts the run with qFatal or fails the current test through
 * QVERIFY2.
 */
#include "TestSupport.h"

#include "core/Random.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmSelectGame.h"
#include "platform/ClickGuard.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <sqlite3.h>

namespace TestSupport {

QString sourceDir() { return QStringLiteral(TASTORA_SOURCE_DIR); }
QString programDir() { return QStringLiteral(TASTORA_PROGRAM_DIR); }

QStringList RecordingSound::names() const {
    QStringList n;
    for (const auto& p : played) n << p.requested;
    return n;
}

static QString readSource(const QString& rel) {
    QFile f(sourceDir() + '/' + rel);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(rel));
    return QString::fromUtf8(f.readAll());
}

void makeDatabase(const QString& path, bool withContent, const QString& extraSql) {
    // Removing the file first matters because sqlite3_open would otherwise open the old database
    // and the schema would run on top of it.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) qFatal("cannot create %s", qPrintable(path));
    // One transaction: a file per test, without an fsync per statement.
    QString sql = "BEGIN;\n" + readSource("tutor/data/schema.sql");
    if (withContent) sql += '\n' + readSource("tutor/data/content.sql");
    sql += '\n' + extraSql + "\nCOMMIT;";
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("fixture SQL failed: %s", err ? err : "?");
    sqlite3_close(db);
}

void damagePage(const QString& path, const QString& table, quint32 seed) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot read %s", qPrintable(path));
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE name = ?";
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_ROW) qFatal("no table %s", qPrintable(table));
    const qint64 page = sqlite3_column_int64(st, 0);
    const qint64 size = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    // The database is closed before the file is written, so SQLite holds no handle on it during
    // the write.
    sqlite3_close(db);

    QByteArray noise(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (auto& byte : noise)
        byte = char(random.bounded(256));
    QFile f(path);
    // Page numbers start at 1. Example: root page 3 with 4096-byte pages overwrites bytes
    // 8192..12287.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * size) || f.write(noise) != size)
        qFatal("cannot damage %s", qPrintable(path));
}

void click(QWidget* window, const char* name) {
    QVERIFY2(window, name);
    auto* target = window->findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(target, name);
    QTest::mouseClick(target, Qt::LeftButton);
}

void doubleClick(QWidget* w, QPoint pos) {
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    // The last argument of 1 ms delays each event slightly, so the events do not all share one
    // timestamp.
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos, 1);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos, 1);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos, 1);
}

QString message() {
    auto* msg = forms().ifLoaded<frmErrmsg>();
    return msg ? msg->message() : QString();
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QComboBox* nameBox() {
    return forms().get<frmSelectGame>()->findChild<QComboBox*>(QStringLiteral("cmbPupils"));
}

void pickPupil(const QString& name) {
    QComboBox* box = nameBox();
    const int row = box->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    // Enter on the popup's view commits the highlighted row, as a keyboard choice would, rather
    // than setting the index directly.
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

Env::Env(bool withContent, const QString& extraSql) {
    ClickGuard::install(); // as the tutor does
    // The forms are reset and deferred deletions flushed before shared state is replaced, so no
    // window from the previous test lives on into this one.
    forms().reset();
    flushDeletes();
    // Installs an empty handler for the last window closing, so closing windows in a test does not
    // trigger whatever the tutor would do then.
    forms().setOnLastUnloaded([] {});
    state() = SharedState{};
    state().SoundOn = true;
    state().PhonicsOn = true;
    Random::clearFeed();
    // The program folder is set before the database opens; Pictures' cache is cleared so no
    // picture found through an earlier folder is reused.
    ProgramFolder::set(tmp_.path());
    Pictures::clearCache();
    makeDatabase(dbPath(), withContent, extraSql);
    OpenDataFile(dbPath());
    auto rec = std::make_unique<RecordingSound>();
    // Env keeps a raw pointer for sound(), while ownership moves to Sound.
    sound_ = rec.get();
    Sound::setOutput(std::move(rec));
}

Env::~Env() {
    // Windows are deleted before the database is closed and before the sound output is removed.
    forms().reset();
    flushDeletes();
    DB().close();
    Sound::setOutput(nullptr);
    Random::clearFeed();
}

void Env::exec(const QString& sql) { DB().execScript(sql); }

BuildKeyboardGame::Progress buildProgress() {
    const auto* game = liveRule<BuildKeyboardGame>();
    return game ? game->progress() : BuildKeyboardGame::Progress{};
}

QString Env::buildGameSummary() const {
    const QString sounds = sound_->names().join(' ');
    const auto* game = liveRule<BuildKeyboardGame>();
    if (!game) return QStringLiteral("no game, sounds %1").arg(sounds);
    const auto& p = game->progress();
    return QStringLiteral("placed %1, dealt %2, left %3, sounds %4")
        .arg(p.KeysPlaced)
        .arg(p.KeysDealt)
        .arg(QStringList(p.Letters.begin(), p.Letters.end()).join(QString()))
        .arg(sounds);
}

void Env::useBuiltAssets() {
    ProgramFolder::set(programDir());
    Pictures::clearCache();
}

} // namespace TestSupport
