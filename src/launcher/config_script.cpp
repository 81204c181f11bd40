/*
 * Cuts each configuration script line into a kind by its apostrophe and dots, carries it out on
 * the form's window or one of its controls, and writes the form's design back as script text.
 * parseScriptLine only cuts text and never touches the form; applyScriptLine then resolves the
 * control by name and sets the property or z-order. writeDesign emits lines in the same
 * "f.control.Property value" and "f.property value" shapes that parseScriptLine reads, so a
 * written design can be read back line by line.
 */
#include "config_script.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "core/template_names.h"

#include <algorithm>

namespace bd {

namespace {

// Cuts "word rest" at the first blank; without a blank the rest is the empty text.
std::pair<std::string, std::string> cutAtBlank(std::string_view part)
{
    // Only the first blank cuts, so a value such as "Times New Roman" keeps its inner blanks.
    const size_t blank = part.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(part), std::string()};
    return {std::string(part.substr(0, blank)), std::string(part.substr(blank + 1))};
}

} // namespace

ScriptLine parseScriptLine(std::string_view line)
{
    ScriptLine out;
    if (!line.empty() && line.front() == '\'') {
        out.kind = ScriptLineKind::Comment;
        return out;
    }
    // Whatever precedes the first dot (the "f" that writeDesign writes) is never read.
    const size_t firstDot = line.find('.');
    if (firstDot == std::string_view::npos) {
        out.kind = ScriptLineKind::Skipped;
        return out;
    }
    const std::string_view afterFirst = line.substr(firstDot + 1);
    const size_t secondDot = afterFirst.find('.');
    // One dot means a window line: "f.width 9000" gives property "width" and value "9000".
    if (secondDot == std::string_view::npos) {
        out.kind = ScriptLineKind::FormLine;
        std::tie(out.property, out.value) = cutAtBlank(afterFirst);
        return out;
    }
    // Two dots: "f.cmdGo.Caption Start" gives control "cmdGo", property "Caption" and value
    // "Start".
    out.control = std::string(afterFirst.substr(0, secondDot));
    std::tie(out.property, out.value) = cutAtBlank(afterFirst.substr(secondDot + 1));
    out.kind = equalsNoCase(out.property, "zorder") ? ScriptLineKind::ZOrderLine : ScriptLineKind::ControlLine;
    return out;
}

Status applyScriptLine(Form &form, const ScriptLine &line)
{
    switch (line.kind) {
    case ScriptLineKind::Comment:
    case ScriptLineKind::Skipped:
        return {};
    case ScriptLineKind::FormLine:
        return form.window().setProperty(line.property, line.value);
    case ScriptLineKind::ControlLine:
    case ScriptLineKind::ZOrderLine:
        break;
    }
    // The control is looked up only here, so a script may name a control that does not exist and
    // still parse.
    Control *control = form.control(line.control);
    if (!control)
        return makeError(ErrorKind::NoSuchControl, "no control named \"" + line.control + "\"");
    if (line.kind == ScriptLineKind::ControlLine)
        return control->setProperty(line.property, line.value);
    // A z-order line's value must be an integer; "f.x.zorder top" fails with BadValue and leaves
    // the control as it was.
    const auto position = parseInteger(line.value);
    if (!position)
        return makeError(ErrorKind::BadValue, "\"" + line.value + "\" is no z-order position");
    return control->zorder(*position);
}

bool isNeverWritten(std::string_view controlName)
{
    // Compared without regard to letter case.
    return std::any_of(names::WorkingControls.begin(), names::WorkingControls.end(),
                       [&](std::string_view name) { return equalsNoCase(controlName, name); });
}

bool isPanelName(std::string_view controlName)
{
    // Unlike isNeverWritten, this match is exact, so the letter case of the control's name must
    // agree with the panel list.
    return std::find(names::Panels.begin(), names::Panels.end(), controlName) != names::Panels.end();
}

std::string writeDesign(const Form &form, const ZOrderList &zorderList)
{
    std::string out;
    out.reserve(64 * 1024);
    // Writes "f.target.property value" followed by CR LF, or "f.property value" when target is
    // empty, as for the window lines.
    const auto line = [&out](std::string_view target, std::string_view property, const std::string &value) {
        out += "f.";
        if (!target.empty())
            appendAll(out, {target, "."});
        appendAll(out, {property, " ", value, CrLf});
    };

    for (const auto &control : form.controls()) {
        if (isNeverWritten(control->name()))
            continue;
        for (const char *property : WriterVocabulary) {
            if (std::string_view(property) == "Visible" && isPanelName(control->name()))
                continue;
            // A property the control does not have yields no value and writes no line.
            auto value = control->property(property);
            if (value)
                line(control->name(), property, value->toText());
        }
    }

    const Control &window = form.window();
    // The window lines come after every control and before the z-order list, using lowercase names
    // that applyScriptLine passes on to the window's setProperty.
    line({}, "width", window.text("Width"));
    line({}, "height", window.text("Height"));
    line({}, "windowstate", window.text("WindowState"));
    line({}, "caption", window.text("Caption"));
    out += zorderList.textForSave();
    return out;
}


} // namespace bd
