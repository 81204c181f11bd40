/*
 * Looks the chosen control up by name in the given form on every call.
 */
#include "designer/selection.h"

namespace bd {

Control *Selection::control(const Form &form) const
{
    return empty() ? nullptr : form.control(m_name);
}

} // namespace bd
