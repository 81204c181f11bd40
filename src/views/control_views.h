#pragma once

#include "core/control.h"

#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractListModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <memory>
#include <string_view>

namespace bd {

class FlatButton;

// Where the views report what a person does with a control. The launch window's logic decides
// what a click means (run an action, choose a control for the designer, ...).
class ControlEventSink
{
public:
    virtual ~ControlEventSink() = default;
    virtual void controlClicked(Control &control) = 0;
    virtual void controlMouseDown(Control &control, int button, int shift, int x, int y) = 0;
    virtual void controlDoubleClicked(Control &control) = 0;
    // Return or Space on a control that has the keyboard focus: its click, as the mouse gives it.
    virtual void controlKeyClicked(Control &control) { controlClicked(control); }
    // False while the window is being designed: a click then chooses a control, and the boxes a
    // student ticks must not change under the author's mouse.
    virtual bool takesInput() const { return true; }
};

// The bond between one model control and its widget: the widget shows the model, and what the
// person changes in the widget is written back into the model.
class ControlView
{
public:
    ControlView(Control &control, ControlEventSink *sink) : m_control(control), m_sink(sink) {}
    virtual ~ControlView() = default;

    Control &control() const { return m_control; }
    virtual QWidget *widget() = 0;
    // Refreshes the widget from the model; an empty name refreshes everything.
    void sync(std::string_view property);
    // Tells assistive technology the control's name and description again, and lets a label or
    // image that runs something take the focus by the Tab key.
    void syncAccess();
    // Runs the control's click as Return or Space would.
    void clickFromKeyboard() { reportKeyClick(); }

protected:
    virtual void syncOwn(std::string_view property) = 0;
    void reportClick() { if (m_sink) m_sink->controlClicked(m_control); }
    void reportKeyClick() { if (m_sink) m_sink->controlKeyClicked(m_control); }
    // Return and Space (not held down) click a control that runs something; true when taken.
    bool clickByKey(QKeyEvent *event);
    bool takesInput() const { return !m_sink || m_sink->takesInput(); }
    void reportDoubleClick() { if (m_sink) m_sink->controlDoubleClicked(m_control); }
    void reportMouseDown(QMouseEvent *event);
    // A double-click arrives as press, release, double-click, release. As on the classic
    // toolkit the second press is the double-click, not a second mouse-down, and its release is
    // no second click: a double-click runs a control's action once.
    void reportPressOfDoubleClick(QMouseEvent *event);
    void reportRelease(QMouseEvent *event, const QRect &area);
    // Writes a person's input into the model without echoing the change back into the widget;
    // true when the model's value changed.
    bool writeBack(std::string_view property, const Value &value);
    bool updating() const { return m_updating; }
    ControlEventSink *sink() const { return m_sink; }

private:
    Control &m_control;
    ControlEventSink *m_sink;
    bool m_updating = false;
    bool m_releaseEndsDoubleClick = false;
};

// Assistive technology's view of a control's widget that Qt has no description for (labels,
// images, panels, flat buttons): the role of what it does, and a press action where it runs
// something. Null for any other object. Install with QAccessible::installFactory.
QAccessibleInterface *controlAccessible(const QString &className, QObject *object);

// A focus frame that shows on any background: white under black dots.
void paintFocusFrame(QPainter &painter, const QRect &rect);

// The launch window's colours: system colours come from the classic light palette that designs
// are authored against, unless the settings make them follow the desktop.
QColor launchColor(int32_t color);

// Creates the widget for a control of any kind, as a child of parent, which owns it. Timers have
// no widget.
ControlView *createControlView(Control &control, QWidget *parent, ControlEventSink *sink);

// A drop-down whose typed text the window discards: it becomes a plain pick list that opens on
// a click, showing its Text until something is picked.
void discardTyping(ControlView *view);

// Background, border and picture of a window or panel, shared by the two.
void paintContainer(QPainter &painter, const Control &control, const QRect &rect);

} // namespace bd
