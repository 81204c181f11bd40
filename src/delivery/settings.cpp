#include "settings.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "core/value.h"

#include <cstdlib>
#include <filesystem>

namespace bd {

namespace {
Settings &current()
{
    static Settings s;
    return s;
}
} // namespace

const Settings &settings()
{
    return current();
}

void setSettings(Settings s)
{
    current() = std::move(s);
}

Status validateCodecConstants(int markerOffset, int shiftRange)
{
    if (shiftRange < 1)
        return makeError(ErrorKind::BadValue, "the codec's shift range must be at least 1");
    if (markerOffset + 2 * shiftRange > 255)
        return makeError(ErrorKind::BadValue, "the codec's marker offset plus twice its shift range must not exceed 255");
    if (markerOffset + 1 <= 32)
        return makeError(ErrorKind::BadValue, "the codec's marker offset plus 1 must be above 32 (the space)");
    return {};
}

std::string settingsFilePath(const std::string &programFolder)
{
    if (const char *named = std::getenv(defaults::SettingsEnvironmentVariable); named && *named)
        return named;
    return (std::filesystem::path(programFolder) / defaults::SettingsFileName).string();
}

Result<Settings> loadSettings(const std::string &path)
{
    Settings s;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return s;
    auto lines = readLines(path);
    if (!lines)
        return lines.error();

    std::string section;
    int lineNumber = 0;
    for (const std::string &raw : *lines) {
        ++lineNumber;
        const std::string_view line = trimBlanks(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = toLower(trimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return makeError(ErrorKind::BadValue, path + ":" + std::to_string(lineNumber) + ": expected key = value");
        const std::string key = section + "." + toLower(trimBlanks(line.substr(0, eq)));
        const std::string value(trimBlanks(line.substr(eq + 1)));
        const auto number = [&](int &into) -> Status {
            auto v = parseInteger(value);
            if (!v)
                return makeError(ErrorKind::BadValue,
                                 path + ":" + std::to_string(lineNumber) + ": \"" + value + "\" is no whole number");
            into = *v;
            return {};
        };
        Status st;
        if (key == "codec.marker_offset")
            st = number(s.markerOffset);
        else if (key == "codec.shift_range")
            st = number(s.shiftRange);
        else if (key == "flashcards.exclusion_marker")
            s.exclusionMarker = value;
        else if (key == "flashcards.subset_marker")
            s.subsetMarker = value;
        else if (key == "paths.shared_folder")
            s.sharedFolder = value;
        else if (key == "paths.compile_parent")
            s.compileParent = value;
        if (!st)
            return st.error();
    }
    if (auto st = validateCodecConstants(s.markerOffset, s.shiftRange); !st)
        return makeError(ErrorKind::BadValue, path + ": " + st.error().message);
    return s;
}

} // namespace bd
