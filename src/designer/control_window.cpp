/*
 * Builds the designer's main control window and drives a project through it. The window owns the
 * background strip and at most one DesignSurface, which exists only while a project is open; most
 * handlers do nothing without it. What may be used comes from one enablement snapshot of m_state,
 * which applyState pushes onto every widget and which must be reapplied after each state change.
 * openSurface creates the surface, copies the preferences into it, wires the history observers and
 * places the grid's view, and surfaceClosed takes them down again. Every way out goes through
 * exitProgram, which asks about unsaved work, lets the strip close and emits exitRequested.
 */
#include "designer/control_window.h"

#include "core/scoped_flag.h"
#include "core/strings.h"
#include "designer/about_dialog.h"
#include "designer/background_window.h"
#include "designer/design_surface_view.h"
#include "designer/direct_manipulation.h"
#include "designer/editor_window.h"
#include "controls/pick_only_combo_box.h"
#include "designer/project_save.h"
#include "designer/property_grid_widget.h"
#include "core/template_names.h"
#include "platform/qt/qt_convert.h"
#include "delivery/settings.h"
#include "project_tools/compile_dialog.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/design_gate.h"
#include "project_tools/try_launcher.h"
#include "project_tools/dependencies_dialog.h"
#include "project_tools/image_browser_dialog.h"
#include "designer/selection_frame.h"
#include "designer/multi_tool_dialog.h"
#include "project_tools/new_project_dialog.h"
#include "project_tools/open_project_dialog.h"
#include "project_tools/project_folders.h"
#include "views/launch_window_widget.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>


