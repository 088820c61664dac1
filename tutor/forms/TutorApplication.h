#pragma once

#include <QApplication>
#include <functional>

// A database failure while the tutor runs (the file locked by another tutor, made
// read-only, removed or damaged) must not end the program: the step stops where it
// was, the pupil is told in the message window, and the reason goes to the log.
// Writes are transactions, so nothing is left half done.
//
// Every handler that may reach the database runs its work through databaseStep, so
// no failure travels on into Qt's event handling.

// Runs one database step of a screen; false when the database refused it.
bool databaseStep(const std::function<void()>& step);

// A control's handler, run as a database step:
//   connect(ExitDe, &ImageButton::clicked, this, asStep(this, &frmGames::exitTutor));
template <class Window> auto asStep(Window* w, void (Window::*handler)()) {
    return [w, handler] { databaseStep([w, handler] { (w->*handler)(); }); };
}

class TutorApplication : public QApplication {
    Q_OBJECT
public:
    TutorApplication(int& argc, char** argv);
};
