// The installer's window: its look, the progress it shows and how it ends.
#include "Installer.h"
#include "TestSupport.h"
#include "frmInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A release of `files` pictures in a temporary folder, and where to install it.
struct Release {
    // Holds both the release (Tastora, Setup) and the places it installs to (root, home), so
    // everything a test makes goes when the Release does.
    QTemporaryDir tmp;
    // Each picture holds just "BM". The list names them with backslashes and CR LF ends, as a
    // release list is written, so Release(0) gives an empty list. The desktop entry is the
    // shortcut's source.
    explicit Release(int files) {
        QDir().mkpath(tmp.path() + "/Tastora/KeyPictures");
        QDir().mkpath(tmp.path() + "/Setup");
        QByteArray list;
        for (int i = 1; i <= files; ++i) {
            const QString name = QStringLiteral("Tastora/KeyPictures/%1.bmp").arg(i);
            QFile f(tmp.path() + '/' + name);
            if (f.open(QIODevice::WriteOnly)) f.write("BM");
            list += QString(name).replace('/', '\\').toUtf8() + "\r\n";
        }
        QFile l(tmp.path() + "/Setup/FileList.Dat");
        if (l.open(QIODevice::WriteOnly)) l.write(list);
        QFile s(tmp.path() + "/Setup/Tastora.desktop");
        if (s.open(QIODevice::WriteOnly)) s.write("[Desktop Entry]\n");
    }
    // The install folder and both shortcut folders lie under the temporary folder, so a test never
    // writes to the machine's own desktop or menus.
    Installer installer() {
        Installer i(tmp.path(), tmp.path() + "/root/opt/Brenlow/Tastora");
        i.setShortcutFolders(tmp.path() + "/home/Desktop", tmp.path() + "/home/applications");
        return i;
    }
};

// The text of the QLabel of that object name among the window's children.
QString textOf(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(name)->text();
}

} // namespace