namespace bd {

namespace {

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    // Every command button carries its form control name as object name and is kept from becoming
    // a default button.
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

ControlWindow::ControlWindow(Platform &platform, AppState &state, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_app(state)
    , m_projects(platform)
    , m_background(std::make_unique<BackgroundWindow>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(ControlWindowCaption));
    setWindowIcon(launcherIcon());
    buildMenus();
    setCentralWidget(buildContents());
    // The window takes its size from its contents and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Timer1 paces the find display: each tick advances the find state until it reports that it
    // has ended.
    m_findTimer = new QTimer(this);
    m_findTimer->setObjectName(QStringLiteral("Timer1"));
    m_findTimer->setInterval(FindIntervalMs);
    connect(m_findTimer, &QTimer::timeout, this, &ControlWindow::findTick);

    // The strip's raise request brings this window forward and sets the raise signal, which
    // takeRaiseSignal later reads and clears.
    connect(m_background.get(), &BackgroundWindow::raiseRequested, this, [this] {
        raise();
        activateWindow();
        m_background->setRaiseSignal(true);
    });
    // Closing the strip counts as Exit, with the same question about unsaved work.
    connect(m_background.get(), &BackgroundWindow::closeRequested, this, &ControlWindow::exitProgram);
    // Cleared again in the destructor, so the platform cannot call into a window that is going.
    m_platform.setBeforeEnd([this] { offerToSaveBeforeEnd(); });
    applyState();
}

ControlWindow::~ControlWindow()
{
    m_platform.setBeforeEnd({});
    // The grid's view goes before the grid it shows, and the surface's launch window must not
    // call back into a window that is going.
    delete m_gridView;
    m_gridView = nullptr;
    m_surface.reset();
}

void ControlWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Each command here is also reachable from buttons; the handlers check the enablement
    // themselves.
    m_new = file->addAction(tr("&New Project"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &ControlWindow::newProject);
    m_new->setObjectName(QStringLiteral("mnuNew"));
    m_open = file->addAction(tr("&Open Project"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                             &ControlWindow::openProject);
    m_open->setObjectName(QStringLiteral("mnuOpen"));
    file->addSeparator();
    m_save = file->addAction(tr("&Save Project"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                             [this] { (void)saveProject(); });
    m_save->setObjectName(QStringLiteral("mnuSave"));
    m_try = file->addAction(tr("&Try as a Student"), this, &ControlWindow::tryAsStudent);
    m_try->setObjectName(QStringLiteral("mnuTry"));
    file->addSeparator();
    m_exit = file->addAction(QStringLiteral("E&xit "), this, &ControlWindow::exitProgram);
    m_exit->setObjectName(QStringLiteral("mnuExit"));

    // Undo and redo: every edit of the design surface goes through the design history.
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_undo = edit->addAction(tr("&Undo"), this, &ControlWindow::undo);
    m_undo->setObjectName(QStringLiteral("mnuUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = edit->addAction(tr("&Redo"), this, &ControlWindow::redo);
    m_redo->setObjectName(QStringLiteral("mnuRedo"));
    // Redo answers both the Shift+Ctrl+Z and the Ctrl+Y conventions.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The menu names the step it would undo and follows the history as it changes.
    connect(edit, &QMenu::aboutToShow, this, &ControlWindow::showHistoryInMenu);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    m_help = help->addAction(tr("Help Using Brightdeck"), QKeySequence(Qt::Key_F1), this,
                             &ControlWindow::mnuHelp_Click);
    m_help->setObjectName(QStringLiteral("mnuHelp"));
    m_about = help->addAction(tr("About"), this, &ControlWindow::showAbout);
    m_about->setObjectName(QStringLiteral("mnuAbout"));

    // The mode shortcuts work from this window and from the design surface alike.
    m_designShortcut = new QAction(tr("Design Mode"), this);
    m_designShortcut->setObjectName(QStringLiteral("actDesignMode"));
    m_designShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_designShortcut, &QAction::triggered, this, &ControlWindow::selectDesignMode);
    m_previewShortcut = new QAction(tr("Preview Mode"), this);
    m_previewShortcut->setObjectName(QStringLiteral("actPreviewMode"));
    m_previewShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_previewShortcut, &QAction::triggered, this, &ControlWindow::selectPreviewMode);
    // Added as window actions so the shortcuts fire without a menu entry; openSurface adds the
    // same actions to the launch window.
    addAction(m_designShortcut);
    addAction(m_previewShortcut);
}

QWidget *ControlWindow::buildContents()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(buildModeButtons(central));
    layout->addWidget(buildProjectFrame(central));
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildObjectTab(m_tabs), tr("Object Properties"));
    m_tabs->addTab(buildGlobalTab(m_tabs), tr("Global Properties"));
    // The Global Properties tab is the one shown at start.
    m_tabs->setCurrentIndex(1);
    layout->addWidget(m_tabs);

    // The grid's scroll bar hands the keyboard focus to a button nobody sees.
    m_focusPark = button(QString(), "Command3", central);
    // Placed above the window's top edge so it is never seen but can still hold focus; the
    // accessible name reports that focus as the grid's.
    m_focusPark->setGeometry(0, -40, 10, 10);
    m_focusPark->setAccessibleName(tr("Property grid"));
    return central;
}

QLayout *ControlWindow::buildModeButtons(QWidget *central)
{
    // The two checkable buttons in an exclusive group act as radio buttons, with Preview Mode on
    // at start.
    m_previewMode = button(tr("Preview Mode"), "Option2", central);
    m_designMode = button(tr("Design Mode"), "Option1", central);
    for (QPushButton *b : {m_previewMode, m_designMode}) {
        b->setCheckable(true);
        b->setToolTip(b == m_designMode ? tr("Design Mode (Ctrl+D)") : tr("Preview Mode (Ctrl+R)"));
    }
    m_previewMode->setChecked(true);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    m_modes->addButton(m_previewMode);
    m_modes->addButton(m_designMode);
    // Clicks go to the select handlers, whose showMode puts the buttons back in step when the mode
    // does not change.
    connect(m_previewMode, &QPushButton::clicked, this, &ControlWindow::selectPreviewMode);
    connect(m_designMode, &QPushButton::clicked, this, &ControlWindow::selectDesignMode);
    auto *modes = new QHBoxLayout;
    modes->addWidget(m_previewMode);
    modes->addWidget(m_designMode);
    return modes;
}

QWidget *ControlWindow::buildProjectFrame(QWidget *central)
{
    auto *frame1 = new QGroupBox(central);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame1Layout = new QVBoxLayout(frame1);
    m_saveButton = button(tr("&Save Project"), "Command1", frame1);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { (void)saveProject(); });
    m_compile = button(tr("Compile for Velmora Developer"), "Command5", frame1);
    connect(m_compile, &QPushButton::clicked, this, &ControlWindow::compileProject);
    frame1Layout->addWidget(m_saveButton);
    frame1Layout->addWidget(m_compile);
    return frame1;
}

QWidget *ControlWindow::buildObjectTab(QWidget *tabs)
{
    auto *objectTab = new QWidget(tabs);
    auto *objectLayout = new QVBoxLayout(objectTab);
    m_chooser = new PickOnlyComboBox(objectTab);
    m_chooser->setObjectName(QStringLiteral("Combo1"));
    m_chooser->setPlaceholderText(QString::fromLatin1(ChooseAControlPrompt));
    m_chooser->setMaxVisibleItems(20);
    m_chooser->setAccessibleName(tr("Control"));
    // The guard keeps the chooser's own refills from choosing; a cleared pick chooses an empty
    // name.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updatingChooser)
            return;
        choose(index >= 0 ? fromQt(m_chooser->itemText(index)) : std::string());
    });
    objectLayout->addWidget(m_chooser);
    auto *commands = new QHBoxLayout;
    m_find = button(tr("Find"), "Command2", objectTab);
    connect(m_find, &QPushButton::clicked, this, &ControlWindow::find);
    m_toBack = button(tr("To Back"), "Command6", objectTab);
    connect(m_toBack, &QPushButton::clicked, this, [this] {
        // The results of To Back and To Front are not examined.
        if (m_surface)
            (void)m_surface->direct().toBack();
    });
    m_toFront = button(tr("To Front"), "Command7", objectTab);
    connect(m_toFront, &QPushButton::clicked, this, [this] {
        if (m_surface)
            (void)m_surface->direct().toFront();
    });
    m_multi = button(tr("Multi"), "Command8", objectTab);
    // An empty list leaves nothing pre-checked in the Multi tool.
    connect(m_multi, &QPushButton::clicked, this, [this] { showMulti({}); });
    for (QPushButton *b : {m_find, m_toBack, m_toFront, m_multi})
        commands->addWidget(b);
    objectLayout->addLayout(commands);
    // The property grid's place; the grid's view over the open project's grid goes in here.
    m_grid = new QWidget(objectTab);
    m_grid->setObjectName(QStringLiteral("gridPlace"));
    new QVBoxLayout(m_grid);
    m_grid->layout()->setContentsMargins(0, 0, 0, 0);
    objectLayout->addWidget(m_grid);
    objectLayout->addStretch();
    return objectTab;
}

