// Result log -> score history entry: whatever the log, the test definition's scores, the test
// name and the categories hold, the entry carries no markup beyond the report template's own
// (and the details' one line break), its bar widths are whole percentages, and recording again
// keeps the history that was there.
// Input: student.log, the maximum score, the passing score, the test name, the categories (one
// a line), the date text.

#include "fuzz_support.h"

#include "delivery/codec.h"
#include "delivery/learning_texts.h"
#include "delivery/score_history.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"

#include <algorithm>
#include <cctype>

using namespace bd;

namespace {

size_t count(std::string_view text, char c)
{
    return size_t(std::count(text.begin(), text.end(), c));
}

size_t occurrences(std::string_view text, std::string_view what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The value of every width="..." attribute that the template fills with a percentage.
void checkBarWidths(std::string_view entry, std::string_view input)
{
    for (const std::string_view id : {"\" id=\"AutoNumber2\"", "\" id=\"AutoNumber3\""}) {
        const size_t end = entry.find(id);
        fuzz::check(end != std::string_view::npos, "the entry keeps both bars", input);
        const size_t start = entry.rfind("width=\"", end);
        fuzz::check(start != std::string_view::npos, "each bar has a width", input);
        std::string_view width = entry.substr(start + 7, end - start - 7);
        fuzz::check(!width.empty() && width.back() == '%', "a bar width ends in %", width);
        width.remove_suffix(1);
        if (!width.empty() && width.front() == '-')
            width.remove_prefix(1);
        fuzz::check(!width.empty() && std::all_of(width.begin(), width.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }),
                    "a bar width is a whole percentage", width);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> in = fuzz::parts(data, size, 6);
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    fuzz::emptyScratchFolder();
    const std::string working = fuzz::scratchFolder();
    const TextCodec codec = TextCodec::fromSettings();

    fuzz::writeFile(working + "1/" + ResultLogFileName, in[0]);
    TestDefinition definition;
    using TD = TestDefinition;
    // Encoded where the codec can, as the exam product writes them; raw bytes otherwise.
    definition.setField(TD::MaximumScoreOffset, TD::MaximumScoreWidth, codec.encodeWithShift(in[1], 3).value_or(in[1]));
    definition.setField(TD::PassingScoreOffset, TD::PassingScoreWidth, codec.encodeWithShift(in[2], 7).value_or(in[2]));
    fuzz::writeFile(working + "1/" + TestDefinitionFileName, definition.record());

    const std::string details = detailsText(categoriesText(fuzz::lines(in[4]), false), settingsText(StudentOptions{}));
    const std::string report = defaultReportTemplate();
    const Status st = recordScore(FolderLayout(working, "x"), "\\1\\", details, in[3], report, codec, in[5]);
    fuzz::check(st.ok(), "the score is recorded", input);

    const std::string history = fuzz::readFile(working + std::string(ScoreLogFileName));
    const std::string head = std::string(ScoreLogHeadLine) + "\r\n\r\n";
    fuzz::check(history.compare(0, head.size(), head) == 0, "a new history starts with its head line", input);
    fuzz::check(history.size() >= head.size() + 2 && history.compare(history.size() - 2, 2, "\r\n") == 0,
                "an entry ends with a line break", input);
    const std::string_view entry = std::string_view(history).substr(head.size(), history.size() - head.size() - 2);

    // Markup only from the template and the details' line breaks (a name may repeat the details
    // through their placeholder): the same brackets and quotes otherwise, so nothing from a data
    // file opened a tag or left an attribute.
    const size_t breaks = occurrences(entry, "<br>");
    const size_t templateBreaks = occurrences(report, "<br>");
    fuzz::check(breaks > templateBreaks, "the details' line break is there", input);
    fuzz::check(count(entry, '<') - breaks == count(report, '<') - templateBreaks &&
                    count(entry, '>') - breaks == count(report, '>') - templateBreaks,
                "no markup beyond the template's", input);
    fuzz::check(count(entry, '"') == count(report, '"'), "no quote beyond the template's", input);
    checkBarWidths(entry, input);

    // Recording again appends and keeps every byte that was there.
    fuzz::check(recordScore(FolderLayout(working, "x"), "\\1\\", details, in[3], report, codec, in[5]).ok(), "the score is recorded again",
                input);
    const std::string after = fuzz::readFile(working + std::string(ScoreLogFileName));
    fuzz::check(after.size() == 2 * history.size() - head.size() && after.compare(0, history.size(), history) == 0,
                "recording again keeps the history and appends the same entry", input);
    return 0;
}
