/*
 * The single SharedState, a function-local static created on first use.
 */
#include "core/SharedState.h"

SharedState& state() {
    static SharedState s;
    return s;
}
