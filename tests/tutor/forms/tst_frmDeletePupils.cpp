/*
 * Drives the delete-pupils screen through its list and its Delete and Close buttons against a
 * database seeded per test. It then checks three things: the Pupils rows left, the list entries,
 * and the chooser that Close brings up. The helpers read the list as "id - name" texts. They
 * highlight an entry with a real mouse click, finding it by its letters so that wrapped entries
 * still match. They read ids back from Pupils and from Hall_of_Fame. Each test builds its own Env
 * with only the rows it needs.
 */
#include "TestSupport.h"
#include "TextChecks.h"

#include "core/SharedState.h"
#include "data/Database.h"
#include "data/Pupils.h"
#include "data/Statement.h"
#include "forms/Forms.h"
#include "forms/frmDeletePupils.h"
#include "forms/frmErrmsg.h"
#include "forms/frmSelectGame.h"
#include "widgets/ImageButton.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

using TestSupport::Env;

namespace {

using TestSupport::click;
using TestSupport::itemsOf;
using TestSupport::message;

// Ids in the table's order that is not the alphabetical one, with results for Ben.
const QString Register = QStringLiteral(
    "INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (3, 'Cara'), (7, 'Ben'), (12, 'Anna');"
    "INSERT INTO Hall_of_Fame (Pupil_id, TimeTaken, TheDate, TimeLimit, Points, GameID, timeplayed)"
    " VALUES (7, '0:40', '2024-03-01', 60, 33, 7, '10:15:00'), (12, '1:10', '2024-03-01', 120, 42, "
    "7, "
    "'10:20:00');");

// Compared exactly against the shown message, so a change of wording must be made here too.
const QString NoSelectionMessage =
    QStringLiteral("Please highlight a name from the list before trying to delete.");

// get loads the screen on first touch; showing it lets mouse clicks reach the list.
frmDeletePupils* openScreen() {
    auto* w = forms().get<frmDeletePupils>();
    w->show();
    return w;
}

QListWidget* list(frmDeletePupils* w) {
    return w->findChild<QListWidget*>(QStringLiteral("lbkids"));
}

// Texts come in row order, so comparisons check the order as well as the names.
QStringList entries(frmDeletePupils* w) {
    QStringList texts;
    for (int i = 0; i < list(w)->count(); ++i)
        texts << list(w)->item(i)->text();
    return texts;
}

// A long entry goes on over more lines: it is found by what it spells.
void highlight(frmDeletePupils* w, const QString& entry) {
    QStringList spelt;
    for (const QString& e : entries(w))
        spelt << TextChecks::letters(e);
    // Letters alone are compared, so line breaks inserted into a long entry do not stop the match.
    const int row = int(spelt.indexOf(TextChecks::letters(entry)));
    // Exactly one row may spell the entry; two matches fail here rather than clicking the wrong
    // pupil.
    QVERIFY2(row >= 0 && spelt.count(TextChecks::letters(entry)) == 1, qPrintable(entry));
    QListWidgetItem* item = list(w)->item(row);
    // Clicking the centre of the item's drawn rectangle selects it the way a teacher would.
    QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, {},
                      list(w)->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

// The chooser that Close shows, once it is active: its name box.
QComboBox* chooserNames() {
    auto* chooser = forms().ifLoaded<frmSelectGame>();
    // Null when the chooser is not loaded, hidden, or never becomes active; callers verify the
    // result.
    if (!chooser || !chooser->isVisible() || !QTest::qWaitForWindowActive(chooser)) return nullptr;
    return chooser->findChild<QComboBox*>(QStringLiteral("cmbPupils"));
}

QList<int> storedIds() {
    QList<int> ids;
    for (const auto& p : Pupils::all())
        ids << p.id;
    return ids;
}

QList<int> resultOwners() {
    QList<int> ids;
    // Ordered by Result_id, the owners come in insertion order: with Register this is 7 then 12.
    Statement st(DB(), QStringLiteral("SELECT Pupil_id FROM Hall_of_Fame ORDER BY Result_id"));
    while (st.step())
        ids << st.value(0).toInt();
    return ids;
}

} // namespace

class tst_frmDeletePupils : public QObject {
    Q_OBJECT
private slots:
    void listsEveryPupilInTheTablesOrder();
    void deletesExactlyTheHighlightedPupil_data();
    void deletesExactlyTheHighlightedPupil();
    void namesOfAnyKindAreDeletable_data();
    void namesOfAnyKindAreDeletable();
    void longNamesShowWholeOnMoreLines_data();
    void longNamesShowWholeOnMoreLines();
    void deleteWithNothingHighlightedShowsMessage();
    void deletingTheOnlyPupilEmptiesTheList();
    void pupilDeletedBehindTheScreensBackDeletesNothingElse();
    void closeShowsAFreshChooserWithoutTheDeletedPupil();
};

// Register inserts 3 Cara, 7 Ben, 12 Anna; the list keeps this table order rather than the
// alphabetical one, and nothing starts highlighted.
void tst_frmDeletePupils::listsEveryPupilInTheTablesOrder() {
    Env env(false, Register);
    auto* w = openScreen();
    QCOMPARE(entries(w), QStringList({"3 - Cara", "7 - Ben", "12 - Anna"}));
    QVERIFY(list(w)->selectedItems().isEmpty());
}

void tst_frmDeletePupils::deletesExactlyTheHighlightedPupil_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QStringList>("shown");
    // One row deletes a one-digit id and one a two-digit id; in each, exactly the other two ids
    // must remain.
    QTest::newRow("one-digit id") << "7 - Ben" << QList<int>{3, 12}
                                  << QStringList{"3 - Cara", "12 - Anna"};
    QTest::newRow("two-digit id") << "12 - Anna" << QList<int>{3, 7}
                                  << QStringList{"3 - Cara", "7 - Ben"};
}

