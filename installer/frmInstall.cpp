/*
 * Builds the installer window from fixed twip positions, makes the installation folder while it
 * loads and keeps any failure for later, and on first show runs Installer::install on a QThread.
 * Each copied file comes back as a queued progressed signal to showStep. When the thread ends,
 * installed() sorts the outcome into one of four ends, and finish() prints it, sets the exit code
 * and closes, at once when unattended or after the message box.
 */
#include "frmInstall.h"

#include "FileList.h"
#include "Icon.h"
#include "Progress.h"
#include "platform/WindowStyle.h"
#include "widgets/TitlePicture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>

using WindowStyle::twips;

namespace {

QLabel* label(QWidget* parent, const char* name, const QRect& place, const QString& text,
              Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignTop);
    l->setFont(WindowStyle::tutorFont(14.25));
    return l;
}

QWidget* rectangle(QWidget* parent, const char* name, const QRect& place, const char* fill) {
    auto* r = new QWidget(parent);
    r->setObjectName(QLatin1String(name));
    r->setGeometry(place);
    r->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the fill and border to this widget alone, not its children.
    r->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid black; }")
                         .arg(QLatin1String(name), QLatin1String(fill)));
    return r;
}

} // namespace

frmInstall::frmInstall(Installer& installer, QWidget* parent)
    : QWidget(parent), installer_(installer) {
    setObjectName(QStringLiteral("frmInstall"));
    setWindowTitle(QStringLiteral("frmInstall"));
    setWindowIcon(QPixmap::fromImage(Icon::draw(64)));
    WindowStyle::makeToolWindow(this);
    WindowStyle::paintYellow(this);
    setFixedSize(twips(8190), twips(4860));

    new TitlePicture(QStringLiteral("Image1"), this, twips(1035, 45, 6030, 2625));
    label(this, "Label1", twips(165, 2775, 7815, 300), QStringLiteral("Installation"),
          Qt::AlignHCenter);
    Label2 = label(this, "Label2", twips(165, 3180, 7815, 390), QStringLiteral("Please wait...."),
                   Qt::AlignHCenter);
    Label3 = label(this, "Label3", twips(210, 3660, 7815, 390), QStringLiteral("Please wait...."),
                   Qt::AlignLeft);
    Shape1 = rectangle(this, "Shape1", twips(240, 4080, Progress::FrameWidth, 540), "transparent");
    Shape2 = rectangle(this, "Shape2", twips(240, 4080, int(Progress::StartWidth), 540), "#FF0000");
    Label4 = label(this, "Label4", twips(330, 4140, 7545, 420), QString(), Qt::AlignHCenter);
    Label4->setFont(WindowStyle::tutorFont(14.25, true));
    // Black: red lettering would vanish into the red bar beneath it.
    QPalette black = Label4->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(black);
    Label4->raise();

    // Rounded corners: quarter ellipses of 40 x 40 pixels.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 20, 20);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    WindowStyle::centreOnScreen(this);

    // Queued, since progressed is emitted on the installing thread and the labels may only be
    // touched on the window's.
    connect(this, &frmInstall::progressed, this, &frmInstall::showStep, Qt::QueuedConnection);

    try {
        installer_.makeInstallFolder();
    } catch (const InstallError& e) {
        loadFailure_ = e.message(); // told when the window shows
    }
}

frmInstall::~frmInstall() {
    // The thread uses this window and the installer, so it must end before either goes.
    if (thread_) thread_->wait();
}

void frmInstall::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once, when first shown, after the window has painted itself.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &frmInstall::InstallPackage);
    }
}

void frmInstall::showStep(const Installer::Step& step) {
    // Twips to pixels, rounded: a full 7695-twip bar is 513 pixels wide.
    Shape2->resize(int(std::lround(step.barWidth / WindowStyle::TwipsPerPixel)), Shape2->height());
    Label3->setText(FileList::shown(step.path));
    Label4->setText(step.percent);
}

void frmInstall::InstallPackage() {
    // Does nothing once ended or once the thread exists, so a second call starts no second
    // installation.
    if (exitCode_ >= 0 || thread_) return;
    if (!loadFailure_.isEmpty()) {
        finish(End::Failed, loadFailure_);
        return;
    }
    thread_ = QThread::create([this] {
        try {
            outcome_ = installer_.install([this](const Installer::Step& s) { emit progressed(s); });
        } catch (const InstallError& e) {
            failure_ = e.message();
        } catch (const std::exception& e) { // nothing may leave the thread
            failure_ = QString::fromLocal8Bit(e.what());
        }
    });
    // Parented to the window, the thread object is deleted with it, after the destructor has
    // waited.
    thread_->setParent(this);
    // The thread object lives on the window's thread, so installed() runs there, after the install
    // lambda has returned.
    connect(thread_, &QThread::finished, this, &frmInstall::installed);
    thread_->start();
}

void frmInstall::installed() {
    // finished comes while the thread is winding up; waiting makes sure outcome_ and failure_ are
    // fully written before they are read.
    thread_->wait();
    QStringList warnings;
    for (const QString& w : std::as_const(outcome_.warnings))
        warnings << QStringLiteral("Warning: ") + w;
    // A failure outranks everything; problems give Partial (exit 1), listing problems, then notes,
    // then warnings; otherwise notes alone still count as Complete and only warnings make it
    // Warned.
    if (!failure_.isEmpty()) {
        finish(End::Failed, failure_);
    } else if (!outcome_.problems.isEmpty()) {
        finish(End::Partial,
               QStringLiteral("Tastora's files are installed, but:\n\n") +
                   (outcome_.problems + outcome_.notes + warnings).join(QStringLiteral("\n\n")));
    } else {
        QString text = QStringLiteral("Tastora installation is now complete.");
        if (!outcome_.notes.isEmpty() || !warnings.isEmpty())
            text +=
                QStringLiteral("\n\n") + (outcome_.notes + warnings).join(QStringLiteral("\n\n"));
        finish(warnings.isEmpty() ? End::Complete : End::Warned, text);
    }
}

void frmInstall::finish(End end, const QString& text) {
    const bool installed = end == End::Complete || end == End::Warned;
    exitCode_ = installed ? 0 : 1;
    // Nothing is left to wait for.
    Label2->clear();
    Label3->clear();
    // On the terminal before any message box waits, even when it is a pipe.
    std::FILE* out = installed ? stdout : stderr;
    std::fprintf(out, "%s\n", qPrintable(text));
    std::fflush(out);
    auto close = [this] {
        emit finished(exitCode_);
        QWidget::close();
    };
    if (unattended_) {
        // Closing is queued even here, so finished is not emitted from inside the caller.
        QTimer::singleShot(0, this, close);
        return;
    }
    const QMessageBox::Icon icon = end == End::Complete ? QMessageBox::Information
                                   : end == End::Failed ? QMessageBox::Critical
                                                        : QMessageBox::Warning;
    box_ = new QMessageBox(
        icon, QStringLiteral("Tastora Install"),
        end == End::Failed ? QStringLiteral("Tastora could not be installed.\n\n") + text : text,
        QMessageBox::Ok, this);
    box_->setObjectName(QStringLiteral("installEnd"));
    box_->setAttribute(Qt::WA_DeleteOnClose);
    // The window closes, and finished is emitted, only once the box is dismissed; open() returns
    // at once rather than running a loop of its own.
    connect(box_, &QMessageBox::finished, this, close);
    box_->open();
}
