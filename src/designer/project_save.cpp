#include "designer/project_save.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "launcher/config_script.h"
#include "launcher/script_check.h"
#include "core/template_names.h"

#include <array>

namespace bd {

std::string projectScriptText(const Form &form, const ZOrderList &zorderList)
{
    std::string text = writeDesign(form, zorderList);
    text += CrLf;
    return text;
}

Status checkProjectScript(const std::string &programFolder, std::string_view projectName)
{
    const std::string name(projectName);
    const std::string projects = FolderLayout::forProgram(programFolder).projectsFolder();
    if (Status real = refuseFolderLinks(projects, FolderLayout::join(name, DepFolderName)); !real)
        return real;
    const FolderLayout project = FolderLayout::forProject(programFolder, name);
    if (auto lines = readScriptForEditing(project.scriptFile()); !lines)
        return lines.error();
    return {};
}

bool doSaveProject(Form &form, Platform &platform, const AppState &state, ZOrderList &zorderList,
                   std::string_view projectNameBox, bool previewSelected)
{
    if (!previewSelected) {
        platform.messageBox(ExitDesignModeBeforeSaving, AlertTitle, MessageIcon::Information, MessageButtons::Ok);
        return false;
    }

    // The panels are shown while the design is read and put back as they were; their own
    // Visible is never written, so a panel the author left open does not start open.
    std::array<std::optional<Value>, names::Panels.size()> wasVisible;
    for (size_t i = 0; i < names::Panels.size(); ++i) {
        if (Control *panel = form.control(names::Panels[i])) {
            if (auto visible = panel->property("Visible")) {
                wasVisible[i] = *visible;
                (void)panel->setValue("Visible", Value(true));
            }
        }
    }

    zorderList.ensureHeading();
    const std::string text = projectScriptText(form, zorderList);
    const std::string name(trimBlanks(projectNameBox));
    const std::string path = FolderLayout(state.workingFolder, name).scriptFile();
    // The project's folders are the author's; a link planted at the dep folder is not written through.
    Status written = refuseFolderLinks(state.workingFolder, DepFolderName);
    if (written)
        written = writeFileAtomic(path, text);

    for (size_t i = 0; i < names::Panels.size(); ++i) {
        if (Control *panel = form.control(names::Panels[i]); panel && wasVisible[i])
            (void)panel->setValue("Visible", *wasVisible[i]);
    }

    if (!written) {
        platform.messageBox(std::string(SaveFailedMessage) + textFromPath(written.error().message), AlertTitle,
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    return true;
}

} // namespace bd
