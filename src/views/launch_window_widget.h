#pragma once

#include "control_views.h"
#include "core/form.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace bd {

class LaunchWindow;

// The launch window on screen: one widget per control, kept in step with the model. It shows
// and reports; what a click means is decided by the launch window's logic.
class LaunchWindowWidget : public QWidget, public ControlEventSink
{
    Q_OBJECT

public:
    explicit LaunchWindowWidget(LaunchWindow &logic, QWidget *parent = nullptr);
    ~LaunchWindowWidget() override;

    // The control's widget, made now if it had none yet (timers have none).
    QWidget *widgetFor(Control &control);
    QWidget *widgetFor(std::string_view name);
    // Centres the window on its screen, as the template starts.
    void centreOnScreen();
    // Shows (or hides) the control on screen whatever its Visible says, until called again with
    // another control or none. Only the screen changes: the model, which is what is saved,
    // keeps its value. The designer's Find blinks a control this way.
    void overrideShown(Control *control, bool shown);
    void endOverride() { overrideShown(nullptr, true); }

    void controlClicked(Control &control) override;
    void controlMouseDown(Control &control, int button, int shift, int x, int y) override;
    void controlDoubleClicked(Control &control) override;
    void controlKeyClicked(Control &control) override;
    bool takesInput() const override;

    // The widgets the Tab key stops at now, in their order: the controls with a TabIndex by it,
    // then the images that run something (they have no TabIndex) in reading order. Only what a
    // student can see and use is a stop: nothing hidden, in a closed panel or outside the window.
    std::vector<QWidget *> tabStops() const;

signals:
    void clicked(bd::Control *control);
    void mouseDown(bd::Control *control, int button, int shift, int x, int y);
    void doubleClicked(bd::Control *control);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onModelChanged(Control &control, std::string_view property);
    void syncWindow(std::string_view property);
    void applyOuterSize();
    void restack(const Control *container);
    bool wanted(const Control &control) const;
    ControlView *ensureView(Control &control);
    // A control moved into another container takes its view along.
    void moveView(Control &control);
    void createWantedViews(const Control *container);
    // The Tab key visits the widgets in the model's tab order; the window opens with the focus
    // on the first of them that can take it.
    void applyTabOrder();
    void focusFirstInTabOrder();
    // Every widget that could be a Tab stop, in the Tab key's order, seen or not.
    std::vector<QWidget *> tabCandidates() const;
    bool isTabStop(QWidget *widget) const;
    QWidget *viewWidgetOf(QWidget *widget) const;
    void focusRequested(const std::string &name);
    // Escape: the open panel closes as its "X" does.
    void closePanelByKey();
    bool isOpenPanel(const Control &control) const;
    // Puts the override on the control's widget again after the model changed it.
    void applyOverride(const Control &control);

    LaunchWindow &m_logic;
    Form &m_form;
    int m_observer = 0;
    std::map<const Control *, ControlView *> m_views; // the widgets are owned by their parents
    bool m_building = false; // restack and chain the tab order once after a batch of new widgets
    bool m_shownBefore = false;
    // Where the Tab key goes on from while the window itself holds the focus, and the control
    // that opened a panel from the keyboard, which has the focus back when Escape closes it.
    QPointer<QWidget> m_resumeTabFrom;
    QPointer<QWidget> m_panelOpener;
    Control *m_overridden = nullptr;
    bool m_overrideShown = true;
};

QIcon launcherIcon();

} // namespace bd
