// The file list: its lines, and which paths may be installed where.
#include "FileList.h"

#include <QTest>

// Each case calls FileList directly on fixed text or paths, with no files on disk.
class TestFileList : public QObject {
    Q_OBJECT
private slots:
    // Line ends of every kind (CR LF, lone LF, lone CR, mixed, a last line with no end) give the
    // same two paths. Empty lines are dropped wherever they fall, so text of nothing or only line
    // ends gives an empty list.
    void split_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("paths");
        const QStringList ab{"Tastora\\a.bmp", "Tastora\\b.wav"};
        QTest::newRow("CR LF") << QByteArray("Tastora\\a.bmp\r\nTastora\\b.wav\r\n") << ab;
        QTest::newRow("LF") << QByteArray("Tastora\\a.bmp\nTastora\\b.wav\n") << ab;
        QTest::newRow("CR") << QByteArray("Tastora\\a.bmp\rTastora\\b.wav") << ab;
        QTest::newRow("mixed, no last end") << QByteArray("Tastora\\a.bmp\nTastora\\b.wav") << ab;
        QTest::newRow("empty lines anywhere")
            << QByteArray("\r\n\r\nTastora\\a.bmp\r\n\r\n\n\rTastora\\b.wav\r\n\r\n") << ab;
        // Only empty lines are dropped: a line of two spaces is not trimmed away and comes back as
        // a path of its own.
        QTest::newRow("a line of spaces is a path")
            << QByteArray("Tastora\\a.bmp\r\n  \r\n") << QStringList{"Tastora\\a.bmp", "  "};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
        QTest::newRow("only line ends") << QByteArray("\r\n\n\r\r\n") << QStringList{};
    }
    void split() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, paths);
        QCOMPARE(FileList::split(text), paths);
    }

    // An accepted path loses its first folder and has its separators turned to slashes, doubled
    // ones collapsed. A path that climbs out, starts at a root or drive, or ends at a folder is
    // refused; refused rows carry a null destination that is never compared.
    void placement_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nested") << "Tastora\\KeyPictures\\Simple\\Upper\\A.bmp"
                                << "KeyPictures/Simple/Upper/A.bmp" << false;
        QTest::newRow("first folder dropped") << "Tastora\\data.mdb"
                                              << "data.mdb" << false;
        // With no separator there is no first folder to drop, so the whole name lands at the top
        // of the installation.
        QTest::newRow("no backslash: at the top") << "readme.txt"
                                                  << "readme.txt" << false;
        QTest::newRow("doubled backslash") << "Tastora\\\\Sound\\\\ding.wav"
                                           << "Sound/ding.wav" << false;
        QTest::newRow("slashes too") << "Tastora/Sound/ding.wav"
                                     << "Sound/ding.wav" << false;
        QTest::newRow("climbs out") << "Tastora\\..\\..\\etc\\passwd" << QString() << true;
        QTest::newRow("climbs out of the release") << "..\\secret\\x" << QString() << true;
        QTest::newRow("absolute") << "\\etc\\passwd" << QString() << true;
        QTest::newRow("absolute, slash") << "/etc/passwd" << QString() << true;
        QTest::newRow("drive") << "C:\\Windows\\x.dll" << QString() << true;
        QTest::newRow("a folder") << "Tastora\\Sound\\" << QString() << true;
        QTest::newRow("only the first folder") << "Tastora\\" << QString() << true;
    }
    void placement() {
        QFETCH(QString, path);
        QFETCH(QString, destination);
        QFETCH(bool, refused);
        // A refused path is one whose refusal message is not empty; destination is only asked of
        // paths that were accepted.
        QCOMPARE(!FileList::refusal(path).isEmpty(), refused);
        if (!refused) QCOMPARE(FileList::destination(path), destination);
    }
};

// FileList needs no event loop or widgets, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestFileList)
#include "tst_filelist.moc"
