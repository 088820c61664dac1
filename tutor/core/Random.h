#pragma once

#include <vector>

// The tutor's one random generator, seeded once from the clock at start.
// Every pick from 1 to n is floor(n * R + 1) with R in [0, 1).
namespace Random {

void seedFromClock();
double next(); // R, 0 <= R < 1
int pick(int n);

// Test seam: the next values of R come from this sequence, in order, until it runs out.
void feed(std::vector<double> values);
void clearFeed();

} // namespace Random
