// The case-blind resolver and the picture loader.
#include "TestSupport.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QtTest>

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    // Each row puts one file on disk at onDisk and then asks for asked: backslashes, any letter
    // case and non-ASCII letters in asked still find the file, while a path that climbs out with
    // .. or an empty path finds nothing.
    void resolve_data() {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact") << "KeyPictures/Simple/Plain/B.bmp" << "KeyPictures/Simple/Plain/B.bmp" << true;
        QTest::newRow("extension case") << "KeyPictures/Simple/Plain/c.BMP" << "KeyPictures\\Simple\\Plain\\C.bmp" << true;
        QTest::newRow("folder case") << "keypictures/simple/back/x.bmp" << "KeyPictures\\Simple\\Back\\X.BMP" << true;
        QTest::newRow("non-ascii") << "Sound/Émile.wav" << "sound/émile.WAV" << true;
        QTest::newRow("missing") << "Sound/a.wav" << "Sound/b.wav" << false;
        QTest::newRow("escape") << "a.wav" << "Sound/../a.wav" << false;
        QTest::newRow("empty") << "a.wav" << "" << false;
    }
    void resolve() {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        TestSupport::Env env;
        // The folders of onDisk are made first, because QImage::save writes only the file itself;
        // the 4x4 BMP only has to exist.
        QDir().mkpath(QFileInfo(env.dir() + '/' + onDisk).path());
        QImage(4, 4, QImage::Format_RGB32).save(env.dir() + '/' + onDisk, "BMP");
        // Cleared so that each row's lookup starts without results kept from earlier rows.
        ProgramFolder::clearCache();
        const QString got = ProgramFolder::resolve(asked);
        // A hit is the path as spelt on disk under env.dir(), not as asked; a miss is an empty
        // QString.
        QCOMPARE(got, found ? env.dir() + '/' + onDisk : QString());
    }

    // The path comes back unchanged, space included.
    void shortPathIsThePathItself() { QCOMPARE(ProgramFolder::GetShortPath("/opt/x y"), QString("/opt/x y")); }

    void missingOrBrokenPictureIsBlank() {
        TestSupport::Env env;
        QDir().mkpath(env.dir() + "/KeyPictures");
        // Text in a .bmp file is found by name but cannot be decoded, so it gives the unreadable
        // warning rather than the not-found one.
        QFile broken(env.dir() + "/KeyPictures/broken.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QImage img(10, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(env.dir() + "/KeyPictures/good.bmp", "BMP");

        // Each ignoreMessage comes before its call; QtTest fails the test if that warning is never
        // emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Picture not found"));
        QVERIFY(Pictures::load("KeyPictures\\nothing.bmp").isNull());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Picture unreadable"));
        QVERIFY(Pictures::load("KeyPictures\\BROKEN.BMP").isNull());
        // Letter case differs from the disk in both folder and file name, yet the 10x8 picture
        // loads at its size.
        QCOMPARE(Pictures::load("keypictures\\Good.BMP").size(), QSize(10, 8));
        // A miss is remembered: no second warning, still blank.
        QTest::failOnWarning(QRegularExpression("Picture"));
        QVERIFY(Pictures::load("KeyPictures\\nothing.bmp").isNull());
    }
};

// QTEST_MAIN runs every private slot, feeding each test the rows from its _data slot.
QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
