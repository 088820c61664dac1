#include "forms/TutorApplication.h"

#include "data/Database.h"
#include "forms/frmErrmsg.h"
#include "platform/ClickGuard.h"

#include <QDir>
#include <QtDebug>

namespace {
void report(const DbError& e) {
    qWarning("Database failure: %s", e.what());
    // Trying again cannot mend a damaged file: name it, so a teacher can replace it.
    if (e.damaged())
        ShowMessage(QApplication::translate("TutorApplication",
                                            "Sorry, Tastora's data file is damaged and cannot "
                                            "be used:\n%1\nPlease tell your teacher.")
                        .arg(QDir::toNativeSeparators(e.file())));
    else
        ShowMessage(QApplication::translate("TutorApplication",
                                            "Sorry, Tastora could not use its data just now. "
                                            "Please try again."));
}
} // namespace

bool databaseStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const DbError& e) {
        report(e);
        return false;
    }
}

TutorApplication::TutorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tastora"));
    // The tutor lives while any of its windows is loaded, hidden ones included.
    setQuitOnLastWindowClosed(false);
    ClickGuard::install();
}
