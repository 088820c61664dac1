/*
 * Puts a handler in Qt's place that drops all but fatal messages, passing those on to the handler
 * it replaced.
 */
#include "QtMessages.h"

#include <QtGlobal>

namespace QtMessages {

namespace {

QtMessageHandler told = nullptr; // Qt's own, put back by restore()

void leaveOut(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && told) told(type, context, message);
}

} // namespace

void quiet() {
    const QtMessageHandler before = qInstallMessageHandler(leaveOut);
    // Called twice, this keeps Qt's handler rather than itself.
    if (before != leaveOut) told = before;
}

void restore() {
    qInstallMessageHandler(told);
}

} // namespace QtMessages
