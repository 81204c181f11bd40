#pragma once

#include "core/result.h"

#include <string>
#include <utility>
#include <vector>

namespace bd::demo {

inline constexpr const char *DemoPrefix = "dDemo";

// The stand-ins are built beside the generator and copied in under the exam product's names.
inline constexpr const char *PlayerStandInName = "bd-standin-player";
inline constexpr const char *FlashStandInName = "bd-standin-flash";
inline constexpr const char *PlayerFileName = "vqc.exe";
inline constexpr const char *FlashFileName = "flash.exe"; // in the dep folder
inline constexpr const char *GuideFileName = "guide.htm"; // in the dep folder
inline constexpr const char *StartSoundFileName = "start.wav";
inline constexpr const char *ClickSoundFileName = "click.wav";

// How a test's SCR_ file answers the flash-card question.
enum class FlashCards {
    All,    // plain text: the flash-card program gets the test folder
    Subset, // holds the subset marker: the program gets a play copy limited by a rule
    None,   // holds the exclusion marker: the launcher refuses
};

struct DemoTest
{
    std::string name;
    std::string description;
    int maximumScore = 0;
    int passingScore = 0;
    std::vector<std::pair<std::string, int>> categories; // name, number of questions
    FlashCards flashCards = FlashCards::All;
};

struct DemoCatalogue
{
    std::string testTitle; // single-byte code page
    std::string copyright;
    // The catalogue's records in file order; a blank name shows that a blank record takes no
    // list position (the tests keep folders 1, 2, ... in the order of the non-blank names).
    std::vector<std::string> recordNames;
    std::vector<DemoTest> tests; // in folder order
};

const DemoCatalogue &demoCatalogue();

// The category of every question of a test, in question-file order: each category once in the
// listed order first, then the rest interleaved, so the list order comes from first appearance.
std::vector<std::string> questionCategories(const DemoTest &test);

// Writes a complete launcher folder: prefix file, configuration script, linked images, sounds,
// the test catalogue with its test folders, a study guide, and the stand-ins as vqc.exe and
// dep/flash.exe. Needs a QGuiApplication for drawing. The stand-ins are taken from beside the
// running program, else from the build folder they were built in.
Status writeDemoLauncherFolder(const std::string &folder);
Status writeDemoLauncherFolder(const std::string &folder, const std::string &standInFolder);

// Writes what a compiled launcher needs around it to run as a student runs it, without any
// design of its own: the test catalogue with its practice tests, the sounds, and the stand-ins as
// vqc.exe and dep/flash.exe. "Try as a student" lays a compiled launcher over a copy of it.
Status writeSampleTests(const std::string &folder);
Status writeSampleTests(const std::string &folder, const std::string &standInFolder);

// Writes the files of a designer template named name into its folder: the catalogue files and the
// sounds at the top; in dep/ the demo's script and linked images under the prefix name, and the
// study guide. The template's dependency list is the designer's to write. Needs a
// QGuiApplication for drawing.
Status writeDemoTemplateFiles(const std::string &templateFolder, const std::string &name);

// The first folder that holds both stand-ins, or the empty text.
std::string findStandInFolder();

} // namespace bd::demo
