#pragma once

#include "forms/Form.h"
#include "games/GameViews.h"

class QLabel;

// The words-found strip along the keyboard window's bottom edge in the word games:
// one label that the game rules write (the rhymes found, or the letters entered so
// far). Keys typed here are judged as on the keyboard window.
class frmWordsUsed : public Form, public StripView {
    Q_OBJECT
public:
    frmWordsUsed();
    void onLoad() override;

    void append(const QString& t) override;
    void replace(const QString& t) override;
    void clear() override;
    void refresh() override; // shows the new text at once, before the rule goes on
    QString text() const;

protected:
    bool onKeyPreview(QKeyEvent* e) override;

private:
    QLabel* Wordsfound;
};
