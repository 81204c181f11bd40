/*
 * Holds the process-wide settings and reads them from an INI file. settingsFilePath picks the
 * file, and loadSettings parses its sections and keys into a Settings that starts from the
 * compiled-in defaults. validateCodecConstants then refuses codec constants under which some shift
 * the encoder may draw fails to carry a launcher text through codecRoundTrip. applySettingsFor
 * chains these steps and replaces the shared Settings only once the file has loaded and passed, so
 * a refused file leaves the settings in force untouched. settings() and setSettings work on the
 * same function-local static.
 */
#include "settings.h"

#include "codec.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "core/value.h"
#include "learning_texts.h"
#include "test_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace bd {

namespace {
// A function-local static, built on the first call, so every reader and writer sees one object
// whatever order static initialisation takes.
Settings &current()
{
    static Settings s;
    return s;
}
// Compares case-insensitively, so "Desktop" is accepted; any other word is refused with where
// (file and line) in the message, and into keeps its value.
Status systemColourSource(const std::string &value, SystemColourSource &into, const std::string &where)
{
    const std::string word = toLower(value);
    if (word == "classic")
        into = SystemColourSource::Classic;
    else if (word == "desktop")
        into = SystemColourSource::Desktop;
    else
        return makeError(ErrorKind::BadValue, where + ": system_colours is \"" + value + "\", not classic or desktop");
    return {};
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

// Each text is paired with the width of the field it is stored in, so the round trip also checks
// it against that field's fill.
std::vector<LauncherText> launcherTexts()
{
    using TD = TestDefinition;
    return {
        {"the switch \"1\"", std::string(SwitchOn), TD::SwitchWidth},
        {"the switch \"0\"", std::string(SwitchOff), TD::SwitchWidth},
        {"the rule text", buildRuleText({"Networking Basics"}, "10", false), TD::RuleTextWidth},
        {"the missed-questions rule text", buildRuleText({}, "10", true), TD::RuleTextWidth},
        {"the flash-card rule text", flashCardRuleText(), TD::RuleTextWidth},
    };
}

Status codecRoundTrip(const TextCodec &codec, int shift, const LauncherText &text)
{
    const auto encoded = codec.encodeWithShift(text.text, shift);
    if (!encoded) {
        // Starts at 255 so that any byte lowers it; the message names the lowest code in the text
        // as the one pushed below code 0.
        int lowest = 255;
        for (unsigned char c : text.text)
            lowest = std::min(lowest, int(c));
        return makeError(ErrorKind::BadValue, "with shift " + std::to_string(shift) + " " + text.what +
                                                  " cannot be encoded (its character of code " +
                                                  std::to_string(lowest) + " would fall below code 0)");
    }
    // Stored the way the writers store it and read back the way the readers read it.
    TestDefinition definition;
    definition.setField(TestDefinition::RuleTextOffset, text.width, *encoded);
    const std::string decoded =
        definition.decodedField(TestDefinition::RuleTextOffset, text.width, codec);
    if (decoded == text.text)
        return {};
    // A trailing blank gets its own reason because the field is space-filled and decodedField
    // cannot tell it from the fill.
    if (!encoded->empty() && encoded->back() == ' ')
        return makeError(ErrorKind::BadValue, "with shift " + std::to_string(shift) + " " + text.what +
                                                  " would end in a blank that the reader cannot tell from the "
                                                  "field's fill");
    return makeError(ErrorKind::BadValue,
                     "with shift " + std::to_string(shift) + " " + text.what + " would not decode unchanged");
}

Status validateCodecConstants(int markerOffset, int shiftRange)
{
    // In 64 bits: a shift range of 2^30 must be refused, not wrap around.
    const int64_t offset = markerOffset;
    const int64_t range = shiftRange;
    if (range < 1)
        return makeError(ErrorKind::BadValue, "the codec's shift range must be at least 1");
    // With the defaults, 100 + 2 * 9 = 118 stays within 255 and 100 + 1 = 101 is above 32, so both
    // checks pass.
    if (offset + 2 * range > 255)
        return makeError(ErrorKind::BadValue, "the codec's marker offset plus twice its shift range must not exceed 255");
    if (offset + 1 <= 32)
        return makeError(ErrorKind::BadValue, "the codec's marker offset plus 1 must be above 32 (the space)");

    // The encoder may draw any shift up to the range, so every one of them must carry every
    // text the launcher writes into a test definition there and back unchanged; otherwise a
    // student's run fails, or the test player reads other switches, depending on the hour.
    const TextCodec codec(markerOffset, shiftRange);
    const std::vector<LauncherText> texts = launcherTexts();
    // The first shift that fails stops the loop, and shift - 1 is reported as the largest range
    // that works, which is 0 when shift 1 already fails.
    for (int shift = 1; shift <= shiftRange; ++shift) {
        for (const LauncherText &text : texts) {
            if (auto st = codecRoundTrip(codec, shift, text); !st)
                return makeError(ErrorKind::BadValue, "the codec's shift range " + std::to_string(shiftRange) +
                                                          " is too large for the texts the launcher writes: " +
                                                          st.error().message + "; the largest shift range that " +
                                                          "works is " + std::to_string(shift - 1));
        }
    }
    return {};
}

std::string settingsFilePath(const std::vector<std::string> &folders, const EnvironmentLookup &environment)
{
    // A non-empty variable wins without an existence check here; loadSettingsFor is the one that
    // refuses a named file that is missing.
    if (auto named = environment(defaults::SettingsEnvironmentVariable); named && !named->empty())
        return *named;
    // The given folders are tried in their order, then the user's configuration folder when it is
    // known; empty entries are skipped, and an error from is_regular_file counts as not found.
    std::vector<std::string> candidates = folders;
    if (std::string user = userConfigFolder(environment); !user.empty())
        candidates.push_back(std::move(user));
    for (const std::string &folder : candidates) {
        if (folder.empty())
            continue;
        const std::filesystem::path file = std::filesystem::path(folder) / defaults::SettingsFileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file.string();
    }
    return {};
}

Result<Settings> loadSettingsFor(const std::vector<std::string> &folders, const EnvironmentLookup &environment)
{
    if (auto named = environment(defaults::SettingsEnvironmentVariable); named && !named->empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*named, ec))
            return makeError(ErrorKind::Io, "the settings file " + *named + " that " +
                                                defaults::SettingsEnvironmentVariable + " names does not exist");
    }
    return loadSettings(settingsFilePath(folders, environment));
}