QWidget *ControlWindow::buildGlobalTab(QWidget *tabs)
{
    auto *globalTab = new QWidget(tabs);
    auto *global = new QVBoxLayout(globalTab);
    QLabel *nameLabel = label(tr("Project Name"), "Label1", globalTab);
    global->addWidget(nameLabel);
    m_name = new QLineEdit(globalTab);
    m_name->setObjectName(QStringLiteral("txtName"));
    // The labels over the two boxes name them for assistive technology.
    nameLabel->setBuddy(m_name);
    // The name box is for display only: openSurface fills it, and its changes retitle the strip,
    // including when it is cleared.
    m_name->setEnabled(false);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) { m_background->setTitle(text); });
    global->addWidget(m_name);
    QLabel *captionLabel = label(tr("Caption"), "Label2", globalTab);
    global->addWidget(captionLabel);
    m_caption = new QLineEdit(globalTab);
    m_caption->setObjectName(QStringLiteral("txtCaption"));
    captionLabel->setBuddy(m_caption);
    refuseCharactersOutsideCodePage(m_caption);
    // textEdited fires only on typing, so setCaptionBox filling the box after an undo records no
    // new step.
    connect(m_caption, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_surface)
            return;
        // Each keystroke is a step of its own that folds into the one before: a run of typing
        // undoes at once.
        Control &window = m_surface->form().window();
        (void)m_surface->history().edit(
            "Caption", [&] { (void)window.setValue("Caption", Value(fromQt(text))); }, CaptionBoxMergeKey);
    });
    global->addWidget(m_caption);
    m_dependencies = button(tr("Add Dependency File(s)"), "Command4", globalTab);
    connect(m_dependencies, &QPushButton::clicked, this, &ControlWindow::showDependencies);
    global->addWidget(m_dependencies);
    global->addWidget(buildPreferences(globalTab));
    global->addStretch();
    return globalTab;
}

