// The windows of each kind of game leave each other whole: every window lies on the
// screen, and no control of one window lies under another window of the same game,
// on the classroom screens of 1024x768 and 1280x1024.
//
// One process has one screen, so the test runs itself once per screen size, each run
// on an offscreen screen of that size.
#include "TestSupport.h"
#include "core/SharedState.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/frmSimpleKeyBoard.h"
#include "forms/frmTypingTest.h"
#include "games/GameTypes.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace {

const char* const ScreenVariable = "TASTORA_TEST_SCREEN";

// Every visible window of the tutor.
QList<QWidget*> shownWindows() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(w) && w->isVisible()) windows << w;
    return windows;
}

// The controls of `window` as the screen shows them: every visible child, on screen.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (c->isVisible() && c->window() == window) controls << c;
    return controls;
}

QRect onScreen(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

// One screen size: the game windows of each kind of game, as they open.
class GameWindowPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QSize asked = QSize(qEnvironmentVariable(ScreenVariable).section('x', 0, 0).toInt(),
                                  qEnvironmentVariable(ScreenVariable).section('x', 1, 1).toInt());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), asked);
    }

    // One game of each kind in the game-type table.
    void eachKindOfGame_data() {
        QTest::addColumn<int>("templateId");
        std::map<GameKind, int> firstOfKind;
        for (int id = 1; id <= 200; ++id)
            if (gameType(id).kind != GameKind::None) firstOfKind.try_emplace(gameType(id).kind, id);
        QVERIFY(firstOfKind.size() >= 7);
        for (const auto& [kind, id] : firstOfKind)
            QTest::addRow("template %d", id) << id;
    }
    void eachKindOfGame() {
        QFETCH(int, templateId);
        TestSupport::Env env(true);
        state().TemplateID = templateId;
        state().PupilID = 1;
        state().TimeLimit = 60;
        if (gameType(templateId).typingTest())
            forms().show<frmTypingTest>();
        else
            forms().show<frmSimpleKeyBoard>(); // opens the stopwatch and the side windows

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QList<QWidget*> windows = shownWindows();
        QVERIFY(!windows.isEmpty());
        QStringList faults;
        for (QWidget* w : windows) {
            if (!screen.contains(w->frameGeometry()))
                faults << QStringLiteral("%1 at %2,%3 %4x%5 is not whole on the screen")
                              .arg(w->objectName())
                              .arg(w->x())
                              .arg(w->y())
                              .arg(w->width())
                              .arg(w->height());
            for (QWidget* other : windows) {
                if (other == w) continue;
                for (QWidget* c : controlsOf(w))
                    if (onScreen(c).intersects(other->frameGeometry()))
                        faults << QStringLiteral("%1's %2 lies under %3")
                                      .arg(w->objectName(), c->objectName(), other->objectName());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

// Runs GameWindowPlaces on a screen of each size.
class ScreenSizes : public QObject {
    Q_OBJECT
private slots:
    void gameWindowsLeaveEachOtherWhole_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
    }
    void gameWindowsLeaveEachOtherWhole() {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"({"screens": [{"name": "Class screen", "x": 0, "y": 0,
            "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(size.width())
                         .arg(size.height())
                         .toUtf8());
        config.close();

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config.fileName());
        env.insert(QString::fromLatin1(ScreenVariable),
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(run.waitForFinished(240000));
        QStringList failures;
        for (const QByteArray& line : run.readAll().split('\n'))
            if (line.startsWith("FAIL!")) failures << QString::fromUtf8(line);
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(failures.join('\n')));
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(ScreenVariable)) {
        QApplication app(argc, argv);
        GameWindowPlaces places;
        return QTest::qExec(&places, argc, argv);
    }
    QCoreApplication app(argc, argv);
    ScreenSizes sizes;
    return QTest::qExec(&sizes, argc, argv);
}

#include "tst_GameWindowPlaces.moc"
