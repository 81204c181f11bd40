#pragma once

#include "control.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

struct SizeTwips
{
    double width = 0;
    double height = 0;
};

// A window and its named controls in creation order, with per-container z-order and change
// notification. This is the single source of truth that scripts, editors and views share.
class Form
{
public:
    explicit Form(std::string name = "frm2");
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    Control &window() { return *m_window; }
    const Control &window() const { return *m_window; }

    Control &addControl(std::string name, ControlKind kind, Control *container = nullptr);

    // Control names match without regard to letter case, as the toolkit's by-name lookup does;
    // nothing else is forgiven (no trimming), so " lblTitle" finds nothing.
    Control *control(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }

    // Controls of one container (nullptr: the window), front to back.
    const std::vector<Control *> &zOrder(const Control *container) const;
    void moveInZOrder(Control &control, bool toFront);
    // Moves a control into another container (nullptr: the window), in front of the controls
    // there, keeping its numbers, which are now taken in the new container; announced as
    // "Container". The window itself cannot move, nor a container into itself or its own
    // controls.
    Status moveToContainer(Control &control, Control *container);
    // Puts a container's controls back into an earlier front-to-back order. The order must hold
    // exactly the container's controls; anything else is refused and nothing changes. Each
    // control whose place changed is announced as "ZOrder".
    Status restoreZOrder(const Control *container, const std::vector<Control *> &order);

    using Observer = std::function<void(Control &, std::string_view property)>;
    int addObserver(Observer observer);
    void removeObserver(int id);
    // Announces a change. Properties use their canonical names; "List" and "ZOrder" announce
    // item and stacking changes, ListClickNotice a list's Click.
    void notify(Control &control, std::string_view property);

    // The controls that have a TabIndex, in the order the Tab key visits them: by TabIndex, and
    // among equal numbers the one whose number was set last first, so that a script line giving
    // a control a number puts it ahead of the control that had it.
    std::vector<Control *> tabOrder() const;
    uint64_t nextTabIndexStamp() { return ++m_tabIndexStamps; }

    // AutoSize needs the caption's size in the caption's font, which only the platform can
    // measure. With WordWrap the width given is kept and the height is measured for it.
    using CaptionMeasurer = std::function<SizeTwips(const Control &, bool wordWrap, double width)>;
    void setCaptionMeasurer(CaptionMeasurer measurer) { m_measurer = std::move(measurer); }
    const CaptionMeasurer &captionMeasurer() const { return m_measurer; }

    // While many defaults are set at once, auto-sized labels are measured once at the end
    // rather than after every caption and font change.
    void suspendAutoSize() { m_autoSizeSuspended = true; }
    void resumeAutoSize();
    bool autoSizeSuspended() const { return m_autoSizeSuspended; }

private:
    std::unique_ptr<Control> m_window;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::pair<std::string, Control *>> m_byName; // sorted lower-case names
    std::map<const Control *, std::vector<Control *>> m_zOrder;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextObserver = 1;
    CaptionMeasurer m_measurer;
    bool m_autoSizeSuspended = false;
    uint64_t m_tabIndexStamps = 0;
};

} // namespace bd
