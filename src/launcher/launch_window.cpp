#include "launch_window.h"

#include "script_check.h"
#include "core/template_names.h"

#include "config_script.h"
#include "core/names.h"
#include "core/scoped_flag.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/test_selection.h"
#include "placeholders.h"

#include <filesystem>
#include <optional>

namespace bd {

LaunchWindow::LaunchWindow(Form &form, Platform &platform, AppState &state, DesignerRole *designer)
    : m_form(form)
    , m_platform(platform)
    , m_state(state)
    , m_designer(designer)
{
    m_observer = m_form.addObserver([this](Control &control, std::string_view property) {
        if (property == ListClickNotice && (control.name() == names::TestList || control.name() == names::TestList2))
            testListClicked(control);
    });
}

LaunchWindow::~LaunchWindow()
{
    m_form.removeObserver(m_observer);
}

void LaunchWindow::load()
{
    if (m_designer) {
        if (m_designer->link)
            m_designer->link->doInit();
        giveLinkCursor(names::DesignerCursorSource);
        // A sizable border lets the author resize the design surface.
        (void)m_form.window().setValue("BorderStyle", Value(2));
        // The designer works in the project's folder, under the project's name.
        m_state.workingFolder = m_designer->project.workingFolder();
        m_state.launcherPrefix = m_designer->project.launcherPrefix();
    } else {
        m_state.workingFolder = FolderLayout::withSeparator(m_platform.currentDirectory());
        m_state.launcherPrefix = DefaultLauncherPrefix;
        const std::string args(trimBlanks(m_platform.commandLine()));
        // The command line arrives as code-page text; the prefix begins file names.
        if (!args.empty())
            m_state.launcherPrefix = pathFromText(args);
        readPrefixFile();
    }

    context().playStartSound();
    doLoadTestCatalogue(context());
    m_state.selectedTestIndex = NoTestSelected;
    form_init_routine();
}

std::string LaunchWindow::rootFolder() const
{
    if (!m_designer)
        return m_state.placeholders.rootFolder;
    std::string folder = m_designer->project.workingFolder();
    folder.pop_back(); // without its separator, as the launcher's value
    return textFromPath(folder);
}

void LaunchWindow::readPrefixFile()
{
    const std::string path = FolderLayout::prefixFile(m_platform.currentDirectory());
    auto lines = readLines(path);
    if (!lines) {
        std::error_code ec;
        const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        m_platform.messageBox(missing ? "The launcher cannot start because its prefix file is missing:\n" + textFromPath(path)
                                      : "The launcher cannot start because its prefix file cannot be read:\n"
                                            + textFromPath(lines.error().message),
                              AlertTitle, MessageIcon::Critical);
        m_platform.endProgram(1);
    }
    // The last line read, exactly as read: an empty file gives an empty prefix.
    std::string prefix = lines->empty() ? std::string() : lines->back();
    // The prefix begins file names inside the dep folder. One that holds a path of its own
    // ("../../x") would put the script and images elsewhere, and the launcher would create an
    // empty script there.
    if (const std::optional<NameFault> fault = launcherPrefixFault(prefix)) {
        m_platform.messageBox("The launcher cannot start because the prefix \"" + prefix + "\" in its prefix file "
                                  + launcherPrefixReason(*fault) + ":\n" + textFromPath(path),
                              AlertTitle, MessageIcon::Critical);
        m_platform.endProgram(1);
    }
    // The prefix file is code-page text (the designer writes "\xDC" for "Ü") while the dep folder's
    // files carry their real names, so the prefix becomes a path here, once: everything the
    // launcher does with it forms file names. The checks above ran on the text, which holds every
    // separator and dot the path can hold.
    m_state.launcherPrefix = pathFromText(prefix);
}

void LaunchWindow::unload()
{
    if (m_designer) {
        if (m_designer->link)
            m_designer->link->doUnInit();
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
    const FolderLayout layout = m_state.layout();
    for (const auto &control : m_form.controls()) {
        if (!startsWith(control->name(), names::ImagePrefix))
            continue;
        // Later kinds win: .ico over .jpg over .gif; a file that does not decode changes nothing.
        // A template or launcher made on Windows may carry a linked picture in another letter case
        // (dExam1_imgLogo.GIF): the exact name first, then any case, as for the data files.
        for (const char *ext : {".gif", ".jpg", ".ico"}) {
            const std::string file = findDataFile(layout.linkedImage(control->name(), ext));
            // A pipe or folder in a picture's place is not read; the launcher goes on without it.
            if (const std::string why = notRegularFileAt(file); !why.empty())
                m_platform.messageBox(std::string(UnreadableDataFileMessage) + textFromPath(why), AlertTitle,
                                      MessageIcon::Exclamation);
            if (PicturePtr picture = m_platform.decodePicture(file))
                control->setInitial("Picture", Value(picture));
        }
    }
    if (Control *logo = m_form.control(names::AboutLogo)) {
        if (PicturePtr picture = m_platform.decodePicture(findDataFile(layout.aboutLogoFile())))
            logo->setInitial("Picture", Value(picture));
    }
}

void LaunchWindow::form_init_routine()
{
    giveLinkCursor(names::LinkCursorSource);
    loadLinkedImages();

    for (const auto &control : m_form.controls())
        (void)control->setValue("AutoSize", Value(false));

    const std::string path = m_state.layout().scriptFile();
    m_captured.clear();
    m_scriptFailure.clear();
    // The designer refuses a script it could not edit faithfully (its caller says why and opens
    // nothing); the launcher goes on with the template's design, as for a missing script, and
    // says why rather than showing a bare window without a word.
    auto lines = m_designer ? readScriptForEditing(path) : [&path]() -> Result<std::vector<std::string>> {
        (void)ensureFileExists(path);
        return readLines(path);
    }();
    if (lines) {
        for (const std::string &text : *lines) {
            m_captured += text;
            m_captured += CrLf;
            // Every line stands alone: a failing line changes nothing and the next one runs.
            (void)applyScriptLine(m_form, parseScriptLine(text));
        }
    } else {
        m_scriptFailure = lines.error().message;
        if (!m_designer)
            m_platform.messageBox("The launcher's design cannot be read, so the launcher shows its plain "
                                  "template:\n" + textFromPath(m_scriptFailure),
                                  AlertTitle, MessageIcon::Exclamation);
    }

    singleTestCase();

    if (!m_designer)
        runStartupPlaceholderPass(m_form, m_state.placeholders);

    if (m_designer) {
        if (m_designer->link)
            m_designer->link->setCaptionBox(m_form.window().text("Caption"));
        m_designer->zorderList = ZOrderList::fromScript(m_captured);
    }
}

void LaunchWindow::singleTestCase()
{
    Control *list = m_form.control(names::TestList);
    if (!list || list->items().size() != 1)
        return;
    // With one test there is nothing to choose: it is shown by name and selected, whatever the
    // script said about the lists.
    context().setHourglass(true);
    const std::string name = list->items().front();
    setVisible(names::TestList, false);
    setVisible(names::TestList2, false);
    if (Control *heading = m_form.control(names::PracticeTests))
        (void)heading->setValue("Caption", Value(name));
    {
        // Selected once, below, whether or not the list's position moves here.
        const ScopedFlag picking(m_pickingTest);
        (void)list->setValue("Text", Value(name));
        (void)list->setValue("ListIndex", Value(0));
    }
    doSelectTest(context(), 0);
    if (focusRequest)
        focusRequest(std::string(names::FirstLaunchButton));
    context().setHourglass(false);
}

void LaunchWindow::setVisible(std::string_view controlName, bool visible)
{
    if (Control *c = m_form.control(controlName))
        (void)c->setValue("Visible", Value(visible));
}

} // namespace bd
