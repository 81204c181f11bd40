#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bd {

class Form;
class MultiChecklist;

// The multi-object tool's Advanced tab: one value, typed or taken from a property of any
// control, set on one property of every ticked control.
class MultiValueTab
{
public:
    // The 26 names both property drop-downs offer, in the property grid's row order.
    static const std::array<const char *, 26> &propertyNames();

    static constexpr const char *ApplyFrame = " Apply this Value ";
    static constexpr const char *TargetFrame = " To These Controls ";
    static constexpr const char *SourceHint = "Derive value from existing control, or enter value in manually:";

    MultiValueTab(Form &surface, const MultiChecklist &checklist);

    // A change or pick in the source-control (Combo1) or source-property (Combo2) drop-down;
    // each runs doUpdateValue.
    void setSourceControl(std::string_view name);
    void setSourceProperty(std::string_view name);

    // Shows the source control's source property in the value field. When no control or no
    // property is chosen yet, or the control lacks the property, the field keeps its text.
    void doUpdateValue();

    // The value field (Text1), which the author may edit after a value was derived.
    const std::string &valueText() const { return m_valueText; }
    void setValueText(std::string text) { m_valueText = std::move(text); }

    // A change or pick in the target-property drop-down (Combo3).
    void setTargetProperty(std::string_view name) { m_targetProperty = std::string(name); }
    // "&Apply" is enabled exactly while a target property is picked.
    bool applyEnabled() const { return !m_targetProperty.empty(); }

    // "&Apply": sets the target property of every ticked control, in checklist order, to the
    // value field's text, which each control converts to the property's own type. A control
    // that lacks the property or refuses the value is skipped; the others are still set.
    void apply();

private:
    Form &m_surface;
    const MultiChecklist &m_checklist;
    std::string m_sourceControl;
    std::string m_sourceProperty;
    std::string m_valueText;
    std::string m_targetProperty;
};

} // namespace bd
