/*
 * Drives the add-a-pupil screen through its widgets and checks what reaches the Pupils table and
 * the shared state. Each test builds its own Env, sometimes seeded with SQL, and opens the screen
 * either directly or through the chooser's New Player button. It types into the name box key by
 * key and presses Next or Back by button name. Results are read back through Pupils::all(),
 * state().PupilID, the last message and which forms are loaded or visible. One test holds a write
 * transaction on a second SQLite connection to show that a duplicate stored meanwhile is still
 * refused.
 */
#include "TestSupport.h"

#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Pupils.h"
#include "forms/Forms.h"
#include "forms/frmErrmsg.h"
#include "forms/frmGames.h"
#include "forms/frmNewPupil.h"
#include "forms/frmSelectGame.h"
#include "widgets/ImageButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <sqlite3.h>
#include <thread>

using TestSupport::Env;

namespace {

using TestSupport::click;
using TestSupport::itemsOf;
using TestSupport::message;

// Ids 3, 7, 12 and 15 are stored in a non-alphabetical order. storedNames() expectations follow
// this order, and a new pupil's id must exceed 15. 'Émile' gives a duplicate check beyond ASCII.
const QString FourPupils = QStringLiteral("INSERT INTO Pupils (Pupil_ID, PupilName) VALUES "
                                          "(3, 'Cara'), (7, 'Ben'), (12, 'Anna'), (15, 'Émile');");

// Shows the screen on its own, with no chooser opened first, for tests that only look at the
// screen's own behaviour.
frmNewPupil* openScreen() {
    auto* w = forms().get<frmNewPupil>();
    w->show();
    return w;
}

// Types each character as a key press; QTest::keyClicks takes ASCII only.
void type(QWidget* box, const QString& text) {
    // Iterating a QString yields UTF-16 units, so a character outside the basic plane would arrive
    // as two separate key texts. The emoji rows below send whole key texts instead.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
}

QLineEdit* nameBox(frmNewPupil* w) {
    return w->findChild<QLineEdit*>(QStringLiteral("txtpupilname"));
}

// The chooser as its New Player button leaves it: hidden, the add screen shown.
frmNewPupil* openFromChooser() {
    // Follows a pupil's path: the chooser is shown and its New Player button clicked. ifLoaded is
    // used so that, if no add screen was opened, the result is null and the caller's QVERIFY(w)
    // fails.
    auto* chooser = forms().get<frmSelectGame>();
    chooser->show();
    click(chooser, "NewPlay_De");
    auto* w = forms().ifLoaded<frmNewPupil>();
    // Waiting for exposure lets later key events reach a shown window. A timeout only warns,
    // leaving the test's own checks to fail.
    if (w && !QTest::qWaitForWindowExposed(w)) qWarning("the add screen was not exposed");
    return w;
}

// The chooser's name box once it is shown again: its text and its list.
QComboBox* chooserNames() {
    auto* chooser = forms().ifLoaded<frmSelectGame>();
    // Returns null when the chooser is not loaded or never becomes active. Waiting for activation
    // lets the chooser refill its list before the list is read.
    if (!chooser || !QTest::qWaitForWindowActive(chooser)) return nullptr;
    return chooser->findChild<QComboBox*>(QStringLiteral("cmbPupils"));
}

// Keeps the order Pupils::all() gives, since callers compare whole lists and so check order as
// well as content.
QStringList storedNames() {
    QStringList names;
    for (const auto& p : Pupils::all())
        names << p.name;
    return names;
}

} // namespace

// Each slot with a _data partner runs once per row. The Env is built inside the slot, so each row
// gets its own database and forms.
class tst_frmNewPupil : public QObject {
    Q_OBJECT
private slots:
    void nameBoxHasFocusAtOnceAndTakesFiftyCharacters();
    void fiftyCharactersAreCountedAsAPersonCountsThem_data();
    void fiftyCharactersAreCountedAsAPersonCountsThem();
    void emptyNameAsksForName();
    void nameAlreadyStoredIsRefused_data();
    void nameAlreadyStoredIsRefused();
    void nameIsStoredExactlyAsTyped_data();
    void nameIsStoredExactlyAsTyped();
    void backStoresNothing();
    void sameNameFromTwoTutorsIsStoredOnce();
};

void tst_frmNewPupil::nameBoxHasFocusAtOnceAndTakesFiftyCharacters() {
    Env env;
    auto* w = openScreen();
    // Focus must be in the name box as soon as the screen shows, with no click needed.
    QCOMPARE(w->focusWidget(), nameBox(w));
    QVERIFY(nameBox(w)->text().isEmpty());

    // Sixty presses against a fifty-character limit: the box stops accepting after fifty, so ten
    // 'x' are dropped.
    type(nameBox(w), QString(60, 'x'));
    QCOMPARE(nameBox(w)->text(), QString(50, 'x'));
}