class TestFrmInstall : public QObject {
    Q_OBJECT
private slots:
    // Only constructed, never shown: the checks are of what the window sets up before any file is
    // copied.
    void looksAsDesigned() {
        Release r(1);
        Installer installer = r.installer();
        frmInstall w(installer);
        QCOMPARE(w.size(), QSize(546, 324));
        QCOMPARE(w.windowTitle(), QStringLiteral("frmInstall"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // Rounded corners: the corner pixel is outside, the middle of each edge inside.
        QVERIFY(!w.mask().contains(QPoint(1, 1)));
        // (544, 322) is the bottom-right corner pixel of the 546 by 324 window, as (1, 1) is the
        // top-left; (273, 1) and (1, 162) lie halfway along the top and left edges.
        QVERIFY(!w.mask().contains(QPoint(544, 322)));
        QVERIFY(w.mask().contains(QPoint(273, 1)));
        QVERIFY(w.mask().contains(QPoint(1, 162)));
        QCOMPARE(textOf(&w, "Label1"), QStringLiteral("Installation"));
        QCOMPARE(textOf(&w, "Label2"), QStringLiteral("Please wait...."));
        // Shape1 is the bar's 513-pixel frame; Shape2, its fill, starts one pixel wide at the same
        // place.
        QCOMPARE(w.findChild<QWidget*>("Shape1")->geometry(), QRect(16, 272, 513, 36));
        QCOMPARE(w.findChild<QWidget*>("Shape2")->geometry(), QRect(16, 272, 1, 36));
        QCOMPARE(w.findChild<QWidget*>("Image1")->geometry(), QRect(69, 3, 402, 175));
        // The load made the installation folder.
        QVERIFY(QFileInfo(installer.installDir()).isDir());
    }

    // Showing the window starts the install; QTRY_VERIFY keeps the event loop turning until the
    // message box exists.
    void showsProgressAndEndsWithTheMessage() {
        Release r(5);
        Installer installer = r.installer();
        frmInstall w(installer);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_VERIFY(w.messageBox());
        QMessageBox* box = w.messageBox();
        QCOMPARE(box->windowTitle(), QStringLiteral("Tastora Install"));
        QCOMPARE(box->text(), QStringLiteral("Tastora installation is now complete."));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(textOf(&w, "Label4"), QStringLiteral("100%"));
        QCOMPARE(textOf(&w, "Label3"), QString());
        QCOMPARE(textOf(&w, "Label2"), QString());               // "Please wait...." goes
        // At 15 twips a pixel, 7710 twips make 514 pixels, one more than the frame's 513.
        QCOMPARE(w.findChild<QWidget*>("Shape2")->width(), 514); // 7710 twips
        QCOMPARE(finished.count(), 0);                           // until the box is closed
        box->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        // The signal's one argument is the exit code: 0 for a complete install.
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!w.isVisible());
        // The list's Tastora\KeyPictures\5.bmp lands under installDir with its first folder
        // dropped.
        QVERIFY(QFile::exists(installer.installDir() + "/KeyPictures/5.bmp"));
    }

    // The copy runs off the window's thread: each file reaches the window queued,
    // and the window paints it while the next is being copied.
    void progressIsShownWhileFilesAreCopied() {
        Release r(5);
        Installer installer = r.installer();
        frmInstall w(installer);
        QSemaphore atThird, goOn;
        // The id of the thread that ran the handler, one entry for each file's step.
        QList<Qt::HANDLE> threads;
        // Runs on the installing thread, after the window's own queued connection.
        connect(
            &w, &frmInstall::progressed, this,
            [&](const Installer::Step& s) {
                threads << QThread::currentThreadId();
                if (s.done == 3) {
                    atThird.release();
                    goOn.acquire();
                }
            },
            Qt::DirectConnection);
        w.show();
        // One permit on atThird means the installing thread has reached the third file and is now
        // waiting.
        QTRY_VERIFY(atThird.available() == 1);
        // The window thread is free meanwhile: the third file shows, painted.
        QTRY_COMPARE(textOf(&w, "Label4"), QStringLiteral("60%"));
        // As the system writes paths, not as the list does.
        QCOMPARE(textOf(&w, "Label3"), QStringLiteral("Tastora/KeyPictures/3.bmp"));
        QCOMPARE(textOf(&w, "Label2"), QStringLiteral("Please wait...."));
        const QImage shot = w.grab().toImage();
        // 15 + 3 x 1539 twips = 4632 twips = 309 pixels of red from x = 16.
        const int y = 272 + 18;
        // Red runs from x = 16 to 324, so x = 316 is inside the fill and x = 336 is past it. 3 of
        // 5 files shows as 60%.
        QCOMPARE(shot.pixelColor(16 + 300, y), QColor(Qt::red));
        QVERIFY(shot.pixelColor(16 + 320, y) != QColor(Qt::red));
        // The installing thread is still held, so the end cannot have come.
        QVERIFY(!w.messageBox());
        goOn.release();
        QTRY_VERIFY(w.messageBox());
        // Five files, five steps, none of them run on the test's thread, which is the window's.
        QCOMPARE(threads.size(), 5);
        QVERIFY(!threads.contains(QThread::currentThreadId()));
        QCOMPARE(textOf(&w, "Label4"), QStringLiteral("100%"));
        w.messageBox()->button(QMessageBox::Ok)->click();
    }

    // A failure is told as such, never as the completion, and over a bar that is not
    // full: the bar fills only when everything is done.
    void aFailureIsShownNeverTheCompletion_data() {
        // An empty list fails before any copy. A plain file put where home/Desktop should be a
        // folder fails the shortcut only after both pictures are copied, so even then the bar must
        // stay short of full.
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("blockDesktop");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty list") << 0 << false << "names no files to install";
        QTest::newRow("shortcut after the last file") << 2 << true << "home/Desktop";
    }
    void aFailureIsShownNeverTheCompletion() {
        QFETCH(int, files);
        QFETCH(bool, blockDesktop);
        QFETCH(QString, said);
        Release r(files);
        if (blockDesktop) {
            QDir().mkpath(r.tmp.path() + "/home");
            QFile f(r.tmp.path() + "/home/Desktop");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Installer installer = r.installer();
        frmInstall w(installer);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_VERIFY(w.messageBox());
        QCOMPARE(w.messageBox()->windowTitle(), QStringLiteral("Tastora Install"));
        QCOMPARE(w.messageBox()->icon(), QMessageBox::Critical);
        QVERIFY2(w.messageBox()->text().contains(said), qPrintable(w.messageBox()->text()));
        QVERIFY(w.messageBox()->text().startsWith("Tastora could not be installed."));
        QVERIFY(!w.messageBox()->text().contains("complete"));
        QVERIFY(w.findChild<QWidget*>("Shape2")->width() <
                w.findChild<QWidget*>("Shape1")->width());
        QVERIFY(textOf(&w, "Label4") != QStringLiteral("100%"));
        w.messageBox()->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        // The failure ends with code 1, both in the signal and in exitCode().
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(w.exitCode(), 1);
    }

    // Files installed, the class's database left as it was: said once, plainly.
    void aPartialSuccessIsNotAFailure() {
        // The list now also names data.mdb, and the release carries a real database. The class's
        // own data.mdb is plain text, so its content cannot be brought up to date while the
        // picture still installs.
        Release r(1);
        QVERIFY(QFile::rename(r.tmp.path() + "/Setup/FileList.Dat",
                              r.tmp.path() + "/Setup/FileList.old"));
        QFile list(r.tmp.path() + "/Setup/FileList.Dat");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Tastora\\KeyPictures\\1.bmp\r\nTastora\\data.mdb\r\n");
        list.close();
        TestSupport::makeDatabase(r.tmp.path() + "/Tastora/data.mdb", true);
        QFile::setPermissions(r.tmp.path(), QFile::permissions(r.tmp.path()) |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString classFile = r.tmp.path() + "/root/opt/Brenlow/Tastora/ClassData/data.mdb";
        QDir().mkpath(QFileInfo(classFile).path());
        QFile mine(classFile);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("Dear teacher, this is my own file.\n");
        mine.close();

        Installer installer = r.installer();
        frmInstall w(installer);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_VERIFY(w.messageBox());
        const QString text = w.messageBox()->text();
        QCOMPARE(w.messageBox()->icon(), QMessageBox::Warning);
        QVERIFY2(text.startsWith("Tastora's files are installed, but:"), qPrintable(text));
        QVERIFY2(text.contains(classFile), qPrintable(text));
        QVERIFY(!text.contains("could not be installed"));
        // Label2 is cleared here as on a complete install.
        QCOMPARE(textOf(&w, "Label2"), QString());
        w.messageBox()->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        // Code 1 although the files are there: the class's database was not upgraded.
        QCOMPARE(finished.first().first().toInt(), 1);
    }

    // With the output going to a pipe (fully buffered), the end is there before the
    // message box waits for its OK.
    void theEndReachesAPipeBeforeTheBoxWaits() {
        Release r(2);
        Installer installer = r.installer();
        // The read end stays with the test; the write end becomes the process's standard output.
        int ends[2] = {-1, -1};
        QCOMPARE(::pipe(ends), 0);
        // Anything already buffered goes to the terminal now, not into the pipe.
        std::fflush(stdout);
        // A copy of the terminal, kept to put standard output back afterwards.
        const int terminal = ::dup(STDOUT_FILENO);
        // Once stdout is on the pipe, the extra write end is closed, leaving stdout as the only
        // writer.
        QVERIFY(::dup2(ends[1], STDOUT_FILENO) >= 0);
        ::close(ends[1]);
        // Fully buffered, as output to a pipe usually is: the line only arrives while the box is
        // up if the window flushes it.
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        // The test's own log would flush the output as it writes: Qt's warnings are
        // left out meanwhile.
        const QtMessageHandler log =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QByteArray arrived;
        {
            frmInstall w(installer);
            w.show();
            QTRY_VERIFY(w.messageBox());
            QVERIFY(w.messageBox()->isVisible());
            ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
            char buffer[256];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
                arrived.append(buffer, int(n));
            // Restored only after the read, so nothing written from here on counts as having
            // arrived.
            qInstallMessageHandler(log);
            std::fflush(stdout);
            ::dup2(terminal, STDOUT_FILENO);
            // Line-buffered again when the restored output is a terminal, fully buffered
            // otherwise.
            std::setvbuf(stdout, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
            w.messageBox()->button(QMessageBox::Ok)->click();
        }
        ::close(terminal);
        ::close(ends[0]);
        // Exactly the completion line, and nothing else, was in the pipe before OK was pressed.
        QCOMPARE(arrived, QByteArray("Tastora installation is now complete.\n"));
    }

    // Without its shortcut the release still installs: the end is the completion with
    // a warning, named as such, and the exit code says installed.
    void aMissingShortcutIsAWarningAfterACompleteInstall() {
        Release r(2);
        // Only the desktop entry goes; every listed file is still there to copy.
        QVERIFY(QFile::remove(r.tmp.path() + "/Setup/Tastora.desktop"));
        Installer installer = r.installer();
        frmInstall w(installer);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_VERIFY(w.messageBox());
        const QString text = w.messageBox()->text();
        // The completion sentence comes first, then a blank line and the warning naming the
        // missing entry.
        QVERIFY2(text.startsWith("Tastora installation is now complete.\n\nWarning: "),
                 qPrintable(text));
        QVERIFY2(text.contains("Setup/Tastora.desktop"), qPrintable(text));
        QVERIFY(!text.contains("could not be installed"));
        QCOMPARE(w.messageBox()->icon(), QMessageBox::Warning);
        QCOMPARE(textOf(&w, "Label4"), QStringLiteral("100%"));
        w.messageBox()->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        // Unlike the database case, a missing shortcut still ends with code 0.
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(QFile::exists(installer.installDir() + "/KeyPictures/2.bmp"));
    }

    // Unattended, the window emits finished with 0 straight away and never makes a message box.
    void unattendedEndsWithoutABox() {
        Release r(3);
        Installer installer = r.installer();
        frmInstall w(installer);
        w.setUnattended(true);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!w.messageBox());
    }
};

// QTEST_MAIN makes the QApplication that the window and its message box need.
QTEST_MAIN(TestFrmInstall)
#include "tst_frminstall.moc"
