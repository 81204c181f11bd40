// The dependency list's changes on any text and names: renaming a list of entries gives exactly the
// entries under the new prefix (a name that begins with the old prefix takes the new one, as
// "<P>\<P>" does), the compiled list is the renamed list with the prefix file's entry after it,
// and a relinked entry is listed once and taken out again by removal.

#include "fuzz_support.h"

#include <algorithm>

#include "core/text_file.h"
#include "project_tools/dependency_list.h"

using namespace bd;

namespace {

// A prefix or file name as the list holds them: one line, no backslash.
bool isListName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\\r\n") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> p = fuzz::parts(data, size, 4);
    const std::string &text = p[0];
    const std::string &from = p[1];
    const std::string &to = p[2];

    // Any text: renaming to the same prefix, or from an empty one, changes nothing; line breaks
    // are neither added nor lost.
    fuzz::check(renamedDependencyText(text, from, from) == text, "renaming to the same prefix changes nothing", text);
    fuzz::check(renamedDependencyText(text, "", to) == text, "an empty prefix renames nothing", text);
    if (isListName(from) && isListName(to)) {
        const std::string renamed = renamedDependencyText(text, from, to);
        fuzz::check(splitLines(renamed).size() == splitLines(text).size(), "renaming keeps the lines", text);

        // A list written from the folder's names, renamed, is the list of the new prefix.
        std::vector<std::string> names;
        std::vector<std::string> renamedNames;
        for (const std::string &line : fuzz::lines(p[3])) {
            if (!isListName(line))
                continue;
            names.push_back(line);
            renamedNames.push_back(line.compare(0, from.size(), from) == 0 ? to + line.substr(from.size()) : line);
        }
        const std::string list = dependencyListText(from, names);
        fuzz::check(renamedDependencyText(list, from, to) == dependencyListText(to, renamedNames),
                    "a renamed list names the same files under the new prefix", list);

        // The compiled list: the renamed list, an empty line, the prefix file's entry, an empty line.
        const std::string launcher = to;
        const std::string compiled = compiledDependencyText(list, from, launcher);
        const std::string d = "d" + launcher;
        fuzz::check(compiled == renamedDependencyText(list, from, d) + "\r\n" + d + "\\prfx_\r\n\r\n",
                    "the compiled list is the renamed list and the prefix file's entry", list);

        // Relinking an entry: appended when no line matches, the first match replaced and the
        // rest emptied otherwise; removing then empties it, leaving the lines in place.
        const std::string entry = from + "\\" + to;
        const auto matches = [&](std::string_view line) { return line == entry; };
        // As the list is read: every line ended by CR LF.
        const std::string read = crLfText(text);
        const std::string relinked = relinkedEntryText(read, matches, entry);
        const std::vector<std::string> before = splitLines(read);
        const bool had = std::find(before.begin(), before.end(), entry) != before.end();
        if (!had)
            fuzz::check(relinked == read + entry, "a missing entry is appended", read);
        // Compared as written: followed by the one CR LF that ends every rewrite.
        const std::vector<std::string> after = splitLines(relinked + "\r\n");
        fuzz::check(std::count(after.begin(), after.end(), entry) == 1, "the entry is listed once", relinked);
        const std::string removed = withoutEntryLines(relinked, matches);
        const std::vector<std::string> left = splitLines(removed + "\r\n");
        fuzz::check(std::count(left.begin(), left.end(), entry) == 0, "removing takes the entry out", removed);
        fuzz::check(left.size() == after.size(), "removing keeps the lines", removed);
    }
    return 0;
}
