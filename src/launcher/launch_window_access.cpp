/*
 * Works out what assistive technology is told about each launch-window control. accessInfo picks a
 * role from the control's kind and a spoken name from the first non-blank of several candidates:
 * the caption with its access-key markers removed, the tooltip, the caption of a template label
 * that titles the control, or the control's name split into words. runsSomethingOnClick uses
 * LaunchWindow::runsActions and the window's own panel and category buttons to tell buttons and
 * links apart from inert graphics and text. isDecoration marks labels with nothing to read,
 * including a title's shadow, which it finds by walking the container's z-order. The tooltip
 * becomes the description only when it differs from the name.
 */
#include "launch_window_access.h"

#include "core/form.h"
#include "core/strings.h"
#include "launch_window.h"
#include "core/template_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace bd {

namespace {

bool among(std::string_view name, const auto &list)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool isCategoryButton(std::string_view name)
{
    return name == names::RemoveCategory || name == names::RemoveAllCategories || name == names::AddCategory
           || name == names::AddAllCategories;
}

// Any byte with the high bit set counts as a letter, so a caption whose only letters are in the
// data files' code page above ASCII still reads as text.
bool holdsLetterOrDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// A caption as it reads: access-key markers go where the control shows them as underlines.
std::string captionOf(const Control &control)
{
    const std::string caption = control.text("Caption");
    // A control that has UseMnemonic set to false shows "&" literally, so its caption is returned
    // as it is; a control without the property, or with it true, has its markers stripped.
    if (control.hasProperty("UseMnemonic") && !control.boolean("UseMnemonic"))
        return caption;
    return withoutAccessKeyMarkers(caption);
}

// The caption of the label that titles the control in the template, when it has one.
std::string titleOf(const Control &control)
{
    // Several entries may name the same control; the first whose label exists and has a non-blank
    // caption wins.
    for (const names::TitledBy &t : names::TitlingLabels) {
        if (t.control != control.name())
            continue;
        if (const Control *label = control.form().control(t.label)) {
            const std::string title(trimBlanks(captionOf(*label)));
            if (!title.empty())
                return title;
        }
    }
    return {};
}

std::string firstOf(std::initializer_list<std::string> candidates)
{
    // Candidates are tried in the order given, and the first with a non-blank character is
    // returned trimmed, so a caption of spaces falls through to the next one; all blank gives an
    // empty name.
    for (const std::string &c : candidates) {
        if (!trimBlanks(c).empty())
            return std::string(trimBlanks(c));
    }
    return {};
}

struct Rect
{
    double left, top, width, height;
    bool overlaps(const Rect &o) const
    {
        // The comparisons are strict, so rectangles that only touch do not overlap: with left 0
        // and width 10 against left 10, 10 < 10 fails.
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

Rect rectOf(const Control &c)
{
    return {c.number("Left"), c.number("Top"), c.number("Width"), c.number("Height")};
}

bool isShadow(const Control &label)
{
    const Form &form = label.form();
    const std::string caption = label.text("Caption");
    // zOrder lists front first, so the walk stops on reaching the label itself. In the template
    // lblTitle is ahead of lblTitleShadow with the same caption and overlapping bounds, so the
    // shadow qualifies and the title does not.
    for (const Control *front : form.zOrder(label.container())) {
        if (front == &label)
            return false; // the rest lie behind it
        if (front->kind() == ControlKind::Label && front->boolean("Visible") && front->text("Caption") == caption
            && rectOf(*front).overlaps(rectOf(label)))
            return true;
    }
    return false;
}

} // namespace

std::string withoutAccessKeyMarkers(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the very end is kept, since no character follows it.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&&" leaves one "&"; "&x" leaves the x
        out += caption[i];
    }
    return out;
}

std::string readableName(std::string_view controlName)
{
    size_t start = 0;
    // The leading run of lowercase letters is dropped as a kind prefix, so "lstCategoriesToUse"
    // starts at "C" and reads "Categories To Use".
    while (start < controlName.size() && std::islower(static_cast<unsigned char>(controlName[start])))
        ++start;
    if (start == controlName.size())
        start = 0; // no kind prefix to drop
    std::string out;
    for (size_t i = start; i < controlName.size(); ++i) {
        const auto c = static_cast<unsigned char>(controlName[i]);
        const auto before = i > start ? static_cast<unsigned char>(controlName[i - 1]) : 0;
        // Runs of capitals stay together, because an uppercase letter after another uppercase
        // letter starts no word: "cmdOKButton" reads "OKButton". A digit after a letter splits, as
        // in "imgLink3" to "Link 3".
        const bool wordStarts = i > start
                                && ((std::isupper(c) && !std::isupper(before)) || (std::isdigit(c) && !std::isdigit(before))
                                    || (std::isalpha(c) && std::isdigit(before)));
        if (c == '_') {
            out += ' ';
            continue;
        }
        // The space goes in only after something that is not already a space, so an underscore
        // followed by a capital gives one space, not two.
        if (wordStarts && !out.empty() && out.back() != ' ')
            out += ' ';
        out += char(c);
    }
    return out;
}

bool runsSomethingOnClick(const Control &control)
{
    const std::string &name = control.name();
    // Panel close and category buttons act even with no Tag or Caption, because controlClicked
    // handles them by name.
    if (among(name, names::PanelCloseButtons) || isCategoryButton(name))
        return true;
    if (!LaunchWindow::runsActions(name))
        return false;
    // This follows doRunAction's choice: a blank-trimmed Tag, or else the untrimmed Caption, so a
    // caption of spaces still counts as an action.
    if (!trimBlanks(control.text("Tag")).empty())
        return true;
    return !control.text("Caption").empty();
}

bool isDecoration(const Control &control)
{
    // Shapes and timers are always decoration; of the other kinds, only labels go on to the checks
    // below.
    if (control.kind() == ControlKind::Shape || control.kind() == ControlKind::Timer)
        return true;
    if (control.kind() != ControlKind::Label)
        return false;
    if (trimBlanks(control.text("Caption")).empty())
        return true;
    // Font names are compared without regard to case; such a caption is a glyph, like the
    // template's Marlett arrows.
    static constexpr std::array<std::string_view, 4> SymbolFonts = {"Marlett", "Wingdings", "Webdings", "Symbol"};
    const std::string font = control.text("FontName");
    if (std::any_of(SymbolFonts.begin(), SymbolFonts.end(), [&](std::string_view f) { return equalsNoCase(f, font); }))
        return true;
    // The shadow test comes last because it walks the container's z-order.
    return isShadow(control);
}

namespace {

// The controls that a label of the template titles: lists, drop-downs and panels.
AccessRole boxRole(ControlKind kind)
{
    switch (kind) {
    case ControlKind::ComboBox: return AccessRole::ComboBox;
    case ControlKind::PictureBox: return AccessRole::Group;
    default: return AccessRole::List;
    }
}

} // namespace

AccessInfo accessInfo(const Control &control)
{
    AccessInfo info;
    // A kind without ToolTipText gets an empty tip, which firstOf then skips.
    const std::string tip = control.hasProperty("ToolTipText") ? control.text("ToolTipText") : std::string();
    const std::string readable = readableName(control.name());
    switch (control.kind()) {
    case ControlKind::Window:
        info.role = AccessRole::Window;
        info.name = control.text("Caption");
        break;
    case ControlKind::Label:
        // runsActions is tested too because runsSomethingOnClick also accepts the panel and
        // category buttons by name, so only action labels become links.
        if (LaunchWindow::runsActions(control.name()) && runsSomethingOnClick(control)) {
            info.role = AccessRole::Link;
            info.name = firstOf({captionOf(control), tip, readable});
        } else if (isDecoration(control)) {
            info.role = AccessRole::Decoration;
        } else {
            info.role = AccessRole::Text;
            info.name = captionOf(control);
        }
        break;
    case ControlKind::Image:
        // An image whose click runs nothing is a Graphic. Its name prefers the tooltip over a
        // titling label.
        info.role = runsSomethingOnClick(control) ? AccessRole::Button : AccessRole::Graphic;
        info.name = firstOf({tip, titleOf(control), readable});
        break;
    case ControlKind::FlatButton:
    case ControlKind::CommandButton: {
        info.role = AccessRole::Button;
        // "<", ">>": a caption without a letter says nothing when read out.
        const std::string caption = captionOf(control);
        // For cmdRemoveAll with caption "<<" and no tip, the name falls back to readableName and
        // reads "Remove All".
        info.name = holdsLetterOrDigit(caption) ? firstOf({caption, tip, readable}) : firstOf({tip, readable});
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        info.role = control.kind() == ControlKind::CheckBox ? AccessRole::CheckBox : AccessRole::RadioButton;
        info.name = firstOf({captionOf(control), tip, readable});
        break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
    case ControlKind::ComboBox:
    case ControlKind::PictureBox:
        // Picture boxes are the floating panels, so they read as groups; list and file-list boxes
        // read as lists.
        info.role = boxRole(control.kind());
        info.name = firstOf({titleOf(control), tip, readable});
        break;
    case ControlKind::TextBox:
        info.role = AccessRole::TextBox;
        info.name = firstOf({tip, readable});
        break;
    case ControlKind::Shape:
    case ControlKind::Timer:
        info.role = AccessRole::Decoration;
        break;
    }
    // When the tip is already the name it is not repeated as the description.
    if (!tip.empty() && tip != info.name)
        info.description = tip;
    return info;
}

} // namespace bd
