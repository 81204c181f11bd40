// The action dispatcher on a scratch launcher folder with the fake platform: any action string
// (with any configuration script for "<RELOAD CONFIG>" and any SCR_ file for flash cards) runs
// to its end or ends the program, leaves the window's pointer at its default and the close-next
// flag cleared, and touches nothing outside the launcher folder.
// Input: the action string, the configuration script, the SCR_ file, one byte for the selection.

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
    (void)writeCatalogueConfig(working + LpCfgFileName, {"(c) Fuzz", "Fuzz Tests"});
    (void)writeTestNames(working + XlpTestFileName, {"Alpha", "Beta"});
    (void)test::writeTestFolder(working, 1, {"First test", "60", "42", {"Networking", "Security", "Networking"}});
    (void)test::writeTestFolder(working, 2, {"Second test", "10", "5", {}});
    fuzz::writeFile(working + "1/" + ScriptMarkerFileName, in[2]);
}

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
    form.setCaptionMeasurer([&platform](const Control &c, bool wrap, double width) {
        return platform.measureCaption(c, wrap, width);
    });
    buildLaunchWindow(form);
    LaunchWindow window(form, platform, state);
    bool ended = false;
    try {
        window.load();
        const int selection = in[3].empty() ? 0 : static_cast<unsigned char>(in[3][0]) % 3;
        if (selection < 2)
            doSelectTest(window.context(), selection);
        Control &link = *form.control("cmdLink1");
        (void)link.setValue("Tag", Value(in[0]));
        window.controlClicked(link);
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
