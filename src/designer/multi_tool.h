#pragma once

#include "designer/design_history.h"
#include "multi_checklist.h"
#include "multi_value_tab.h"
#include "designer/precision_box.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

class Form;

// Fixed texts of the multi-object tool's window, for the dialog that shows it.
namespace MultiTexts {
constexpr const char *Caption = "Apply Value to Multiple Objects";
constexpr const char *CommonTab = "Common";
constexpr const char *MovementTab = "Movement && Sizing"; // the toolkit shows "&&" as "&"
constexpr const char *AdvancedTab = "Advanced";
constexpr const char *AlignFrame = " Align ";
constexpr const char *SameSizeFrame = " Make Same Size ";
constexpr const char *OrderFrame = "Order";
constexpr const char *SpacingFrame = " Spacing ";
constexpr const char *MoveFrame = " Move ";
constexpr const char *ResizeFrame = " Resize ";
constexpr const char *PrecisionLabel = "Precision:";
constexpr const char *PixelLabel = "pixel";
constexpr const char *CheckAll = "Check &All";
constexpr const char *UncheckAll = "&Uncheck All";
constexpr const char *Done = "&Done";
constexpr const char *Apply = "&Apply";
} // namespace MultiTexts

// One of the `cmdCommon` buttons: its index, caption, the frame it sits in and the command word
// that chooses what it runs.
struct LayoutButton
{
    int index;
    const char *caption;
    const char *frame;
    const char *commandWord;
};
const std::array<LayoutButton, 13> &layoutButtons();

// The arrow buttons of the move and resize pads.
enum class PadArrow { MoveUp, MoveDown, MoveLeft, MoveRight, SizeUp, SizeDown, SizeLeft, SizeRight };

struct PadButton
{
    PadArrow arrow;
    const char *buttonName; // Command5 ... Command12
    const char *property;   // Top, Left, Height or Width
    int sign;               // -1 or +1
    bool usesMoveBox;       // Text2 (move) or Text3 (resize)
};
const std::array<PadButton, 8> &padButtons();

// The logic of the multi-object tool `frmMulti`: a checklist of the design surface's controls,
// layout commands on the ticked ones, the move and resize pads, and the Advanced tab.
//
// Every change goes to the live controls through their by-name properties, so views follow
// from the model's notifications. A control that cannot be found, or a property that cannot be
// read or set, is skipped and the command goes on with the next control; with nothing ticked
// every command does nothing. Given a history, each command the dialog runs (a layout button,
// a pad arrow, "&Apply") is one step of it.
class MultiTool
{
public:
    // chooserList: the control chooser's names in its order (every editable control, sorted
    // ignoring letter case). The surface must outlive the tool.
    MultiTool(Form &surface, std::vector<std::string> chooserList);
    MultiTool(const MultiTool &) = delete;
    MultiTool &operator=(const MultiTool &) = delete;

    Form &surface() const { return m_surface; }
    MultiChecklist &checklist() { return m_checklist; }
    const MultiChecklist &checklist() const { return m_checklist; }

    // Ticks the controls of a rubber-band selection (names each followed by a comma).
    void preCheck(std::string_view comma_delimited_list) { m_checklist.preCheck(comma_delimited_list); }

    // Where the commands are recorded; nothing: they are not.
    void setHistory(DesignHistory *history) { m_history = history; }

    // Runs the command that a `cmdCommon` button's word names; an unknown word does nothing.
    void runLayoutCommand(std::string_view commandWord);

    // Align every ticked control, the reference included, to the reference control.
    void doAlignLefts();
    void doAlignCenters();
    void doAlignRights();
    void doAlignTops();
    void doAlignMiddles();
    void doAlignBottoms();
    // myCmd: "width", "height" or "both".
    void doMakeSameSize(std::string_view myCmd);
    // Spread the left (top) edges evenly between the first and the last; widths play no part.
    void doHorizontalSpacing();
    void doVerticalSpacing();
    // zVal: "0" brings each ticked control to the front in turn, "1" sends each to the back.
    // Unlike the control window's To Front/To Back this does not touch the z-order list.
    void doZorder(std::string_view zVal);

    PrecisionBox &moveBox() { return m_moveBox; } // Text2
    PrecisionBox &sizeBox() { return m_sizeBox; } // Text3
    // One press of a pad arrow: the box's pixels times 15 layout units, on every ticked control.
    void pressPad(PadArrow arrow);

    MultiValueTab &valueTab() { return m_valueTab; }
    // "&Apply" on the Advanced tab.
    void applyValue();

    // The most controls a spacing command takes into account.
    static constexpr int SpacingLimit = 501;

private:
    // The control the others are lined up with, or null when there is none.
    const Control *referenceControl() const;
    void align(const char *property, const char *extent, double referenceShare, double controlShare);
    void spaceEvenly(const char *property);

    template<typename Command>
    void step(std::string label, Command &&command)
    {
        if (m_history)
            (void)m_history->edit(std::move(label), std::forward<Command>(command));
        else
            std::forward<Command>(command)();
    }

    Form &m_surface;
    DesignHistory *m_history = nullptr;
    MultiChecklist m_checklist;
    PrecisionBox m_moveBox;
    PrecisionBox m_sizeBox;
    MultiValueTab m_valueTab;
};

} // namespace bd
