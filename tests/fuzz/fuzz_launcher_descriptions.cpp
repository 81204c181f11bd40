// ldesc.txt's update on any file and any entries: it never crashes and answers a text ending in
// CR LF or a refusal (only for an opening tag without a closing tag after it). Built from other
// launchers' entries and perhaps an old one of this launcher, the update keeps every other
// launcher's entry and every other byte, replaces or appends exactly this launcher's entry, and
// compiling again adds nothing but the format's one more empty line at the end.

#include "fuzz_support.h"

#include "core/strings.h"
#include "project_tools/launcher_descriptions.h"

#include <algorithm>

using namespace bd;

namespace {

bool isLauncherName(std::string_view name)
{
    return !name.empty() && name.size() < 40 && name.find_first_of("|/\\?:*<>\"\r\n") == std::string_view::npos;
}

// A description as the file holds it after a read: every line break a CR LF.
std::string asRead(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string entry(std::string_view name, std::string_view description)
{
    return "<d" + std::string(name) + ">" + std::string(description) + "</d" + std::string(name) + ">";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> p = fuzz::parts(data, size, 7);

    // Any file text and any name: a text ending in CR LF, or the refusal of an unclosed entry.
    if (auto any = updatedDescriptionText(p[0], p[1], p[2]); any) {
        fuzz::check(any->size() >= 2 && any->substr(any->size() - 2) == "\r\n", "the file ends in CR LF", p[0]);
    } else {
        const std::string open = toLower("<d" + p[1] + ">");
        fuzz::check(toLower(p[0]).find(open) != std::string::npos, "only an unclosed entry is refused", p[0]);
    }

    // A file of entries: other launchers X and Y, and perhaps an old entry of launcher N.
    const std::string &name = p[1];
    const std::string &x = p[3];
    const std::string &y = p[5];
    const std::string description = asRead(p[2]);
    const std::string xText = asRead(p[4]);
    const std::string yText = asRead(p[6]);
    const std::string oldText = asRead(p[0]);
    if (!isLauncherName(name) || !isLauncherName(x) || !isLauncherName(y))
        return 0;
    const std::string n = toLower(name);
    if (n == toLower(x) || n == toLower(y) || toLower(x) == toLower(y))
        return 0;
    if (holdsLauncherTag(description) || holdsLauncherTag(xText) || holdsLauncherTag(yText) || holdsLauncherTag(oldText))
        return 0;
    const bool hasOld = !oldText.empty();
    const std::string before = "\r\n" + entry(x, xText) + "\r\n\r\n";
    const std::string after = entry(y, yText) + "\r\n\r\n";
    const std::string file = before + (hasOld ? entry(name, oldText) + "\r\n\r\n" : "") + after;
    const std::string mine = entry(name, description);

    auto first = updatedDescriptionText(file, name, description);
    fuzz::check(first.ok(), "a file of closed entries is updated", file);
    const std::string expected = hasOld ? before + mine + "\r\n\r\n" + after + "\r\n" : file + "\r\n" + mine + "\r\n\r\n";
    fuzz::check(*first == expected, "other entries keep every byte and this launcher's entry is replaced or appended",
                file);

    auto again = updatedDescriptionText(*first, name, description);
    fuzz::check(again.ok() && *again == *first + "\r\n", "compiling again adds only the format's empty line", *first);
    return 0;
}
