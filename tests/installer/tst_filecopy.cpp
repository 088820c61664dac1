// Copying one file: only files that lie in the release folder itself, and whole.
#include "FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class TestFileCopy : public QObject {
    Q_OBJECT
private slots:
    // A source that ends before the size it had when it was opened is a failure,
    // in the kernel's copy and in plain reads and writes alike (a pipe takes no
    // kernel copy).
    void shortSourceFails_data() {
        QTest::addColumn<bool>("toPipe");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("copied");
        QTest::newRow("to a file, whole") << false << 10 << true;
        QTest::newRow("to a file, short") << false << 20 << false;
        QTest::newRow("to a pipe, whole") << true << 10 << true;
        QTest::newRow("to a pipe, short") << true << 20 << false;
    }
    void shortSourceFails() {
        QFETCH(bool, toPipe);
        QFETCH(int, size);
        QFETCH(bool, copied);
        QTemporaryDir tmp;
        QFile src(tmp.path() + "/src");
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write("0123456789");
        src.close();
        FileCopy::Fd in = ::open(QFile::encodeName(src.fileName()).constData(), O_RDONLY);
        QVERIFY(in >= 0);
        int pipeEnds[2] = {-1, -1};
        FileCopy::Fd out;
        FileCopy::Fd readEnd;
        if (toPipe) {
            QCOMPARE(::pipe(pipeEnds), 0);
            readEnd = pipeEnds[0];
            out = pipeEnds[1];
        } else {
            out = ::open(QFile::encodeName(tmp.path() + "/out").constData(),
                         O_WRONLY | O_CREAT | O_EXCL, 0600);
        }
        QVERIFY(out >= 0);
        errno = EINVAL;
        QCOMPARE(FileCopy::copyBytes(in, out, size), copied);
        if (!copied) QCOMPARE(errno, 0); // the file ended: no system error to tell
        // The bytes that arrived are the file's.
        QByteArray got;
        if (toPipe) {
            char buffer[32];
            const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
            got = QByteArray(buffer, int(n));
        } else {
            QFile o(tmp.path() + "/out");
            QVERIFY(o.open(QIODevice::ReadOnly));
            got = o.readAll();
        }
        QCOMPARE(got, QByteArray("0123456789"));
    }

    // A copy that comes out short is not installed: the failure names the file, and
    // the place keeps what it held.
    void aShortCopyIsNotInstalled() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/Tastora"));
        QFile src(tmp.path() + "/Tastora/a.bmp");
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write("0123456789");
        src.close();
        QFile old(tmp.path() + "/a.bmp");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("before");
        old.close();
        FileCopy::Source source = FileCopy::ReleaseFolder(tmp.path()).open({"Tastora", "a.bmp"});
        source.st.st_size += 5; // as if the file had shrunk since it was looked at
        QString said;
        try {
            FileCopy::write(source, tmp.path() + "/a.bmp");
        } catch (const InstallError& e) {
            said = e.message();
        }
        QVERIFY2(said.contains(tmp.path() + "/Tastora/a.bmp") && said.contains("ended before"),
                 qPrintable(said));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("before"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bmp"});
    }

    // Links in the release folder, to a file or a folder, are refused by name.
    void linksAreRefused_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("link"); // relative to the release folder
        QTest::newRow("a file") << QStringList{"Tastora", "Tastora.png"} << "Tastora/Tastora.png";
        QTest::newRow("a folder") << QStringList{"Tastora", "Linked", "a.bmp"} << "Tastora/Linked";
    }
    void linksAreRefused() {
        QFETCH(QStringList, parts);
        QFETCH(QString, link);
        QTemporaryDir tmp;
        const QString release = tmp.path() + "/release";
        QVERIFY(QDir().mkpath(release + "/Tastora"));
        QVERIFY(QDir().mkpath(tmp.path() + "/outside"));
        QFile secret(tmp.path() + "/outside/a.bmp");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        QVERIFY(QFile::link(tmp.path() + (link.endsWith(".png") ? "/outside/a.bmp" : "/outside"),
                            release + '/' + link));
        QString said;
        try {
            FileCopy::ReleaseFolder(release).open(parts);
        } catch (const InstallError& e) {
            said = e.message();
        }
        QVERIFY2(said.contains(release + '/' + link + " is a link"), qPrintable(said));
    }

    // A copy into an open folder lands in that folder, whatever its path has come to
    // name since it was opened: its old name now a link elsewhere, a link in place of
    // the file's own name and of the name it is written under first.
    void aCopyLandsInTheFolderThatWasOpened() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/Tastora"));
        QVERIFY(QDir().mkpath(tmp.path() + "/Sound"));
        QVERIFY(QDir().mkpath(tmp.path() + "/elsewhere"));
        QFile src(tmp.path() + "/Tastora/ding.wav");
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write("RIFF");
        src.close();
        const FileCopy::Source source =
            FileCopy::ReleaseFolder(tmp.path()).open({"Tastora", "ding.wav"});
        const FileCopy::Fd folder =
            ::open(QFile::encodeName(tmp.path() + "/Sound").constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QVERIFY(QFile::rename(tmp.path() + "/Sound", tmp.path() + "/Sound.moved"));
        QVERIFY(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/Sound"));
        QVERIFY(QFile::link(tmp.path() + "/elsewhere/x", tmp.path() + "/Sound.moved/ding.wav"));
        QVERIFY(
            QFile::link(tmp.path() + "/elsewhere/y", tmp.path() + "/Sound.moved/.ding.wav.new"));
        FileCopy::writeAt(source, folder, "ding.wav", tmp.path() + "/Sound/ding.wav");
        const QString landed = tmp.path() + "/Sound.moved/ding.wav";
        QVERIFY(!QFileInfo(landed).isSymLink());
        QFile copy(landed);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("RIFF"));
        QCOMPARE(QFileInfo(landed).permissions() & QFileDevice::WriteOther,
                 QFileDevice::Permissions());
        QCOMPARE(
            QDir(tmp.path() + "/elsewhere")
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList());
        QCOMPARE(
            QDir(tmp.path() + "/Sound.moved")
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"ding.wav"});
    }

    void onlyPlainFilesAreOpened() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/Tastora/folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(tmp.path() + "/Tastora/pipe").constData(), 0600), 0);
        for (const char* name : {"folder", "pipe"}) {
            QString said;
            try {
                FileCopy::ReleaseFolder(tmp.path()).open({"Tastora", name});
            } catch (const InstallError& e) {
                said = e.message();
            }
            QVERIFY2(said.contains("it is not a file"), qPrintable(said));
        }
        QFile f(tmp.path() + "/Tastora/a.bmp");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BM");
        f.close();
        const FileCopy::Source s = FileCopy::ReleaseFolder(tmp.path()).open({"Tastora", "a.bmp"});
        QCOMPARE(qint64(s.st.st_size), 2);
    }
};

QTEST_APPLESS_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