QWidget *ControlWindow::buildPreferences(QWidget *globalTab)
{
    m_preferences = new QGroupBox(tr("Preferences"), globalTab);
    m_preferences->setObjectName(QStringLiteral("Frame2"));
    auto *prefs = new QGridLayout(m_preferences);
    m_drag = new QCheckBox(tr("Enable drag movement of controls"), m_preferences);
    m_drag->setObjectName(QStringLiteral("chkDrag"));
    // Both preferences start ticked; a surface copies them when it opens, and later clicks write
    // straight into the open surface.
    m_drag->setChecked(true);
    m_arrowKeys = new QCheckBox(tr("Enable Shift/Ctrl + Arrowkey"), m_preferences);
    m_arrowKeys->setObjectName(QStringLiteral("chkArrowKeys"));
    m_arrowKeys->setChecked(true);
    connect(m_drag, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_surface)
            m_surface->direct().preferences().dragEnabled = ticked;
    });
    connect(m_arrowKeys, &QCheckBox::clicked, this, [this](bool ticked) {
        if (m_surface)
            m_surface->direct().nudger().setArrowKeysEnabled(ticked);
    });
    m_arrowKeysLabel = label(tr("(Use Arrow keys to resize or move active control)"), "Label3", m_preferences);
    m_arrowKeysLabel->setWordWrap(true);
    m_speedLabel = label(tr("Speed:"), "Label4", m_preferences);
    m_speed = new PickOnlyComboBox(m_preferences);
    m_speed->setObjectName(QStringLiteral("Combo2"));
    // The speed list comes from the NudgeSpeeds table, with the default speed shown.
    for (const NudgeSpeed &s : NudgeSpeeds)
        m_speed->addItem(QString::fromLatin1(s.choice));
    m_speed->setCurrentText(QString::fromLatin1(DefaultNudgeSpeed));
    // activated fires only on a user's pick, not on the setCurrentText above.
    connect(m_speed, &QComboBox::activated, this, &ControlWindow::speedPicked);
    prefs->addWidget(m_drag, 0, 0, 1, 2);
    prefs->addWidget(m_arrowKeys, 1, 0, 1, 2);
    prefs->addWidget(m_arrowKeysLabel, 2, 0, 1, 2);
    prefs->addWidget(m_speedLabel, 3, 0);
    prefs->addWidget(m_speed, 3, 1);
    return m_preferences;
}

void ControlWindow::load(const std::string &programFolder)
{
    // The program folder is kept for finding the samples folder in tryAsStudent.
    m_programFolder = FolderLayout::withSeparator(programFolder);
    // The strip is placed and shown before showBelow, which waits for the strip's frame once it is
    // on screen.
    m_background->placeAtTop();
    m_background->show();
    m_background->showBelow(*this);
}

