#pragma once

#include <string>
#include <string_view>

namespace bd {

// The section line of a configuration script after which the designer keeps its z-order list.
inline constexpr std::string_view ZOrderSection = "ZORDER LIST";

// The designer's z-order list: the script's tail from its first "ZORDER LIST" on, kept between
// loading and saving a design, and extended by To Front and To Back so that a re-ordering
// survives save and reload (loading replays the lines in file order).
class ZOrderList
{
public:
    ZOrderList() = default;
    explicit ZOrderList(std::string text) : m_text(std::move(text)) {}

    // The whole text from the first line that begins with "ZORDER LIST" (exact, case-sensitive)
    // to the end, the section line included, without the empty lines at its end; empty when the
    // script has no section.
    static ZOrderList fromScript(std::string_view scriptText);

    // Removes every "f.<name>.zorder 0" and "f.<name>.zorder 1" line (exact, letter case counts,
    // CR LF included), then appends the new one: 0 to the front, 1 to the back. Lines of other
    // controls stay where they are, "f.lblLink11..." beside "f.lblLink1..." included.
    void record(std::string_view controlName, int position);

    // The heading is put in front once, when the list is not empty and does not start with it;
    // the list keeps it from then on. Project save calls this before writing.
    void ensureHeading();
    // The text as written by project save: with its heading, unless empty.
    std::string textForSave() const;

    const std::string &text() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    bool operator==(const ZOrderList &) const = default;

private:
    std::string m_text;
};

} // namespace bd