void tst_frmDeletePupils::deletesExactlyTheHighlightedPupil() {
    QFETCH(QString, entry);
    QFETCH(QList<int>, left);
    QFETCH(QStringList, shown);
    Env env(false, Register);
    // Ben is made the current pupil, so the check after the delete shows the screen leaves PupilID
    // alone even when that pupil goes.
    state().PupilID = 7;
    auto* w = openScreen();
    highlight(w, entry);
    click(w, "DeleteDe");

    QCOMPARE(storedIds(), left);
    QCOMPARE(entries(w), shown);
    QVERIFY(list(w)->selectedItems().isEmpty());
    QVERIFY(!forms().ifLoaded<frmErrmsg>());
    // Their results stay, and the current pupil is not this screen's business.
    QCOMPARE(resultOwners(), QList<int>({7, 12}));
    QCOMPARE(state().PupilID, 7);

    // Nothing is highlighted after a delete: a second Delete only asks.
    click(w, "DeleteDe");
    QCOMPARE(message(), NoSelectionMessage);
    QCOMPARE(storedIds(), left);
}

void tst_frmDeletePupils::namesOfAnyKindAreDeletable_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("hyphen") << "Mary-Jo";
    QTest::newRow("spaced hyphen") << "Jo - Ann";
    QTest::newRow("diaeresis") << "Zoë";
    QTest::newRow("fifty characters") << "Maximilian Alexander Montgomery-Fitzwilliam Junior";
}

void tst_frmDeletePupils::namesOfAnyKindAreDeletable() {
    QFETCH(QString, name);
    Env env(false, Register);
    const int id = Pupils::add(name);
    // Register's highest id is 12, so the added pupil's id must be above it.
    QVERIFY(id > 12);
    auto* w = openScreen();
    const QString entry = QString::number(id) + " - " + name;
    // The new pupil is the last entry; only letters are compared because a long name may be
    // wrapped.
    QCOMPARE(TextChecks::letters(entries(w).last()), TextChecks::letters(entry));

    highlight(w, entry);
    click(w, "DeleteDe");
    // Only Register's three pupils remain, so a name with any of these characters deleted its own
    // row.
    QCOMPARE(storedIds(), QList<int>({3, 7, 12}));
    QCOMPARE(entries(w), QStringList({"3 - Cara", "7 - Ben", "12 - Anna"}));
}

// The teacher sees every name whole: a long entry goes on to further lines, each as
// wide as the list, and the list never scrolls sideways. It still deletes its pupil.
void tst_frmDeletePupils::longNamesShowWholeOnMoreLines_data() {
    QTest::addColumn<QString>("name");
    for (const TextChecks::Name& n : TextChecks::longNames())
        QTest::newRow(n.row) << n.name;
}

