#include "zorder_list.h"

#include "strings.h"
#include "text_file.h"

namespace bd {

ZOrderList ZOrderList::fromScript(std::string_view scriptText)
{
    // Only where a line begins: a caption such as "Practice ZORDER LISTS" is a value, and taking
    // the section from there would copy every line after it into the list, once more on each save.
    for (size_t at = scriptText.find(ZOrderSection); at != std::string_view::npos;
         at = scriptText.find(ZOrderSection, at + 1)) {
        if (at == 0 || scriptText[at - 1] == '\n') {
            // A saved script ends with an empty line; kept in the list, it would be written again
            // and add one more empty line with every open and save.
            std::string section(scriptText.substr(at));
            while (section.size() >= 4 && section.compare(section.size() - 4, 4, "\r\n\r\n") == 0)
                section.resize(section.size() - 2);
            return ZOrderList(std::move(section));
        }
    }
    return {};
}

void ZOrderList::record(std::string_view controlName, int position)
{
    const std::string stem = "f." + std::string(controlName) + ".zorder ";
    const std::string crlf(CrLf);
    m_text = replaceAll(m_text, stem + "0" + crlf, "");
    m_text = replaceAll(m_text, stem + "1" + crlf, "");
    m_text += stem + (position == 0 ? "0" : "1") + crlf;
}

void ZOrderList::ensureHeading()
{
    if (!m_text.empty() && !startsWith(m_text, ZOrderSection))
        m_text = std::string(ZOrderSection) + std::string(CrLf) + m_text;
}

std::string ZOrderList::textForSave() const
{
    ZOrderList copy(*this);
    copy.ensureHeading();
    return copy.m_text;
}

} // namespace bd