void ControlWindow::applyState()
{
    // Every widget's state is read from one snapshot, so a change in m_state shows only after
    // applyState runs again.
    const ControlWindowEnablement s = m_state.enablement();
    m_designMode->setEnabled(s.designModeEnabled);
    m_previewMode->setEnabled(s.previewModeEnabled);
    m_designShortcut->setEnabled(s.designModeEnabled);
    m_previewShortcut->setEnabled(s.previewModeEnabled);
    m_saveButton->setEnabled(s.saveButtonEnabled);
    m_save->setEnabled(s.saveMenuEnabled);
    m_compile->setEnabled(s.compileEnabled);
    // Try as a Student follows the compile flag.
    m_try->setEnabled(s.compileEnabled);
    m_chooser->setEnabled(s.chooserEnabled);
    m_find->setEnabled(s.findEnabled);
    m_toBack->setEnabled(s.toBackEnabled);
    m_toFront->setEnabled(s.toFrontEnabled);
    m_multi->setEnabled(s.multiEnabled);
    // The grid is hidden rather than disabled.
    m_grid->setVisible(s.gridVisible);
    m_caption->setEnabled(s.captionBoxEnabled);
    m_dependencies->setEnabled(s.addDependenciesEnabled);
    m_preferences->setEnabled(s.preferencesEnabled);
    m_drag->setEnabled(s.dragBoxEnabled);
    m_arrowKeys->setEnabled(s.arrowKeysBoxEnabled);
    m_arrowKeysLabel->setEnabled(s.arrowKeysLabelEnabled);
    m_speedLabel->setEnabled(s.speedLabelEnabled);
    m_speed->setEnabled(s.speedListEnabled);
    m_new->setEnabled(s.newEnabled);
    m_open->setEnabled(s.openEnabled);
    // The Undo and Redo entries follow the same state.
    showHistoryInMenu();
}

void ControlWindow::showHistoryInMenu()
{
    DesignHistory *history = m_surface ? &m_surface->history() : nullptr;
    // Without a surface both labels are empty, giving the plain "&Undo" and "&Redo", disabled; a
    // label such as Move gives "&Undo Move".
    const std::string undoLabel = history ? history->undoLabel() : std::string();
    const std::string redoLabel = history ? history->redoLabel() : std::string();
    m_undo->setText(undoLabel.empty() ? tr("&Undo") : tr("&Undo %1").arg(toQt(undoLabel)));
    m_redo->setText(redoLabel.empty() ? tr("&Redo") : tr("&Redo %1").arg(toQt(redoLabel)));
    m_undo->setEnabled(history && history->canUndo());
    m_redo->setEnabled(history && history->canRedo());
}

void ControlWindow::undo()
{
    if (m_surface)
        (void)m_surface->history().undo();
}

void ControlWindow::redo()
{
    if (m_surface)
        (void)m_surface->history().redo();
}

void ControlWindow::fillChooser()
{
    {
        // The guard covers clear as well, which drops the index to -1 and would otherwise choose
        // an empty name.
        const ScopedFlag guard(m_updatingChooser);
        m_chooser->clear();
        for (const std::string &name : m_state.chooserList)
            m_chooser->addItem(toQt(name));
    }
    // Runs after the guard is released; it sets its own.
    showChooserText();
}

void ControlWindow::showChooserText()
{
    const ScopedFlag guard(m_updatingChooser);
    const std::string name = m_surface ? m_surface->document().selection().name() : std::string();
    const int index = m_chooser->findText(toQt(name), Qt::MatchExactly);
    // A name outside the list shows as the chooser's text. Nothing chosen shows the prompt until
    // a project has opened, and a blank chooser after. An empty placeholder picks the first
    // entry when nothing is picked, so the placeholder goes first and the index after it.
    if (index < 0)
        m_chooser->setPlaceholderText(name.empty() && !m_state.everOpened ? QString::fromLatin1(ChooseAControlPrompt)
                                                                         : toQt(name));
    // An index of -1 leaves nothing picked, so the placeholder set above shows.
    m_chooser->setCurrentIndex(index);
}

