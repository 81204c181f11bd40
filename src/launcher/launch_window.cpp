#include "launch_window.h"

#include "config_script.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/test_selection.h"
#include "placeholders.h"

#include <filesystem>

namespace bd {

namespace {
std::string withSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != AppState::separator())
        folder += AppState::separator();
    return folder;
}
} // namespace

LaunchWindow::LaunchWindow(Form &form, Platform &platform, AppState &state, DesignerLink *designer)
    : m_form(form)
    , m_platform(platform)
    , m_state(state)
    , m_designer(designer)
{
}

void LaunchWindow::load()
{
    const char sep = AppState::separator();
    if (m_state.designer) {
        if (m_designer)
            m_designer->doInit();
        giveLinkCursor("lblLink1");
        // A sizable border lets the author resize the design surface.
        (void)m_form.window().setValue("BorderStyle", Value(2));
    }

    m_state.workingFolder = withSeparator(m_platform.currentDirectory());
    m_state.launcherPrefix = DefaultLauncherPrefix;
    if (!m_state.projectName.empty()) {
        m_state.launcherPrefix = m_state.projectName;
        const std::string programFolder =
            std::filesystem::path(m_platform.programFile()).parent_path().string();
        m_state.workingFolder = programFolder + sep + "projects" + sep + m_state.projectName + sep;
    } else {
        const std::string args(trimBlanks(m_platform.commandLine()));
        if (!args.empty())
            m_state.launcherPrefix = args;
    }

    if (!m_state.designer)
        readPrefixFile();

    context().playStartSound();
    doLoadTestCatalogue(context());
    m_state.selectedTestIndex = NoTestSelected;
    form_init_routine();
}

void LaunchWindow::readPrefixFile()
{
    const char sep = AppState::separator();
    const std::string path = withSeparator(m_platform.currentDirectory()) + "dep" + sep + std::string(PrefixFileName);
    auto lines = readLines(path);
    if (!lines) {
        m_platform.messageBox("The launcher cannot start because its prefix file is missing:\n" + path,
                              "Alert", MessageIcon::Critical);
        m_platform.endProgram(1);
    }
    // The last line read, exactly as read: an empty file gives an empty prefix.
    m_state.launcherPrefix = lines->empty() ? std::string() : lines->back();
}

void LaunchWindow::unload()
{
    if (m_state.designer) {
        if (m_designer)
            m_designer->doUnInit();
        return;
    }
    m_platform.endProgram(0);
}

void LaunchWindow::giveLinkCursor(std::string_view fromControl)
{
    const Control *source = m_form.control(fromControl);
    if (!source)
        return;
    const Value cursor = source->get("MouseIcon");
    for (const auto &control : m_form.controls())
        control->setInitial("MouseIcon", cursor);
}

void LaunchWindow::loadLinkedImages()
{
    const std::string base = m_state.depFolder() + m_state.launcherPrefix + "_";
    for (const auto &control : m_form.controls()) {
        if (!startsWith(control->name(), "img"))
            continue;
        // Later kinds win: .ico over .jpg over .gif; a file that does not decode changes nothing.
        for (const char *ext : {".gif", ".jpg", ".ico"}) {
            if (PicturePtr picture = m_platform.decodePicture(base + control->name() + ext))
                control->setInitial("Picture", Value(picture));
        }
    }
    if (Control *logo = m_form.control("imgAboutLogo")) {
        if (PicturePtr picture = m_platform.decodePicture(base + "AboutLogo.jpg"))
            logo->setInitial("Picture", Value(picture));
    }
}

void LaunchWindow::form_init_routine()
{
    giveLinkCursor("lblInternetLink");
    loadLinkedImages();

    for (const auto &control : m_form.controls())
        (void)control->setValue("AutoSize", Value(false));

    const std::string path = scriptPath(m_state.depFolder(), m_state.launcherPrefix);
    (void)ensureFileExists(path);
    m_captured.clear();
    if (auto lines = readLines(path)) {
        for (const std::string &text : *lines) {
            m_captured += text;
            m_captured += CrLf;
            // Every line stands alone: a failing line changes nothing and the next one runs.
            (void)applyScriptLine(m_form, parseScriptLine(text));
        }
    }

    singleTestCase();

    if (!m_state.designer)
        runStartupPlaceholderPass(m_form, m_state.placeholders);

    if (m_state.designer) {
        if (m_designer)
            m_designer->setCaptionBox(m_form.window().text("Caption"));
        m_state.zorderList = zorderListOf(m_captured);
    }
}

void LaunchWindow::singleTestCase()
{
    Control *list = m_form.control("lstTestList");
    if (!list || list->items().size() != 1)
        return;
    // With one test there is nothing to choose: it is shown by name and selected, whatever the
    // script said about the lists.
    context().setHourglass(true);
    const std::string name = list->items().front();
    setVisible("lstTestList", false);
    setVisible("lstTestList2", false);
    if (Control *heading = m_form.control("lblPracticeTests"))
        (void)heading->setValue("Caption", Value(name));
    (void)list->setValue("Text", Value(name));
    (void)list->setValue("ListIndex", Value(0));
    doSelectTest(context(), 0);
    if (focusRequest)
        focusRequest("Command1");
    context().setHourglass(false);
}

void LaunchWindow::setVisible(const char *controlName, bool visible)
{
    if (Control *c = m_form.control(controlName))
        (void)c->setValue("Visible", Value(visible));
}

} // namespace bd
