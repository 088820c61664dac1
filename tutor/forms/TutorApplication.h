#pragma once

#include <QApplication>
#include <functional>

// A database failure while the tutor runs (the file locked by another tutor, made
// read-only, removed or damaged) must not end the program: the step stops where it
// was, the pupil is told in the message window, and the reason goes to the log.
// Writes are transactions, so nothing is left half done.

// Runs one database step of a screen; false when the database refused it.
bool databaseStep(const std::function<void()>& step);

// The last resort for a failure no screen expected: it stops the handler, not the tutor.
class TutorApplication : public QApplication {
    Q_OBJECT
public:
    TutorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
