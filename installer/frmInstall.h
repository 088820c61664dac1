#pragma once

#include "Installer.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QMessageBox;

// The installer's one window: the title picture, what is being copied, and the
// progress bar with its percentage. It makes the installation folder when it loads,
// installs once when first shown, reports the end in a message box titled
// "Tastora Install", and then closes, leaving the exit code: 0 when installed, 1 when
// a step failed or the class's database could not be kept.
class frmInstall : public QWidget {
    Q_OBJECT
public:
    explicit frmInstall(Installer& installer, QWidget* parent = nullptr);

    // No one to read a message box (no display): the end goes to the terminal only.
    void setUnattended(bool unattended) { unattended_ = unattended; }

    void InstallPackage();
    int exitCode() const { return exitCode_; }
    QMessageBox* messageBox() const { return box_; }

signals:
    void finished(int exitCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStep(const Installer::Step& step);
    void finish(int exitCode, const QString& text, bool failed);

    Installer& installer_;
    QLabel* Label3 = nullptr;  // the file being copied
    QLabel* Label4 = nullptr;  // the percentage
    QWidget* Shape1 = nullptr; // the bar's frame
    QWidget* Shape2 = nullptr; // the bar
    QString loadFailure_;
    bool started_ = false;
    bool unattended_ = false;
    int exitCode_ = -1;
    QMessageBox* box_ = nullptr;
    QElapsedTimer sincePaint_;
};