// setSettings runs only after loading and validation succeed, so a failure returns with the
// earlier settings still in force.
Status applySettingsFor(const std::vector<std::string> &folders, const EnvironmentLookup &environment)
{
    auto loaded = loadSettingsFor(folders, environment);
    if (!loaded)
        return loaded.error();
    setSettings(std::move(loaded.value()));
    return {};
}

Result<Settings> loadSettings(const std::string &path)
{
    Settings s;
    std::error_code ec;
    // No path, or a path that does not exist, returns the defaults as they are, without running
    // validateCodecConstants.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return s;
    auto lines = readLines(path);
    if (!lines)
        return lines.error();

    std::string section;
    int lineNumber = 0;
    for (const std::string &raw : *lines) {
        ++lineNumber;
        const std::string_view line = trimBlanks(raw);
        // Blank lines and lines starting with ';' or '#' are skipped; a bracketed line sets the
        // section, trimmed and lowercased, for the keys that follow it.
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = toLower(trimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return makeError(ErrorKind::BadValue, path + ":" + std::to_string(lineNumber) + ": expected key = value");
        // Keys are matched as section.key in lowercase, so "[Codec]" with "Shift_Range = 7" gives
        // "codec.shift_range"; a key before any section starts with "." and matches nothing.
        const std::string key = section + "." + toLower(trimBlanks(line.substr(0, eq)));
        // A relative folder is taken from the settings file's folder, not from wherever the
        // program happens to be started.
        const auto besideSettings = [&path](const std::string &folder) {
            // An empty folder stays empty so the fallback rule applies; otherwise the folder is
            // joined to the file's folder, so "conf/brightdeck.ini" with "shared" gives
            // "conf/shared".
            return folder.empty() ? folder
                                  : (std::filesystem::path(path).parent_path() / folder).lexically_normal().string();
        };
        const std::string value(trimBlanks(line.substr(eq + 1)));
        const auto number = [&](int &into) -> Status {
            auto v = parseInteger(value);
            if (!v)
                return makeError(ErrorKind::BadValue,
                                 path + ":" + std::to_string(lineNumber) + ": \"" + value + "\" is no whole number");
            into = *v;
            return {};
        };
        // A key that matches none of these leaves st as success and is ignored; a key that comes
        // twice keeps its last value.
        Status st;
        if (key == "codec.marker_offset")
            st = number(s.markerOffset);
        else if (key == "codec.shift_range")
            st = number(s.shiftRange);
        else if (key == "flashcards.exclusion_marker")
            s.exclusionMarker = value;
        else if (key == "flashcards.subset_marker")
            s.subsetMarker = value;
        else if (key == "paths.program_folder")
            s.programFolder = besideSettings(value);
        else if (key == "paths.shared_folder")
            s.sharedFolder = besideSettings(value);
        else if (key == "paths.compile_parent")
            s.compileParent = besideSettings(value);
        else if (key == "appearance.system_colours")
            st = systemColourSource(value, s.systemColours, path + ":" + std::to_string(lineNumber));
        if (!st)
            return st.error();
    }
    // Validation runs after the whole file has been read, so marker_offset and shift_range may
    // come in either order; its message is prefixed with the path.
    if (auto st = validateCodecConstants(s.markerOffset, s.shiftRange); !st)
        return makeError(ErrorKind::BadValue, path + ": " + st.error().message);
    return s;
}

} // namespace bd
