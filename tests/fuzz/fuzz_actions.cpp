// The action dispatcher on a scratch launcher folder with the fake platform: any action string
// (with any configuration script for "<RELOAD CONFIG>" and any SCR_ file for flash cards) runs
// to its end or ends the program, leaves the window's pointer at its default and the close-next
// flag cleared, and touches nothing outside the launcher folder.
// Input: the action string, the configuration script, the SCR_ file, and three bytes: the test
// selected first, the control clicked (given the action string as its Tag), its list entry.

#include "fuzz_support.h"

#include "core/app_state.h"
#include "core/form.h"
#include "delivery/codec.h"
#include "delivery/delivery_context.h"
#include "delivery/test_files.h"
#include "delivery/test_selection.h"
#include "fake_platform.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "launcher_folder.h"

#include <filesystem>

using namespace bd;

namespace {

void writeLauncherFolder(const std::string &working, const std::vector<std::string> &in)
{
    fuzz::writeFile(working + "dep/prfx_", "dA\r\n");
    fuzz::writeFile(working + "dep/dA_cfg.txt", in[1]);
    (void)writeCatalogueConfig(working + std::string(LpCfgFileName), {"(c) Fuzz", "Fuzz Tests"});
    (void)writeTestNames(working + std::string(XlpTestFileName), {"Alpha", "Beta"});
    (void)test::writeTestFolder(working, 1, {"First test", "60", "42", {"Networking", "Security", "Networking"}});
    (void)test::writeTestFolder(working, 2, {"Second test", "10", "5", {}});
    fuzz::writeFile(working + "1/" + ScriptMarkerFileName, in[2]);
}

// The control the student clicks: the first link (the default), other controls that run their
// action string, the test list, the buttons that move categories and one that does nothing.
constexpr const char *Clicked[] = {"cmdLink1",     "lblLink1", "imgLogo",      "cmdLaunchLearningMode",
                                   "lstTestList",  "cmdRemove", "cmdRemoveAll", "cmdAdd",
                                   "cmdAddAll",    "cmdClose1", "lblTitle"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> in = fuzz::parts(data, size, 4);
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    fuzz::emptyScratchFolder();
    const std::string working = fuzz::scratchFolder() + "work/";
    writeLauncherFolder(working, in);
    processRandom().reset();

    test::FakePlatform platform;
    platform.currentDir = fuzz::scratchFolder() + "work";
    AppState state;
    Form form;
    buildLaunchWindow(form, platform);
    LaunchWindow window(form, platform, state);
    const auto byte = [&](size_t i) { return i < in[3].size() ? static_cast<unsigned char>(in[3][i]) : 0; };
    bool ended = false;
    try {
        window.load();
        const int selection = byte(0) % 3;
        if (selection < 2)
            doSelectTest(window.context(), selection);
        Control &clicked = *form.control(Clicked[byte(1) % std::size(Clicked)]);
        (void)clicked.setValue("Tag", Value(in[0]));
        // Picks an entry of a list (or none) before the click, as the student would.
        (void)clicked.setValue("ListIndex", Value(int32_t(byte(2) % 4) - 1));
        window.controlClicked(clicked);
    } catch (const ProgramEnded &) {
        ended = true;
    }
    if (!ended) {
        fuzz::check(form.window().integer("MousePointer") == 0, "the pointer is the default again after an action",
                    input);
        fuzz::check(!state.closeNext, "the close-next flag is cleared after an action", input);
    }
    for (const auto &entry : std::filesystem::directory_iterator(fuzz::scratchFolder()))
        fuzz::check(entry.path().filename() == "work", "nothing is written outside the launcher folder",
                    entry.path().string());
    for (const auto &started : platform.started)
        fuzz::check(!started.program.empty(), "a started program has a name", input);
    return 0;
}
