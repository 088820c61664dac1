// The built program: starting without a usable data.mdb prints a clear message and
// exits with a failure, leaving the file alone.
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void refusesToStartWithoutItsDatabase_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed") << QByteArray() << "does not exist";
        QTest::newRow("corrupt") << QByteArray(8192, '\x17') << "not a database";
    }
    void refusesToStartWithoutItsDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString program = dir.path() + "/Tastora";
        QVERIFY(QFile::copy(TestSupport::programDir() + "/Tastora", program));
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        if (!content.isNull()) {
            QFile f(dir.path() + "/data.mdb");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program, {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY(p.exitCode() != 0);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains(dir.path() + "/data.mdb") && err.contains(reason), qPrintable(err));
        if (!content.isNull()) {
            QFile f(dir.path() + "/data.mdb");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
