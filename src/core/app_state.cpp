#include "app_state.h"

#include <filesystem>

namespace bd {

char AppState::separator()
{
    return char(std::filesystem::path::preferred_separator);
}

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
