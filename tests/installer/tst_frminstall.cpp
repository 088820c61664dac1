// The installer's window: its look, the progress it shows and how it ends.
#include "Installer.h"
#include "frmInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A release of `files` pictures in a temporary folder, and where to install it.
struct Release {
    QTemporaryDir tmp;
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
    Installer installer() {
        Installer i(tmp.path(), tmp.path() + "/root/opt/Brenlow/Tastora");
        i.setShortcutFolders(tmp.path() + "/home/Desktop", tmp.path() + "/home/applications");
        return i;
    }
};

QString textOf(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(name)->text();
}

} // namespace

class TestFrmInstall : public QObject {
    Q_OBJECT
private slots:
    void looksAsDesigned() {
        Release r(1);
        Installer installer = r.installer();
        frmInstall w(installer);
        QCOMPARE(w.size(), QSize(546, 324));
        QCOMPARE(w.windowTitle(), QStringLiteral("frmInstall"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // Rounded corners: the corner pixel is outside, the middle of each edge inside.
        QVERIFY(!w.mask().contains(QPoint(1, 1)));
        QVERIFY(!w.mask().contains(QPoint(544, 322)));
        QVERIFY(w.mask().contains(QPoint(273, 1)));
        QVERIFY(w.mask().contains(QPoint(1, 162)));
        QCOMPARE(textOf(&w, "Label1"), QStringLiteral("Installation"));
        QCOMPARE(textOf(&w, "Label2"), QStringLiteral("Please wait...."));
        QCOMPARE(w.findChild<QWidget*>("Shape1")->geometry(), QRect(16, 272, 513, 36));
        QCOMPARE(w.findChild<QWidget*>("Shape2")->geometry(), QRect(16, 272, 1, 36));
        QCOMPARE(w.findChild<QWidget*>("Image1")->geometry(), QRect(69, 3, 402, 175));
        // The load made the installation folder.
        QVERIFY(QFileInfo(installer.installDir()).isDir());
    }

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
        QCOMPARE(w.findChild<QWidget*>("Shape2")->width(), 514); // 7710 twips
        QCOMPARE(finished.count(), 0);                           // until the box is closed
        box->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!w.isVisible());
        QVERIFY(QFile::exists(installer.installDir() + "/KeyPictures/5.bmp"));
    }

    void aFailureIsShownNeverTheCompletion() {
        Release r(0); // an empty list
        Installer installer = r.installer();
        frmInstall w(installer);
        QSignalSpy finished(&w, &frmInstall::finished);
        w.show();
        QTRY_VERIFY(w.messageBox());
        QCOMPARE(w.messageBox()->windowTitle(), QStringLiteral("Tastora Install"));
        QCOMPARE(w.messageBox()->icon(), QMessageBox::Critical);
        QVERIFY(w.messageBox()->text().contains("names no files to install"));
        QVERIFY(!w.messageBox()->text().contains("complete"));
        w.messageBox()->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(w.exitCode(), 1);
    }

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

QTEST_MAIN(TestFrmInstall)
#include "tst_frminstall.moc"