void ControlWindow::choose(const std::string &controlName)
{
    if (!m_surface)
        return;
    // Selection first, then the chooser's text, then the grid, which reads the new selection.
    m_surface->document().selection().choose(controlName);
    showChooserText();
    m_surface->grid().selectionChanged();
}

void ControlWindow::doInit()
{
    if (!m_surface)
        return;
    // The state's chooser list comes from the form, so the chooser is refilled from it afterwards.
    bd::doInit(m_state, m_surface->form());
    fillChooser();
    applyState();
}

void ControlWindow::doUnInit()
{
    // The timer stops before the state is cleared, so no tick runs against the cleared state;
    // showFind then brings the launch window's display into step with it.
    m_findTimer->stop();
    bd::doUnInit(m_state);
    showFind();
    applyState();
}

void ControlWindow::setCaptionBox(const std::string &caption)
{
    m_caption->setText(toQt(caption));
}

void ControlWindow::showDependencies()
{
    // Checked here as well as by the disabled button, since the handler can be reached while the
    // state has changed.
    if (!m_surface || !m_state.enablement().addDependenciesEnabled)
        return;
    DependenciesDialog dialog(m_platform, m_surface->document().layout(), this);
    dialog.exec();
}

void ControlWindow::compileProject()
{
    // The project must be ready to compile, and the user must confirm after the check, before the
    // dialog opens.
    if (!m_surface || !m_state.enablement().compileEnabled || !m_projects.readyToCompile(m_surface->document()))
        return;
    const FolderLayout &project = m_surface->document().layout();
    // The saved design is what compiles; what the launcher would make of it is said first.
    if (!confirmCompileAfterCheck(m_platform, project))
        return;
    CompileDialog dialog(m_platform, settings(), program(), project, this);
    dialog.exec();
}

void ControlWindow::tryAsStudent()
{
    if (!m_surface || !m_state.enablement().compileEnabled)
        return;
    // The samples folder is looked for from the program folder, the application's folder and the
    // installed data folder.
    m_projects.tryAsStudent(m_surface->document(),
                            findSamplesFolder(m_programFolder, pathFromQt(QCoreApplication::applicationDirPath()),
                                              BD_INSTALLED_DATA_FOLDER));
}

void ControlWindow::doGetImage(Control *control)
{
    // Only a double-click on an image control in Design Mode opens the browser.
    if (!m_surface || !control || !designModeSelected() || !names::isImageControl(control->name()))
        return;
    ImageBrowserDialog dialog(m_platform, m_surface->document().layout(), control->name(), control->boolean("Stretch"), this);
    dialog.exec();
    // The surface is tested again because it may have closed while the modal dialog ran.
    if (dialog.outcome() == ImageBrowserDialog::Outcome::Cancelled || !m_surface)
        return;
    // The files are already in place; the design follows as one step.
    if (dialog.outcome() == ImageBrowserDialog::Outcome::Applied)
        m_surface->document().linkImage(*control, dialog.stretch(), dialog.linkedFile());
    else
        m_surface->document().unlinkImage(*control);
    // The frame is redrawn around the control after its image changes.
    frameControl(m_surface->form(), *control);
}

bool ControlWindow::designModeSelected() const
{
    return m_surface && m_surface->document().designMode();
}

template<typename ProjectDialog>
void ControlWindow::openFromDialog()
{
    // Only one project is open at a time: with a surface present the dialog does not open.
    if (m_surface)
        return;
    ProjectDialog dialog(m_platform, program(), this);
    if (dialog.exec() == QDialog::Accepted)
        openSurface(dialog.projectName());
}

void ControlWindow::newProject()
{
    if (m_state.enablement().newEnabled)
        openFromDialog<NewProjectDialog>();
}

void ControlWindow::openProject()
{
    if (m_state.enablement().openEnabled)
        openFromDialog<OpenProjectDialog>();
}

