#pragma once

#include <QChar>
#include <QString>
#include <array>

// The typing test's rule: one fixed text typed from start to end, and the seconds
// counted from the first key press. The first character may come in either case;
// every later one must be exactly the character wanted. A wrong character changes
// nothing. Once the last character is in, the test is over and every later
// character is refused.
class TypingTest {
public:
    enum class Answer { Wrong, Right, Finished }; // Finished: right, and it was the last
    static constexpr int Length = 43;

    TypingTest() { SetTest(); }

    // Fills in the test text: all small letters with single spaces, no full stop.
    void SetTest();

    // Judges one typed character. The first character typed starts the clock,
    // right or wrong.
    Answer type(QChar c);
    // One second of the clock, while it runs.
    void tick();

    QChar expected() const;               // the character wanted next; null once finished
    int position() const { return pos_; } // characters accepted so far
    QString accepted() const;             // the text accepted so far
    int seconds() const { return secs_; }
    bool clockRunning() const { return running_; }
    bool finished() const { return pos_ == Length; }

private:
    std::array<QChar, Length> chars_{};
    int pos_ = 0;
    int secs_ = 0;
    bool running_ = false;
};
