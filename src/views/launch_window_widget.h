#pragma once

#include "control_views.h"
#include "core/form.h"

#include <QWidget>

#include <map>
#include <memory>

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
    bool takesInput() const override;

signals:
    void clicked(bd::Control *control);
    void mouseDown(bd::Control *control, int button, int shift, int x, int y);
    void doubleClicked(bd::Control *control);

protected:
    void paintEvent(QPaintEvent *event) override;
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
    // Puts the override on the control's widget again after the model changed it.
    void applyOverride(const Control &control);

    LaunchWindow &m_logic;
    Form &m_form;
    int m_observer = 0;
    std::map<const Control *, ControlView *> m_views; // the widgets are owned by their parents
    bool m_building = false; // restack and chain the tab order once after a batch of new widgets
    bool m_shownBefore = false;
    Control *m_overridden = nullptr;
    bool m_overrideShown = true;
};

QIcon launcherIcon();

} // namespace bd
