/*
 * Keeps one process-wide AppState, created on first use, and can restore its defaults.
 */
#include "app_state.h"

namespace bd {

AppState &appState()
{
    static AppState state;
    return state;
}

void resetAppState()
{
    appState() = AppState{};
}

} // namespace bd