void ControlWindow::openProjectNamed(const std::string &projectName)
{
    // Opens a named project without a dialog, when opening is allowed and no project is open and
    // doOpenProject succeeds.
    if (!m_state.enablement().openEnabled || m_surface)
        return;
    if (doOpenProject(m_platform, projectName))
        openSurface(projectName);
}

void ControlWindow::openSurface(const std::string &projectName)
{
    // Going through the name box retitles the strip; the name is read back trimmed, and a blank
    // one opens nothing.
    m_name->setText(pathToQt(projectName));
    // Only a dialog that succeeded opens a project: a cancelled one after a close does not bring
    // the closed project back.
    const std::string name(trimBlanks(pathFromQt(m_name->text())));
    if (name.empty())
        return;

    // The surface nudges with the strip's timer.
    m_surface = std::make_unique<DesignSurface>(m_platform, m_app, m_programFolder, name, *this,
                                                m_background->nudgeTimer());
    connect(m_surface.get(), &DesignSurface::closed, this, &ControlWindow::surfaceClosed);

    DesignContext &context = m_surface->direct().context();
    // The preferences last for the run, across projects.
    context.preferences.dragEnabled = m_drag->isChecked();
    context.preferences.arrowKeysEnabled = m_arrowKeys->isChecked();
    (void)context.preferences.setSpeed(fromQt(m_speed->currentText()));
    m_surface->history().addObserver([this] { showHistoryInMenu(); });
    m_surface->history().setRestoreObserver([this] {
        // What an undo put back shows at once: the grid and frame of the chosen control, and
        // the window's caption in its box.
        if (m_surface) {
            m_surface->grid().selectionChanged();
            setCaptionBox(m_surface->form().window().text("Caption"));
        }
    });

    // A script the designer cannot edit faithfully is not opened as the template's design.
    if (!m_projects.open(m_surface->document())) {
        m_surface.reset();
        m_name->clear();
        applyState();
        return;
    }
    m_surface->show();
    // The window's shortcuts are given to the launch window as well, so they work while it has
    // focus.
    m_surface->window().addActions({m_designShortcut, m_previewShortcut, m_save, m_undo, m_redo});
    connect(&m_surface->window(), &LaunchWindowWidget::doubleClicked, this, &ControlWindow::doGetImage);

    // The grid's view exists only after a successful open; scrolling hands focus to the hidden
    // button.
    m_gridView = new PropertyGridWidget(m_surface->grid(), m_grid);
    m_gridView->setObjectName(QStringLiteral("Picture2"));
    connect(m_gridView, &PropertyGridWidget::helpRequested, this, &ControlWindow::mnuHelp_Click);
    m_gridView->setScrollFocusTarget(m_focusPark);
    m_grid->layout()->addWidget(m_gridView);
    applyState();
}

void ControlWindow::surfaceClosed()
{
    // The grid's view goes before the grid it shows; the launch window has unloaded, and its
    // model goes once the close has finished.
    delete m_gridView;
    m_gridView = nullptr;
    // The surface is released and deleted later, since this runs from the surface's own closed
    // signal.
    if (DesignSurface *surface = m_surface.release())
        surface->deleteLater();
}

bool ControlWindow::saveProject()
{
    if (!m_surface || !m_state.enablement().saveMenuEnabled)
        return false;
    // The wait cursor shows only for a save in Preview Mode, the mode passed to save.
    const bool preview = !designModeSelected();
    if (preview)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = m_surface->document().save(preview);
    if (preview)
        QGuiApplication::restoreOverrideCursor();
    return saved;
}

bool ControlWindow::confirmUnsavedWork()
{
    // A Cancel answers false and keeps the window; askToSave is given selectPreviewMode to call.
    return m_projects.askToSave(m_surface ? &m_surface->document() : nullptr, ProjectController::Ending::MayCancel,
                                [this] { selectPreviewMode(); });
}

