/*
 * Finds the per-user data, config and cache folders through an injected environment lookup: an
 * absolute XDG variable wins, else a fixed folder below HOME, else an empty string. Passing the
 * lookup in lets callers supply an environment other than the process's own.
 */
#include "user_folders.h"

#include "folder_layout.h"

#include <cstdlib>

namespace bd {

namespace {

std::string productFolder(const EnvironmentLookup &environment, const char *xdgVariable, std::string_view homeBelow)
{
    // An empty or relative XDG value is ignored and falls through to HOME.
    if (auto base = environment(xdgVariable); base && !base->empty() && base->front() == '/')
        return FolderLayout::join(*base, "brightdeck");
    if (auto home = environment("HOME"); home && !home->empty())
        return FolderLayout::join(FolderLayout::join(*home, homeBelow), "brightdeck");
    // Empty means no folder could be found.
    return {};
}

} // namespace

EnvironmentLookup processEnvironment()
{
    return [](const std::string &name) -> std::optional<std::string> {
        if (const char *value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

std::string userDataFolder(const EnvironmentLookup &environment)
{
    return productFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::string userConfigFolder(const EnvironmentLookup &environment)
{
    return productFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::string userCacheFolder(const EnvironmentLookup &environment)
{
    return productFolder(environment, "XDG_CACHE_HOME", ".cache");
}

} // namespace bd
