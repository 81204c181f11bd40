#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "core/result.h"
#include "delivery/delivery_context.h"
#include "fake_platform.h"
#include "temp_dir.h"

#include <string>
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

// Writes <workingFolder><number>/ with test.dat and vqqd.dat as the exam product lays them out.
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
