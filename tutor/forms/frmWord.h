#pragma once

#include "forms/Form.h"

class QLabel;
class QPixmap;

// The rhyme games' word window at the top right corner of the screen. Read left to
// right it shows the count line, the word, the picture of the key last pressed and
// the word's ending, so that the picture and the ending spell the pupil's word.
// Its load starts the game's first round; keys typed here are judged as on the
// keyboard window.
class frmWord : public Form {
    Q_OBJECT
public:
    frmWord();
    void onLoad() override;

    void showWord(const QString& word, const QString& ending);
    QString word() const;
    QString ending() const;

    void showCount(int wordsToFind);
    QString countLine() const;

    void showKeyPicture(const QPixmap& picture);
    void hideKeyPicture();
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
