#include "frmInstall.h"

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
    label(this, "Label2", twips(165, 3180, 7815, 390), QStringLiteral("Please wait...."),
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

    try {
        installer_.makeInstallFolder();
    } catch (const InstallError& e) {
        loadFailure_ = e.message(); // told when the window shows
    }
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
    Shape2->resize(int(std::lround(step.barWidth / WindowStyle::TwipsPerPixel)), Shape2->height());
    Label3->setText(step.path);
    Label4->setText(step.percent);
    // Painting every file would cost more than copying it: the window shows the
    // newest file at most every 30 ms, and always the last.
    if (step.done == step.count || !sincePaint_.isValid() || sincePaint_.elapsed() >= 30) {
        repaint();
        sincePaint_.restart();
    }
}

void frmInstall::InstallPackage() {
    if (exitCode_ >= 0) return;
    if (!loadFailure_.isEmpty()) {
        finish(1, loadFailure_, true);
        return;
    }
    Installer::Outcome outcome;
    try {
        outcome = installer_.install([this](const Installer::Step& s) { showStep(s); });
    } catch (const InstallError& e) {
        finish(1, e.message(), true);
        return;
    }
    Label3->clear();
    if (!outcome.problems.isEmpty()) {
        finish(1,
               QStringLiteral("Tastora's files are installed, but:\n\n") +
                   (outcome.problems + outcome.notes).join(QStringLiteral("\n\n")),
               true);
        return;
    }
    QString text = QStringLiteral("Tastora installation is now complete.");
    if (!outcome.notes.isEmpty()) text += QStringLiteral("\n\n") + outcome.notes.join(u'\n');
    finish(0, text, false);
}

void frmInstall::finish(int exitCode, const QString& text, bool failed) {
    exitCode_ = exitCode;
    std::fprintf(failed ? stderr : stdout, "%s\n", qPrintable(text));
    auto end = [this] {
        emit finished(exitCode_);
        close();
    };
    if (unattended_) {
        QTimer::singleShot(0, this, end);
        return;
    }
    box_ = new QMessageBox(failed ? QMessageBox::Critical : QMessageBox::Information,
                           QStringLiteral("Tastora Install"),
                           failed ? QStringLiteral("Tastora could not be installed.\n\n") + text
                                  : text,
                           QMessageBox::Ok, this);
    box_->setObjectName(QStringLiteral("installEnd"));
    box_->setAttribute(Qt::WA_DeleteOnClose);
    connect(box_, &QMessageBox::finished, this, end);
    box_->open();
}
