/*
 * Turns the tool's layout commands and pad arrows into property changes on the ticked controls of
 * the design surface. A command word is first looked up in the button table and then run inside
 * step. When a history is set, step records it as one history edit labelled with the button's
 * caption. Align, same-size and spacing read numbers from a reference or from the ticked controls,
 * write back through setValue and leave out any control whose property fails. The pad table is
 * indexed by PadArrow, so its order must follow the enum.
 */
#include "multi_tool.h"

#include "core/form.h"
#include "core/strings.h"
#include "core/value.h"

#include <algorithm>

namespace bd {

namespace {

// Turns a property read into a number and passes the read's error on, so callers can skip the
// control.
Result<double> readNumber(const Control &c, const char *property)
{
    auto v = c.property(property);
    if (!v)
        return v.error();
    return v->toDouble();
}

} // namespace

const std::array<LayoutButton, 13> &layoutButtons()
{
    // Each entry's index equals its position, and the dialog stores its buttons by that index.
    static const std::array<LayoutButton, 13> buttons = {{
        {0, "Lefts", MultiTexts::AlignFrame, "lefts"},
        {1, "Centers", MultiTexts::AlignFrame, "centers"},
        {2, "Rights", MultiTexts::AlignFrame, "rights"},
        {3, "Tops", MultiTexts::AlignFrame, "tops"},
        {4, "Middles", MultiTexts::AlignFrame, "middles"},
        {5, "Bottoms", MultiTexts::AlignFrame, "bottoms"},
        {6, "Width", MultiTexts::SameSizeFrame, "widths"},
        {7, "Height", MultiTexts::SameSizeFrame, "height"},
        {8, "Both", MultiTexts::SameSizeFrame, "both"},
        {9, "Make Equal Horizontally", MultiTexts::SpacingFrame, "make equal horizontally"},
        {10, "Make Equal Vertically", MultiTexts::SpacingFrame, "make equal vertically"},
        {11, "Send to Front", MultiTexts::OrderFrame, "to front"},
        {12, "Send to Back", MultiTexts::OrderFrame, "to back"},
    }};
    return buttons;
}

const std::array<PadButton, 8> &padButtons()
{
    // Indexed by PadArrow.
    static const std::array<PadButton, 8> pads = {{
        {PadArrow::MoveUp, "Command5", "Top", -1, true},
        {PadArrow::MoveDown, "Command6", "Top", +1, true},
        {PadArrow::MoveLeft, "Command7", "Left", -1, true},
        {PadArrow::MoveRight, "Command8", "Left", +1, true},
        {PadArrow::SizeUp, "Command12", "Height", -1, false},
        {PadArrow::SizeDown, "Command11", "Height", +1, false},
        {PadArrow::SizeLeft, "Command10", "Width", -1, false},
        {PadArrow::SizeRight, "Command9", "Width", +1, false},
    }};
    return pads;
}

// m_valueTab is declared after m_checklist, so the checklist it is handed is already built.
MultiTool::MultiTool(Form &surface, std::vector<std::string> chooserList)
    : m_surface(surface)
    , m_checklist(std::move(chooserList))
    , m_valueTab(surface, m_checklist)
{
}

void MultiTool::runLayoutCommand(std::string_view commandWord)
{
    const auto button = std::find_if(layoutButtons().begin(), layoutButtons().end(),
                                     [&](const LayoutButton &b) { return b.commandWord == commandWord; });
    if (button == layoutButtons().end())
        return;
    // The step label is the button's caption, for example "Width" for the word "widths", which
    // itself runs doMakeSameSize("width").
    step(button->caption, [&] {
    // The first match wins, in this order.
    if (commandWord == "lefts")
        doAlignLefts();
    else if (commandWord == "rights")
        doAlignRights();
    else if (commandWord == "centers")
        doAlignCenters();
    else if (commandWord == "tops")
        doAlignTops();
    else if (commandWord == "middles")
        doAlignMiddles();
    else if (commandWord == "bottoms")
        doAlignBottoms();
    else if (commandWord == "widths")
        doMakeSameSize("width");
    else if (commandWord == "height")
        doMakeSameSize("height");
    else if (commandWord == "both")
        doMakeSameSize("both");
    else if (commandWord == "to front")
        doZorder("0");
    else if (commandWord == "to back")
        doZorder("1");
    else if (commandWord == "make equal horizontally")
        doHorizontalSpacing();
    else if (commandWord == "make equal vertically")
        doVerticalSpacing();
    });
}

void MultiTool::applyValue()
{
    step("Apply Value", [this] { m_valueTab.apply(); });
}

void MultiTool::doAlignLefts() { align("Left", "Width", 0.0, 0.0); }
void MultiTool::doAlignCenters() { align("Left", "Width", 0.5, 0.5); }
void MultiTool::doAlignRights() { align("Left", "Width", 1.0, 1.0); }
void MultiTool::doAlignTops() { align("Top", "Height", 0.0, 0.0); }
void MultiTool::doAlignMiddles() { align("Top", "Height", 0.5, 0.5); }
void MultiTool::doAlignBottoms() { align("Top", "Height", 1.0, 1.0); }

const Control *MultiTool::referenceControl() const
{
    const auto refName = m_checklist.referenceName();
    // Null when nothing is ticked or when the first ticked name is not on the surface.
    return refName ? m_surface.control(*refName) : nullptr;
}

// new position = R.position + R.extent * referenceShare - C.extent * controlShare, with the
// reference read once before any control moves (the reference is itself one of the controls).
// Halves are exact in binary, so centres keep their fractions.
void MultiTool::align(const char *property, const char *extent, double referenceShare, double controlShare)
{
    const Control *ref = referenceControl();
    if (!ref)
        return;
    const auto refPos = readNumber(*ref, property);
    if (!refPos)
        return;
    double target = *refPos;
    // A zero share needs no extent, so Lefts and Tops work even on a reference whose size cannot
    // be read.
    if (referenceShare != 0.0) {
        const auto refExtent = readNumber(*ref, extent);
        if (!refExtent)
            return;
        target += *refExtent * referenceShare;
    }

    forEachChecked(m_surface, m_checklist, [&](Control &c) -> Status {
        // Example for Centers: a reference with Left 100 and Width 200 gives target 200, so a
        // control 50 wide gets Left 175.
        double value = target;
        if (controlShare != 0.0) {
            const auto ownExtent = readNumber(c, extent);
            if (!ownExtent)
                return ownExtent.error();
            value -= *ownExtent * controlShare;
        }
        return c.setValue(property, Value(value));
    });
}

void MultiTool::doMakeSameSize(std::string_view myCmd)
{
    // Any other word, such as "widths", leaves both false and the command does nothing.
    const bool width = myCmd == "width" || myCmd == "both";
    const bool height = myCmd == "height" || myCmd == "both";
    if (!width && !height)
        return;
    const Control *ref = referenceControl();
    if (!ref)
        return;
    const auto refWidth = readNumber(*ref, "Width");
    // Both are read up front; one that fails only skips that dimension for every control.
    const auto refHeight = readNumber(*ref, "Height");

    // Width and Height are separate steps: a control that refuses one (a drop-down's height
    // follows its font) still takes the other.
    forEachChecked(m_surface, m_checklist, [&](Control &c) -> Status {
        if (width && refWidth)
            (void)c.setValue("Width", Value(*refWidth));
        if (height && refHeight)
            (void)c.setValue("Height", Value(*refHeight));
        // Always success, so a refused Width or Height never counts as a failed control.
        return {};
    });
}

void MultiTool::doHorizontalSpacing() { spaceEvenly("Left"); }
void MultiTool::doVerticalSpacing() { spaceEvenly("Top"); }

// Positions, not gaps: the first and the last ticked control (by position) stay, the others
// go to whole-number steps from the first, and the rounding of the step may leave the last gap
// different from the others.
void MultiTool::spaceEvenly(const char *property)
{
    struct Entry
    {
        double position;
        std::string name;
        std::string foldedName;
    };
    std::vector<Entry> table;
    for (const std::string &name : m_checklist.checkedNames()) {
        // Only the first SpacingLimit readable controls in checklist order are taken; controls
        // that are not found or cannot be read do not use up a place.
        if (table.size() == size_t(SpacingLimit))
            break;
        const Control *c = m_surface.control(name);
        if (!c)
            continue;
        if (const auto pos = readNumber(*c, property))
            table.push_back({*pos, name, toLower(name)});
    }
    if (table.empty())
        return;

    // By value, and equal positions by name ignoring letter case. Comparing the numbers
    // themselves rather than six-digit text keys keeps negative and fractional positions (a
    // control off the left edge, a left made by Centers) in their true order.
    std::stable_sort(table.begin(), table.end(), [](const Entry &a, const Entry &b) {
        if (a.position != b.position)
            return a.position < b.position;
        // Names equal when case is ignored keep their checklist order, since the sort is stable.
        return a.foldedName < b.foldedName;
    });

    const size_t n = table.size();
    const int32_t span = roundHalfEven(table.back().position - table.front().position);
    // With one or two controls the loop below moves nothing.
    const int32_t step = n > 1 ? roundHalfEven(double(span) / double(n - 1)) : 0;
    // The first control stays where it is; its rounded position only seeds the others.
    const int32_t start = roundHalfEven(table.front().position);
    // Only the controls between the first and the last move. Example: positions 0, 10, 40, 100
    // give span 100 and step 33, so the middle two go to 33 and 66 and the last gap is 34.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (Control *c = m_surface.control(table[i].name))
            (void)c->setValue(property, Value(double(start) + double(step) * double(i)));
    }
}

