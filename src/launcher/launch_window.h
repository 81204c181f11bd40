#pragma once

#include "core/app_state.h"
#include "core/folder_layout.h"
#include "core/form.h"
#include "core/zorder_list.h"
#include "delivery/delivery_context.h"
#include "platform/platform.h"

#include <functional>
#include <string>

namespace bd {

// What the launch window needs from the designer's control window while it serves as the
// design surface. The launcher role has none.
class DesignerLink
{
public:
    virtual ~DesignerLink() = default;
    virtual void doInit() = 0;
    virtual void doUnInit() = 0;
    virtual void setCaptionBox(const std::string &caption) = 0;
};

// The launch window as the designer's design surface: the open project, the mode the author
// selected, the z-order list its script carries and the control window's link. The design
// document owns it; a launch window without one is the student's launcher.
struct DesignerRole
{
    FolderLayout project; // FolderLayout::forProject
    bool designMode = false;
    ZOrderList zorderList;
    DesignerLink *link = nullptr;
};


// The launch window's routines over the control model: start-up, applying the design and
// shut-down. The Qt window shows the model; this class decides what the model holds.
class LaunchWindow
{
public:
    LaunchWindow(Form &form, Platform &platform, AppState &state, DesignerRole *designer = nullptr);
    ~LaunchWindow();
    LaunchWindow(const LaunchWindow &) = delete;
    LaunchWindow &operator=(const LaunchWindow &) = delete;

    // Runs the start-up sequence. In the launcher role a missing prefix file, or one whose prefix
    // would lead out of the dep folder, is reported and the program ends through the platform,
    // so this does not return then.
    void load();
    void unload();

    // Applies the linked images and the configuration script to the live window.
    void form_init_routine();

    // A click on a control as the student makes it: actionable controls run their action
    // string, panel buttons close the panels, the test lists pick a test, the category buttons
    // move categories. Everything else does nothing.
    void controlClicked(Control &control);
    static bool runsActions(std::string_view controlName);

    // The action string of a control: its Tag trimmed, or else its Caption.
    void doRunAction(Control &control);
    void doRunCommand(const std::string &command);
    void doShowOptionsPanel();
    void doShowCategoriesPanel();
    void doShowAboutPanel();
    void doClosePanels();
    void doMoveCategories(std::string_view button);

    // The view gives the focus where the window's routines ask for it.
    std::function<void(const std::string &controlName)> focusRequest;

    Form &form() { return m_form; }
    DeliveryContext context() { return DeliveryContext{m_form, m_platform, m_state}; }
    Platform &platform() { return m_platform; }
    AppState &state() { return m_state; }
    // The designer's role, or nothing in the launcher.
    DesignerRole *designer() const { return m_designer; }
    // "Design Mode" is selected in the designer: the controls do not act for the student.
    bool designing() const { return m_designer && m_designer->designMode; }
    // The value of %ROOTFOLDER%: the launcher's folder, or in the designer the project's.
    std::string rootFolder() const;
    // Every line of the script as last read, each followed by CR LF.
    const std::string &capturedScript() const { return m_captured; }
    // Why the script could not be read at the last load, or empty. The window then shows the
    // template's design, which in the designer must never be saved over the author's.
    const std::string &scriptFailure() const { return m_scriptFailure; }

private:
    void giveLinkCursor(std::string_view fromControl);
    void loadLinkedImages();
    void readPrefixFile();
    // The commands of an action string, one routine each; doRunCommand picks them.
    Result<std::string> translate(std::string_view text) const;
    void runDocument(std::string_view command);
    void runDelivery(void (*routine)(const DeliveryContext &));
    void runAlert(std::string_view rest);
    void runExecute(std::string_view rest);
    void runBehavior(std::string_view rest);
    void finishKeyword(bool reload);
    void singleTestCase();
    // The Click of a test list: the test at its position is selected. The list's position
    // moving by the keyboard, by code or by a script line is a Click too, as on the classic
    // toolkit, so the selection always follows what the list shows.
    void testListClicked(Control &list);
    void setVisible(std::string_view controlName, bool visible);
    // The options and the categories panel: one shows in front, the other hides.
    void showPanelInFront(std::string_view shown, std::string_view hidden);

    Form &m_form;
    Platform &m_platform;
    AppState &m_state;
    DesignerRole *m_designer;
    std::string m_captured;
    std::string m_scriptFailure;
    int m_observer = 0;
    bool m_pickingTest = false; // a selection in progress takes no second one from its own changes
};

} // namespace bd