// Each entry of `keys` arrives as one key's text, as a keyboard or input method sends it.
void tst_frmNewPupil::fiftyCharactersAreCountedAsAPersonCountsThem_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("stored");
    // x49 and x50 bring the box to the edge of the limit, so the next key text either fits as the
    // 50th character or is refused as the 51st.
    const QString x49(49, 'x'), x50(50, 'x');
    const QString emoji = QStringLiteral("\U0001F600");                  // two code units
    const QString family = QStringLiteral("\U0001F469\u200D\U0001F467"); // one character of five
    const QString eAccent = QStringLiteral("e\u0301");                   // e and a combining acute
    // Forty-nine x's plus an emoji make 51 UTF-16 units but 50 characters, so the emoji is kept.
    QTest::newRow("emoji as 50th") << QStringList{x49, emoji} << x49 + emoji;
    // At fifty characters the whole emoji is refused. isValidUtf16 below checks that no lone half
    // of it was stored.
    QTest::newRow("emoji as 51st") << QStringList{x50, emoji} << x50;
    // The joined sequence is five units but one character, so it still fits as the 50th.
    QTest::newRow("joined emoji as 50th") << QStringList{x49, family} << x49 + family;
    // The combining accent sent as its own key joins the 50th letter rather than counting as a
    // 51st.
    QTest::newRow("accent typed onto the 50th") << QStringList{x49, "e", "\u0301"} << x49 + eAccent;
    QTest::newRow("accented letter as 50th") << QStringList{x49, eAccent} << x49 + eAccent;
    QTest::newRow("accented letter as 51st") << QStringList{x50, eAccent} << x50;
    // With 45 x's, only five of the ten emoji fit: 45 + 5 = 50 characters, or 45 + 10 = 55 UTF-16
    // units. The ten-emoji key text is cut between whole emoji.
    QTest::newRow("ten emoji past 45") << QStringList{QString(45, 'x'), emoji.repeated(10)}
                                       << QString(45, 'x') + emoji.repeated(5);
}

void tst_frmNewPupil::fiftyCharactersAreCountedAsAPersonCountsThem() {
    QFETCH(QStringList, keys);
    QFETCH(QString, stored);
    Env env;
    auto* w = openScreen();
    // Each entry is sent whole, unlike type(), so an emoji arrives as one key text carrying both
    // surrogates.
    for (const QString& key : keys)
        QTest::sendKeyEvent(QTest::Click, nameBox(w), Qt::Key_unknown, key, {});
    QCOMPARE(nameBox(w)->text(), stored);

    // The table starts with no pupils here, so Next must leave exactly one row, holding the box's
    // text unchanged.
    click(w, "NextDe");
    QCOMPARE(Pupils::all().size(), 1);
    const QString name = Pupils::all().first().name;
    QCOMPARE(name, stored);
    QVERIFY(name.isValidUtf16());
}

void tst_frmNewPupil::emptyNameAsksForName() {
    // Four pupils are stored beforehand. The empty Next must leave all four and not open anything.
    Env env(false, FourPupils);
    auto* w = openScreen();
    click(w, "NextDe");

    QCOMPARE(message(), QStringLiteral("Please type in your name"));
    QCOMPARE(Pupils::all().size(), 4);
    QCOMPARE(state().PupilID, 0);
    // The same screen object stays loaded, and no game list is opened.
    QCOMPARE(forms().ifLoaded<frmNewPupil>(), w);
    QVERIFY(!forms().ifLoaded<frmGames>());
}

void tst_frmNewPupil::nameAlreadyStoredIsRefused_data() {
    QTest::addColumn<QString>("typed");
    // Matching ignores case, including the non-ASCII É/é pair and a name with an apostrophe.
    QTest::newRow("other case") << "anna";
    QTest::newRow("same case") << "Ben";
    QTest::newRow("beyond ASCII") << "émile";
    QTest::newRow("apostrophe") << "o'brien";
}

void tst_frmNewPupil::nameAlreadyStoredIsRefused() {
    QFETCH(QString, typed);
    // The SQL literal doubles the quote, so the stored name is O'Brien with one apostrophe.
    Env env(false,
            FourPupils + "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (20, 'O''Brien');");
    // A current pupil set beforehand must survive a refusal unchanged.
    state().PupilID = 7;
    auto* w = openScreen();
    type(nameBox(w), typed);
    click(w, "NextDe");

    QCOMPARE(message(), QStringLiteral("This pupil has already been entered"));
    // The table is unchanged and still in insertion order.
    QCOMPARE(storedNames(), QStringList({"Cara", "Ben", "Anna", "Émile", "O'Brien"}));
    QCOMPARE(state().PupilID, 7);
    QCOMPARE(forms().ifLoaded<frmNewPupil>(), w);
    // The typed text stays in the box so it can be corrected.
    QCOMPARE(nameBox(w)->text(), typed);
    QVERIFY(!forms().ifLoaded<frmGames>());
}

