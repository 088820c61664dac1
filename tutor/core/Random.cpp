/*
 * Serves the tutor's random values from one process-wide Mersenne Twister, fixed-seeded until
 * seedFromClock reseeds it; next() returns fed values first, in order, then draws from the engine.
 */
#include "core/Random.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <random>

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(12345);
    return e;
}
std::deque<double>& fed() {
    static std::deque<double> d;
    return d;
}
} // namespace

namespace Random {

void seedFromClock() {
    engine().seed(static_cast<unsigned long long>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

double next() {
    if (!fed().empty()) {
        const double r = fed().front();
        fed().pop_front();
        return r;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

// With n = 4, R = 0.99 gives floor(4.96) = 4 and R = 0 gives 1.
int pick(int n) { return static_cast<int>(std::floor(n * next() + 1)); }

// Replaces any values still waiting rather than appending.
void feed(std::vector<double> values) { fed().assign(values.begin(), values.end()); }

void clearFeed() { fed().clear(); }

} // namespace Random