void ControlWindow::offerToSaveBeforeEnd()
{
    // An action's "<CLOSE>" in the preview ends the designer with the launch window; the author's
    // unsaved design is offered for saving as every other way out offers it, without a Cancel.
    (void)m_projects.askToSave(m_surface ? &m_surface->document() : nullptr, ProjectController::Ending::AtOnce,
                               [this] { selectPreviewMode(); });
}

bool ControlWindow::confirmClose()
{
    return m_projects.close(m_surface ? &m_surface->document() : nullptr, [this] { selectPreviewMode(); });
}

void ControlWindow::selectDesignMode()
{
    if (m_state.enablement().designModeEnabled && m_surface)
        m_surface->document().selectDesignMode();
    // showMode always runs, so a refused switch still leaves the buttons showing the real mode.
    showMode();
}

void ControlWindow::selectPreviewMode()
{
    if (m_state.enablement().previewModeEnabled && m_surface)
        m_surface->document().selectPreviewMode();
    showMode();
}

void ControlWindow::showMode()
{
    // Without a surface Preview Mode shows as checked.
    m_designMode->setChecked(designModeSelected());
    m_previewMode->setChecked(!designModeSelected());
}

void ControlWindow::find()
{
    // Find needs the chosen control, and startFind may refuse; state and display change only once
    // it has started.
    if (!m_surface || !startFind(m_state, m_surface->document().selection().control(m_surface->form())))
        return;
    applyState();
    showFind();
    m_findTimer->start();
}

void ControlWindow::findTick()
{
    // A surface that has gone counts as the end of the find.
    const bool ended = !m_surface || bd::findTick(m_state, &m_surface->history());
    showFind();
    if (ended) {
        m_findTimer->stop();
        applyState();
    }
}

void ControlWindow::showFind()
{
    if (!m_surface)
        return;
    // While the state gives a shown value, the found control's visibility is overridden; otherwise
    // the override ends.
    if (const std::optional<bool> shown = m_state.find.shownNow())
        m_surface->window().overrideShown(m_state.find.control(), *shown);
    else
        m_surface->window().endOverride();
}

void ControlWindow::showMulti(const std::string &selectionList)
{
    if (!m_surface || !m_state.enablement().multiEnabled)
        return;
    MultiToolDialog multi(m_surface->form(), m_state.chooserList, this);
    multi.tool().setHistory(&m_surface->history());
    // A non-empty list picks which controls start checked.
    if (!selectionList.empty())
        multi.preCheck(selectionList);
    multi.exec();
}

void ControlWindow::speedPicked(int index)
{
    if (m_surface && index >= 0)
        (void)m_surface->direct().nudger().setSpeed(fromQt(m_speed->itemText(index)));
    // Focus goes back to the Design Mode button after each pick.
    m_designMode->setFocus();
}

bool ControlWindow::takeRaiseSignal()
{
    return m_background->takeRaiseSignal();
}

void ControlWindow::mnuHelp_Click()
{
    // The wait cursor covers only the call that opens the help page.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The desktop's answer is not examined: a missing page is the desktop's to report.
    (void)m_platform.openDocument(program().helpPage());
    QGuiApplication::restoreOverrideCursor();
}

void ControlWindow::showAbout()
{
    AboutDialog about(this);
    centreOnScreen(&about);
    about.exec();
}

void ControlWindow::exitProgram()
{
    // m_ending keeps a second exit from asking again; a refusal keeps everything open.
    if (m_ending || !confirmUnsavedWork())
        return;
    m_ending = true;
    // The strip is allowed to close before exitRequested goes out.
    m_background->allowClose();
    emit exitRequested();
}

void ControlWindow::closeEvent(QCloseEvent *event)
{
    // Once the exit is confirmed the close goes through; otherwise it is ignored here and routed
    // through exitProgram, so the title bar's close asks the same question.
    if (m_ending) {
        event->accept();
        return;
    }
    event->ignore();
    exitProgram();
}

} // namespace bd
