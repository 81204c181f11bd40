/*
 * Runs the launcher's design check on the project's saved script and, before a compile, turns its
 * faults into a Yes/No question. checkProjectDesign builds a fresh launch window form and checks
 * the script's bytes against it and the dep folder. confirmCompileAfterCheck answers true at once
 * when the check has no fault, and otherwise shows at most fifteen faults and a count of the rest.
 */
#include "project_tools/design_gate.h"

#include "core/form.h"
#include "core/text_file.h"
#include "launcher/launch_window_template.h"

namespace bd {

namespace {

// A message box holds a screenful; the command lists them all.
constexpr size_t ListedInMessage = 15;

} // namespace

Result<DesignCheck> checkProjectDesign(const FolderLayout &project)
{
    auto bytes = readWholeFile(project.scriptFile());
    if (!bytes)
        return bytes.error();
    Form form;
    buildLaunchWindow(form);
    return checkDesign(form, *bytes, project.depFolder());
}

bool confirmCompileAfterCheck(Platform &platform, const FolderLayout &project)
{
    auto check = checkProjectDesign(project);
    // An unreadable script is the compile's to report; the check has nothing to add.
    if (!check || !check->hasFault())
        return true;
    std::string text = "The design check found problems the launcher would have with this design:\n\n";
    size_t listed = 0;
    size_t faults = 0;
    // Notes are neither listed nor counted. Faults past fifteen are counted but not listed: with
    // 20 faults, 15 are shown and the text adds "... and 5 more".
    for (const DesignFinding &f : check->findings) {
        if (f.note)
            continue;
        ++faults;
        if (listed == ListedInMessage)
            continue;
        ++listed;
        // A finding without a positive line number is labelled as coming from the template.
        text += f.line > 0 ? "Line " + std::to_string(f.line) : std::string("Template");
        if (!f.control.empty())
            text += ", control " + f.control;
        text += ": " + f.reason + "\n    " + f.text + "\n";
    }
    if (faults > listed)
        text += "... and " + std::to_string(faults - listed) + " more (\"brightdeck check " + textFromPath(project.launcherPrefix())
              + "\" lists them all).\n";
    text += "\n" + std::string(CompileAnywayQuestion);
    return platform.messageBox(text, DesignCheckTitle, MessageIcon::Exclamation, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

} // namespace bd
