#pragma once

#include "core/result.h"
#include "core/system_colours.h"
#include "core/user_folders.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bd {

class TextCodec;

// Compiled-in defaults of the few things that differ between installations. Every key of the
// settings file is optional and falls back to these.
namespace defaults {
inline constexpr int MarkerOffset = 100;
inline constexpr int ShiftRange = 9;
// The two flash-card markers as the exam product stores them (already encoded: "<NOFLASHCARDS>"
// with shift 5 and "<FLASHSUBSET>" with shift 3); they are compared with the SCR_ file's text
// as stored and never decoded.
inline constexpr const char *ExclusionMarker = "i7IJAG<NC><M?N9N9";
inline constexpr const char *SubsetMarker = "g9CI>PEPR?PBQ;Q;";
inline constexpr const char *SettingsFileName = "brightdeck.ini";
inline constexpr const char *SettingsEnvironmentVariable = "BRIGHTDECK_SETTINGS";
} // namespace defaults

struct Settings
{
    int markerOffset = defaults::MarkerOffset;
    int shiftRange = defaults::ShiftRange;
    std::string exclusionMarker = defaults::ExclusionMarker;
    std::string subsetMarker = defaults::SubsetMarker;
    std::string programFolder;  // the designer's; empty: found by its own rule
    std::string sharedFolder;   // empty: the per-user default of the platform
    std::string compileParent;  // empty: the program folder
    SystemColourSource systemColours = SystemColourSource::Classic;
};

// Reads an INI file ([codec] marker_offset, shift_range; [flashcards] exclusion_marker,
// subset_marker; [paths] program_folder, shared_folder, compile_parent; [appearance]
// system_colours = classic | desktop). A missing file (or no
// path) gives the defaults; constants that break the codec's rule are refused with a message
// that says why. Relative folders are taken from the settings file's folder.
Result<Settings> loadSettings(const std::string &path);
// Where the settings live: the file BRIGHTDECK_SETTINGS names; else the first brightdeck.ini
// that exists in the folders given, in their order, and then in this user's configuration
// folder. Empty when there is none. The launcher, the designer and the stand-ins share the rule.
std::string settingsFilePath(const std::vector<std::string> &folders,
                             const EnvironmentLookup &environment = processEnvironment());
// The settings found by that rule. A file that BRIGHTDECK_SETTINGS names must exist: a mistyped
// name would otherwise pass unnoticed with the defaults.
Result<Settings> loadSettingsFor(const std::vector<std::string> &folders,
                                 const EnvironmentLookup &environment = processEnvironment());
// Loads those settings and makes them the process-wide ones; a refusal says why, for the
// message both programs show before they end.
inline constexpr const char *SettingsRefusedMessage = "The settings cannot be used:\n";
Status applySettingsFor(const std::vector<std::string> &folders,
                        const EnvironmentLookup &environment = processEnvironment());
// Refuses constants that break the codec's rule (a marker that is a blank or leaves the 8-bit
// range after decoding), and constants under which one of the launcherTexts() would not encode,
// or not decode unchanged from its field, for some shift digit the encoder may draw.
Status validateCodecConstants(int markerOffset, int shiftRange);

// A text the launcher writes into a test definition, and the width of its field.
struct LauncherText
{
    std::string what;
    std::string text;
    size_t width;
};
// The switches and the rule texts (with their CR LF line ends) that the delivery modes encode.
std::vector<LauncherText> launcherTexts();
// Encodes the text with the shift, stores it in a field of its width and decodes it again;
// fails with the reason when the result differs.
Status codecRoundTrip(const TextCodec &codec, int shift, const LauncherText &text);

// The process-wide settings, read once at start-up.
const Settings &settings();
void setSettings(Settings s);

} // namespace bd
