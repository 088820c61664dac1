#pragma once

#include "forms/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class ImageButton;

// The message window: a red message and Continue. While it is open it keeps the
// focus: whenever another tutor window becomes active, it takes the focus back, so
// keys typed meanwhile reach no other screen. The other windows are not disabled.
class frmErrmsg : public Form {
    Q_OBJECT
public:
    frmErrmsg();
    void onLoad() override;
    void onUnload() override;

    void setMessage(const QString& text);
    QString message() const;
    void takeFocusBack();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* ErrMsg;
    QLineEdit* Text1;
    ImageButton* ContinueDe;
    QPointer<QWidget> activeBefore_; // gets the focus back when the message goes
};

// What every screen does to report a problem: show the message window, then set
// its text. The caller carries on at once.
void ShowMessage(const QString& text);
