#pragma once

#include "Installer.h"

#include <QWidget>

class QLabel;
class QMessageBox;
class QThread;

// The installer's one window: the title picture, what is being copied, and the
// progress bar with its percentage. It makes the installation folder when it loads,
// installs once when first shown, reports the end in a message box titled
// "Tastora Install", and then closes, leaving the exit code: 0 when installed (with
// warnings, too, when the release lacked its shortcut), 1 when a step failed or the
// class's database could not be kept. The end is written to the terminal as well,
// before the message box waits.
//
// The files are copied on a thread of their own, so the window paints and repaints
// while they are: each copied file reaches the window as a queued `progressed`.
class frmInstall : public QWidget {
    Q_OBJECT
public:
    explicit frmInstall(Installer& installer, QWidget* parent = nullptr);
    ~frmInstall() override;

    // No one to read a message box (no display): the end goes to the terminal only.
    void setUnattended(bool unattended) { unattended_ = unattended; }

    void InstallPackage();
    int exitCode() const { return exitCode_; }
    QMessageBox* messageBox() const { return box_; }

signals:
    // Emitted on the installing thread after each file; the window shows it queued.
    void progressed(const Installer::Step& step);
    void finished(int exitCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class End { Complete, Warned, Partial, Failed };
    void showStep(const Installer::Step& step);
    void installed();
    void finish(End end, const QString& text);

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
    QLabel* Label2 = nullptr; // "Please wait...."
    QThread* thread_ = nullptr;
    // Written by the installing thread, read once it has ended.
    Installer::Outcome outcome_;
    QString failure_;
};
