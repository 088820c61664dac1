#include "core/Scoring.h"

#include <cmath>

namespace Scoring {

QString timeText(int seconds) {
    const int minutes = seconds / 60;
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds - minutes * 60, 2, 10,
                                                    QLatin1Char('0'));
}

int points(int seconds, int timeLimit) {
    if (timeLimit == 0) return seconds;
    // Division first, in double, then truncated toward zero, never rounded:
    // 59 s of a 60 s limit scores 1, not 2.
    return int(std::trunc(double(timeLimit - seconds) / timeLimit * 100.0));
}

} // namespace Scoring
