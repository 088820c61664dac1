#pragma once

#include <QWidget>

class QKeyEvent;

// Base of every window of the tutor. A window is named and titled by its form name
// (e.g. "frmSelectGame"), sized in twips, yellow with red text, borderless and
// top-most with no taskbar button, centred on the screen.
//
// The constructor builds the controls; onLoad() runs the window's load steps. The
// registry (Forms) calls onLoad() once the window is registered, so load steps may
// reach other windows, and this one, through the registry.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const char* formName, int widthTwips, int heightTwips, bool topMost = true);

    virtual void onLoad() {}
    virtual void onUnload() {} // called by the registry just before the window goes

protected:
    // Key preview: the window sees every key typed while any of its controls has
    // the focus, before that control. Return true from onKeyPreview once the key is
    // dealt with: a key left unconsumed travels on up to the parent widgets and is
    // previewed again at each.
    void setKeyPreview(bool on);
    virtual bool onKeyPreview(QKeyEvent*) { return false; }
    virtual void onActivate() {} // the window became the active window

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Windows go only through their own buttons (the registry): a close asked for by
    // the desktop (Alt+F4) would hide a window the tutor still counts as loaded and
    // leave it running unseen, so it is refused.
    void closeEvent(QCloseEvent* e) override;

private:
    bool keyPreview_ = false;
};
