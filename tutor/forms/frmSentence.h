#pragma once

#include "forms/Form.h"
#include "games/GameViews.h"

class QLabel;
class QLineEdit;

// The word-type game's question at the top right of the screen: "Choose a", the word
// type asked for (underlined), "from this sentence", and the sentence below. Keys
// typed here are judged as on the keyboard window; its two boxes never take the
// focus, so typing never edits the sentence.
class frmSentence : public Form, public SentenceView {
    Q_OBJECT
public:
    frmSentence();
    void onLoad() override;

    void showQuestion(const QString& wordType, const QString& sentence) override;
    QString wordTypeText() const;
    QString sentenceText() const;

protected:
    bool onKeyPreview(QKeyEvent* e) override;

private:
    QLabel* Label1;
    QLineEdit* wordtype;
    QLabel* Label2;
    QLineEdit* Sentence;
};
