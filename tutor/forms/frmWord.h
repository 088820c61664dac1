#pragma once

#include "forms/Form.h"
#include "games/GameViews.h"

class QLabel;
class QPixmap;

// The rhyme games' word window at the top right corner of the screen. Read left to
// right it shows the count line, the word, the picture of the key last pressed and
// the word's ending, so that the picture and the ending spell the pupil's word.
// It shows what the rhyme rule tells it; keys typed here are judged as on the
// keyboard window.
class frmWord : public Form, public WordView {
    Q_OBJECT
public:
    frmWord();
    void onLoad() override;

    void showWord(const QString& word, const QString& ending) override;
    QString word() const;
    QString ending() const;

    void showCount(int wordsToFind) override;
    QString countLine() const;

    // The key's picture in capitals.
    void showKeyPicture(const QString& letter) override;
    void hideKeyPicture() override;
    bool keyPictureShown() const;
    QPixmap keyPicture() const;

protected:
    bool onKeyPreview(QKeyEvent* e) override;

private:
    QLabel* Label1; // the count line
    QLabel* theword;
    QLabel* Image1; // the key picture
    QLabel* end_;   // the ending; named "end" like the word tables' field
};
