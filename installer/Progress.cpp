#include "Progress.h"

#include <cfenv>
#include <cmath>

namespace Progress {

float step(int count) {
    return float(FrameWidth) / float(count);
}

float grow(float width, float step) {
    return width < float(FrameWidth) ? width + step : width;
}

QString percentText(int done, int count) {
    const double share = double(done) / double(count) * 100.0;
    // nearbyint follows the rounding mode, which is to nearest, ties to even,
    // unless someone changed it: make sure.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(share);
    std::fesetround(mode);
    return QString::number(qint64(rounded)) + u'%';
}

} // namespace Progress
