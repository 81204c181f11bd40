#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "core/result.h"
#include "delivery/delivery_context.h"
#include "fake_platform.h"
#include "temp_dir.h"

#include <string>
#include <string_view>
#include <vector>

namespace bd::test {

// What one numbered test folder holds, in plain text; the writer encodes it.
struct TestFolderContent
{
    std::string description;
    std::string maximumScore;
    std::string passingScore;
    std::vector<std::string> categories; // one question each, in file order
};

// A text in the exam product's field encoding, written out here from the encoding's steps and
// not by the product's codec, so that the data the tests read cannot share a fault with the
// reader under test: the marker (the marker offset of the settings plus the shift), each
// character's code lowered by the shift, then the last two characters of that once more.
// Blanks around the text are dropped first; the empty text stays empty.
std::string encodedByHand(std::string_view text, int shift);

// Records of the exam product's files laid out by hand, byte offsets as the files have them:
// space-filled, fields cut at their width.
// test.dat (15,925 bytes): the description at 20 (2,000 wide), the maximum score at 2240 and
// the passing score at 2380 (10 wide each), each encoded with the given shift; zero bytes in the
// three numeric runs at 15665, 15746 and 15813.
std::string testDefinitionRecord(const std::string &description, const std::string &maximumScore,
                                 const std::string &passingScore, int shift);
// vqqd.dat (9,188 bytes): the category at 263, 65 wide, encoded with the given shift.
std::string questionRecord(const std::string &category, int shift);

// Writes <workingFolder><number>/ with test.dat and vqqd.dat as the exam product lays them out,
// from the records above; the shift digits vary with the position, so readers meet every one.
Status writeTestFolder(const std::string &workingFolder, int number, const TestFolderContent &content);

// A launcher folder in a fresh temporary folder: the template built, and the fake platform's
// current directory and the working folder pointing at it.
struct LauncherWorkspace
{
    LauncherWorkspace();

    TempDir dir;
    FakePlatform platform;
    AppState state;
    Form form;
    DeliveryContext ctx{form, platform, state};
};

} // namespace bd::test