void tst_frmDeletePupils::longNamesShowWholeOnMoreLines() {
    QFETCH(QString, name);
    Env env(false, Register);
    const int id = Pupils::add(name);
    auto* w = openScreen();
    QListWidget* kids = list(w);
    QListWidgetItem* item = kids->item(kids->count() - 1);
    QCOMPARE(TextChecks::letters(item->text()),
             TextChecks::letters(QString::number(id) + " - " + name));

    const QFontMetrics metrics(kids->font());
    // The focus frame margin plus one pixel, on each side: with a margin of 2 this gives 2 * (2 +
    // 1) = 6 pixels.
    const int margins = 2 * (kids->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QStringList lines = item->text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) + margins <= kids->viewport()->width(),
                 qPrintable(line));
    const QRect shown = kids->visualItemRect(item);
    QVERIFY(shown.left() >= 0 && shown.right() < kids->viewport()->width());
    // Each extra line adds one line spacing: three lines need the font height plus 2 *
    // lineSpacing.
    QVERIFY(shown.height() >= metrics.height() + int(lines.size() - 1) * metrics.lineSpacing());
    // A maximum of 0 means the scroll bar cannot move, so the list never scrolls sideways.
    QCOMPARE(kids->horizontalScrollBar()->maximum(), 0);

    QTest::mouseClick(kids->viewport(), Qt::LeftButton, {}, shown.center());
    QVERIFY(item->isSelected());
    click(w, "DeleteDe");
    QCOMPARE(storedIds(), QList<int>({3, 7, 12}));
}

void tst_frmDeletePupils::deleteWithNothingHighlightedShowsMessage() {
    Env env(false, Register);
    auto* w = openScreen();
    click(w, "DeleteDe");

    QCOMPARE(message(), NoSelectionMessage);
    QCOMPARE(storedIds(), QList<int>({3, 7, 12}));
    QCOMPARE(entries(w).size(), 3);
    // With nothing highlighted, Delete leaves the screen loaded as the same object.
    QCOMPARE(forms().ifLoaded<frmDeletePupils>(), w);
}

void tst_frmDeletePupils::deletingTheOnlyPupilEmptiesTheList() {
    Env env(false, QStringLiteral("INSERT INTO Pupils (Pupil_ID, PupilName) VALUES (5, 'Solo');"));
    auto* w = openScreen();
    highlight(w, "5 - Solo");
    click(w, "DeleteDe");

    QVERIFY(storedIds().isEmpty());
    QCOMPARE(list(w)->count(), 0);
    QCOMPARE(forms().ifLoaded<frmDeletePupils>(), w);
    QVERIFY(w->isVisible());

    // After the last pupil goes, Close must show a chooser with an empty name box.
    click(w, "CloseDe");
    QComboBox* names = chooserNames();
    QVERIFY(names);
    QCOMPARE(names->count(), 0);
    QVERIFY(names->currentText().isEmpty());
}

// Another tutor removes Ben while the teacher has him highlighted: Delete then
// takes no one else, and the list shows what is left.
void tst_frmDeletePupils::pupilDeletedBehindTheScreensBackDeletesNothingElse() {
    Env env(false, Register);
    auto* w = openScreen();
    highlight(w, "7 - Ben");
    // The row goes directly in the database while the list still shows Ben highlighted.
    env.exec("DELETE FROM Pupils WHERE Pupil_ID = 7;");
    click(w, "DeleteDe");

    // Delete removed no other pupil, and the list was read again to show who is left.
    QCOMPARE(storedIds(), QList<int>({3, 12}));
    QCOMPARE(entries(w), QStringList({"3 - Cara", "12 - Anna"}));
    QVERIFY(!forms().ifLoaded<frmErrmsg>());
}

// The teacher's way in and out: Alt+D on the chooser unloads it; Close loads it
// afresh, and it lists only who is left. The deleted pupil was the current one,
// so the box shows the first name again.
void tst_frmDeletePupils::closeShowsAFreshChooserWithoutTheDeletedPupil() {
    Env env(false, Register);
    state().PupilID = 7;
    auto* chooser = forms().get<frmSelectGame>();
    chooser->show();
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    // Alt+D on the chooser loads the delete screen and unloads the chooser.
    QTest::keyClick(chooser, Qt::Key_D, Qt::AltModifier);
    auto* w = forms().ifLoaded<frmDeletePupils>();
    QVERIFY(w);
    QVERIFY(!forms().ifLoaded<frmSelectGame>());
    // Flushing deletes the old chooser object, so the chooser Close brings up must be a new load.
    TestSupport::flushDeletes();

    highlight(w, "7 - Ben");
    click(w, "DeleteDe");
    click(w, "CloseDe");

    QVERIFY(!forms().ifLoaded<frmDeletePupils>());
    QComboBox* names = chooserNames();
    QVERIFY(names);
    // The chooser lists names alphabetically, unlike the delete screen's table order, and Ben is
    // gone.
    QCOMPARE(itemsOf(names), QStringList({"Anna", "Cara"}));
    QCOMPARE(names->currentText(), QStringLiteral("Anna"));
    // PupilID keeps the deleted pupil's id; only the box falls back to the first name.
    QCOMPARE(state().PupilID, 7);
}

QTEST_MAIN(tst_frmDeletePupils)
#include "tst_frmDeletePupils.moc"
