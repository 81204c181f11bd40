#pragma once

#include <functional>
#include <optional>
#include <string>

namespace bd {

// Reads one environment variable; tests hand in their own.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string &name)>;
EnvironmentLookup processEnvironment();

// This user's folders for the product, as desktops lay them out: $XDG_DATA_HOME/brightdeck
// (else ~/.local/share/brightdeck) and $XDG_CONFIG_HOME/brightdeck (else ~/.config/brightdeck).
// A relative XDG value is ignored, as the desktops do. Empty when neither the variable nor HOME
// is set. No separator at the end; nothing is created.
std::string userDataFolder(const EnvironmentLookup &environment);
std::string userConfigFolder(const EnvironmentLookup &environment);
// $XDG_CACHE_HOME/brightdeck (else ~/.cache/brightdeck): what can be made again at any time.
std::string userCacheFolder(const EnvironmentLookup &environment);

} // namespace bd