void tst_frmNewPupil::nameIsStoredExactlyAsTyped_data() {
    QTest::addColumn<QString>("typed");
    // Leading and trailing spaces are stored, not trimmed.
    QTest::newRow("spaces around") << " Sam ";
    // A name of only spaces counts as a name, not as empty.
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("hyphen") << "Mary-Jo";
    QTest::newRow("diaeresis") << "Zoë";
    // The text is stored literally. The count of five rows below shows nothing was deleted.
    QTest::newRow("SQL-like") << "Bob'; DELETE FROM Pupils; --";
    // Exactly fifty characters (10 + 1 + 9 + 1 + 22 + 1 + 6), the box's limit, so it fits whole.
    QTest::newRow("fifty characters")
        << QStringLiteral("Maximilian Alexander Montgomery-Fitzwilliam Junior");
}

void tst_frmNewPupil::nameIsStoredExactlyAsTyped() {
    QFETCH(QString, typed);
    Env env(false, FourPupils);
    auto* w = openFromChooser();
    QVERIFY(w);
    type(nameBox(w), typed);
    QCOMPARE(nameBox(w)->text(), typed);
    click(w, "NextDe");

    const auto pupils = Pupils::all();
    // Four seeded pupils plus one, with the new row last.
    QCOMPARE(pupils.size(), 5);
    QCOMPARE(pupils.last().name, typed);
    // The new id lies above the highest seeded id, 15.
    QVERIFY(pupils.last().id > 15);
    QCOMPARE(state().PupilID, pupils.last().id);
    QVERIFY(!forms().ifLoaded<frmErrmsg>());
    // Next replaces the add screen with the game list. The add screen is unloaded, and the chooser
    // stays loaded but hidden.
    QVERIFY(forms().ifLoaded<frmGames>() && forms().ifLoaded<frmGames>()->isVisible());
    QVERIFY(!forms().ifLoaded<frmNewPupil>());
    QVERIFY(!forms().ifLoaded<frmSelectGame>()->isVisible());

    // Back on the game list: the chooser shows the new pupil, in its box and its list.
    click(forms().ifLoaded<frmGames>(), "BackDe");
    // Back from the game list brings the chooser back, refilled to five names with the new one
    // selected.
    QComboBox* names = chooserNames();
    QVERIFY(names);
    QCOMPARE(names->currentText(), typed);
    QVERIFY(itemsOf(names).contains(typed));
    QCOMPARE(names->count(), 5);
}

void tst_frmNewPupil::backStoresNothing() {
    Env env(false, FourPupils);
    // Pupil 7 is Ben, so the chooser shows Ben again after Back.
    state().PupilID = 7;
    auto* w = openFromChooser();
    QVERIFY(w);
    type(nameBox(w), "Dora");
    click(w, "BackDe");

    // Back discards 'Dora': the four seeded names are all that remain.
    QCOMPARE(storedNames(), QStringList({"Cara", "Ben", "Anna", "Émile"}));
    QCOMPARE(state().PupilID, 7);
    // Back unloads the add screen and shows the chooser without opening the game list.
    QVERIFY(forms().ifLoaded<frmSelectGame>() && forms().ifLoaded<frmSelectGame>()->isVisible());
    QVERIFY(!forms().ifLoaded<frmNewPupil>());
    QVERIFY(!forms().ifLoaded<frmGames>());
    QComboBox* names = chooserNames();
    QVERIFY(names);
    QCOMPARE(names->currentText(), QStringLiteral("Ben"));
    QCOMPARE(names->count(), 4);
    QVERIFY(!itemsOf(names).contains(QStringLiteral("Dora")));
}

// Another tutor on the same data.mdb stores "Anna" while this one's Next is
// checking: the write lock makes this Next wait, see Anna and refuse.
void tst_frmNewPupil::sameNameFromTwoTutorsIsStoredOnce() {
    // No pupils are seeded, so afterwards the only row can be the other connection's Anna.
    Env env;
    sqlite3* other = nullptr;
    // A second connection to the same file plays the other tutor.
    QCOMPARE(sqlite3_open(env.dbPath().toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the insert stays uncommitted, so this
    // tutor cannot see Anna until the commit.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO Pupils (PupilName) VALUES ('Anna');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // The commit comes 300 ms later from another thread while the main thread is inside Next. Next
    // must wait on the lock and then read the committed row.
    std::thread otherTutor([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });

    auto* w = openScreen();
    type(nameBox(w), "anna");
    click(w, "NextDe");
    // Joining first ensures the commit has run before the handle is closed and the table is read.
    otherTutor.join();
    sqlite3_close(other);

    // Only one Anna is stored: 'anna' was refused without regard to case after the wait.
    QCOMPARE(storedNames(), QStringList({"Anna"}));
    QCOMPARE(message(), QStringLiteral("This pupil has already been entered"));
    QCOMPARE(state().PupilID, 0);
}

QTEST_MAIN(tst_frmNewPupil)
#include "tst_frmNewPupil.moc"