void MultiTool::doZorder(std::string_view zVal)
{
    // "0" and "1" parse to the position passed to zorder; text that does not parse does nothing.
    const auto position = parseInteger(zVal);
    if (!position)
        return;
    forEachChecked(m_surface, m_checklist, [&](Control &c) { return c.zorder(*position); });
}

void MultiTool::pressPad(PadArrow arrow)
{
    const PadButton &pad = padButtons()[size_t(arrow)];
    // Move arrows read the move box and size arrows the size box, following the table's
    // usesMoveBox flag.
    const PrecisionBox &box = pad.usesMoveBox ? m_moveBox : m_sizeBox;
    // Example: a box of 3 pixels on SizeLeft gives -3 * TwipsPerPixel, which is added to each
    // ticked control's Width.
    const double change = pad.sign * box.pixels() * TwipsPerPixel;
    // The whole press, across all ticked controls, is one history step labelled Move or Resize.
    step(pad.usesMoveBox ? EditLabels::Move : EditLabels::Resize, [&] {
        forEachChecked(m_surface, m_checklist, [&](Control &c) -> Status {
            // Each control moves from its own current value, so the controls keep their offsets
            // from one another.
            const auto current = readNumber(c, pad.property);
            if (!current)
                return current.error();
            return c.setValue(pad.property, Value(*current + change));
        });
    });
}

} // namespace bd
