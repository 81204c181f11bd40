/*
 * Keeps the Advanced tab's state. The source picks refill the value field through doUpdateValue,
 * and apply writes that field's text into the target property of the checklist's ticked controls
 * on the surface.
 */
#include "multi_value_tab.h"

#include "multi_checklist.h"

#include "core/form.h"
#include "launcher/config_script.h"

namespace bd {

const std::array<const char *, 26> &MultiValueTab::propertyNames()
{
    return EditableProperties;
}

MultiValueTab::MultiValueTab(Form &surface, const MultiChecklist &checklist)
    : m_surface(surface)
    , m_checklist(checklist)
{
}

void MultiValueTab::setSourceControl(std::string_view name)
{
    m_sourceControl = std::string(name);
    doUpdateValue();
}

void MultiValueTab::setSourceProperty(std::string_view name)
{
    m_sourceProperty = std::string(name);
    doUpdateValue();
}

void MultiValueTab::doUpdateValue()
{
    const Control *source = m_surface.control(m_sourceControl);
    // When no control has that name or no property is picked, nothing is read, so the field keeps
    // what the author typed.
    if (!source || m_sourceProperty.empty())
        return;
    const auto value = source->property(m_sourceProperty);
    if (value)
        m_valueText = value->toText();
}

void MultiValueTab::apply()
{
    if (!applyEnabled())
        return;
    // The field is read once, and every ticked control is given the same text.
    const std::string value = m_valueText;
    forEachChecked(m_surface, m_checklist, [&](Control &c) { return c.setProperty(m_targetProperty, value); });
}

} // namespace bd
