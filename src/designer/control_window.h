#pragma once

#include "core/app_state.h"
#include "designer/control_window_state.h"
#include "designer/design_surface_view.h"
#include "designer/project_controller.h"
#include "launcher/launch_window.h"
#include "platform/platform.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace bd {

class BackgroundWindow;
class DesignSurface;
class PickOnlyComboBox;
class PropertyGridWidget;

// The chooser's text before any project has opened.
inline constexpr const char *ChooseAControlPrompt = "-- Choose a Control --";

// Typing in the caption box folds into one step while nothing else comes between.
inline constexpr const char *CaptionBoxMergeKey = "window.Caption";

// The designer's control window Form1: the menus, the mode buttons, the control chooser, the
// property grid, the project's global properties and the preferences. It owns the background
// window and the design surface of the open project, and is the surface's host. It builds and
// wires widgets; the project's files go through the project controller, the design through the
// surface's document.
class ControlWindow : public QMainWindow, public SurfaceHost
{
    Q_OBJECT

public:
    ControlWindow(Platform &platform, AppState &state, QWidget *parent = nullptr);
    ~ControlWindow() override;

    // The load step: the program folder, the background window shown at the top of the screen,
    // and this window in front of it.
    void load(const std::string &programFolder);

    // DesignerLink: the launch window's load and unload call these.
    void doInit() override;
    void doUnInit() override;
    void setCaptionBox(const std::string &caption) override;
    // DesignHost and SurfaceHost: the design surface's questions.
    void chooseControl(const std::string &name) override { choose(name); }
    bool chooserEnabled() const override { return m_state.enablement().chooserEnabled; }
    bool preferencesEnabled() const override { return m_state.enablement().preferencesEnabled; }
    void openMultiTool(const std::string &selectionList) override { showMulti(selectionList); }
    bool confirmClose() override;
    bool takeRaiseSignal() override;

    // The commands of the menus and buttons.
    void newProject();
    void openProject();
    // Opens the named project as the Open dialog does when it is picked there (--open).
    void openProjectNamed(const std::string &projectName);
    bool saveProject();
    void selectDesignMode();
    void selectPreviewMode();
    void find();
    // frmMulti, modal, with the rubber band's catch ticked when there is one.
    void showMulti(const std::string &selectionList);
    void undo();
    void redo();
    void mnuHelp_Click();
    void showAbout();
    // "Add Dependency File(s)": frmDependencies on the open project.
    void showDependencies();
    // "Compile for Velmora Developer": refused in Design Mode, offers to save first, then frmCompile.
    void compileProject();
    // Compiles into a scratch folder laid out with the sample tests and starts the launcher there.
    void tryAsStudent();
    // A double-click on the design surface: frmImageBrowser for an image control in Design Mode.
    void doGetImage(Control *control);
    // "E&xit " and closing the control or background window: asks about unsaved work, then
    // asks the application to end (exitRequested).
    void exitProgram();

    // Chooses a control of the open project by name, as a pick in the chooser does: the chooser
    // shows it and the grid fills from it.
    void choose(const std::string &controlName);

    // "Save changes to project <name>?" when the design changed since it was opened or saved:
    // answers whether the caller may go on (Yes saved it, No discards it, Cancel stops).
    bool confirmUnsavedWork();
    // The same question with Yes and No only, when the program is about to end at once.
    void offerToSaveBeforeEnd();

    const ControlWindowState &windowState() const { return m_state; }
    BackgroundWindow &background() { return *m_background; }
    DesignSurface *surface() { return m_surface.get(); }
    // The open project's property grid on the "Object Properties" tab, if a project is open.
    PropertyGridWidget *gridView() { return m_gridView; }
    // "Design Mode" is selected on the open project; the mode buttons show it.
    bool designModeSelected() const;

signals:
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    // The window's contents, built part by part from the top: the mode buttons, the project's
    // two commands (Frame1), and the two tabs with the preferences on the second.
    QWidget *buildContents();
    QLayout *buildModeButtons(QWidget *central);
    QWidget *buildProjectFrame(QWidget *central);
    QWidget *buildObjectTab(QWidget *tabs);
    QWidget *buildGlobalTab(QWidget *tabs);
    QWidget *buildPreferences(QWidget *globalTab);
    void applyState();
    void fillChooser();
    void showChooserText();
    // Runs the New or Open dialog and opens the project it names.
    template<typename ProjectDialog>
    void openFromDialog();
    void openSurface(const std::string &projectName);
    void surfaceClosed();
    void findTick();
    // Puts the blink's phase on the design surface's screen, or ends it there.
    void showFind();
    void speedPicked(int index);
    void showMode();
    void showHistoryInMenu();
    FolderLayout program() const { return FolderLayout::forProgram(m_programFolder); }

    Platform &m_platform;
    AppState &m_app;
    std::string m_programFolder; // ends in the separator
    ControlWindowState m_state;
    ProjectController m_projects;
    std::unique_ptr<BackgroundWindow> m_background;
    std::unique_ptr<DesignSurface> m_surface;
    bool m_ending = false;
    bool m_updatingChooser = false;

    QAction *m_new = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_try = nullptr;
    QAction *m_exit = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QAction *m_designShortcut = nullptr;
    QAction *m_previewShortcut = nullptr;

    QPushButton *m_designMode = nullptr;  // Option1
    QPushButton *m_previewMode = nullptr; // Option2
    QButtonGroup *m_modes = nullptr;
    QPushButton *m_saveButton = nullptr;  // Command1
    QPushButton *m_compile = nullptr;     // Command5
    QTabWidget *m_tabs = nullptr;         // SSTab1
    PickOnlyComboBox *m_chooser = nullptr; // Combo1
    QPushButton *m_find = nullptr;        // Command2
    QPushButton *m_toBack = nullptr;      // Command6
    QPushButton *m_toFront = nullptr;     // Command7
    QPushButton *m_multi = nullptr;       // Command8
    QWidget *m_grid = nullptr;            // Picture2's place
    PropertyGridWidget *m_gridView = nullptr; // Picture2, over the open project's grid
    QPushButton *m_focusPark = nullptr;   // Command3, below the visible area
    QLineEdit *m_name = nullptr;          // txtName
    QLineEdit *m_caption = nullptr;       // txtCaption
    QPushButton *m_dependencies = nullptr; // Command4
    QGroupBox *m_preferences = nullptr;   // Frame2
    QCheckBox *m_drag = nullptr;          // chkDrag
    QCheckBox *m_arrowKeys = nullptr;     // chkArrowKeys
    QLabel *m_arrowKeysLabel = nullptr;   // Label3
    QLabel *m_speedLabel = nullptr;       // Label4
    PickOnlyComboBox *m_speed = nullptr;  // Combo2
    QTimer *m_findTimer = nullptr;        // Timer1
};

} // namespace bd
