#include "standin.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace bd::standin {

namespace {

// Joins the pieces in [from, to) with one blank between them; an empty range gives the empty text.
std::string joinWithBlanks(const std::vector<std::string> &pieces, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            out += ' ';
        out += pieces[i];
    }
    return out;
}

// Accepts only text that from_chars reads to its very end: "3.5" works, but "3.5x", " 3" and the
// empty text give nullopt.
std::optional<double> parseNumber(std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

// The same whole-text rule for an int: "2" works, while "2.0" and "+2" give nullopt because
// from_chars takes no sign.
std::optional<int> parseLevel(std::string_view text)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

} // namespace

Invocation parseArguments(const std::vector<std::string> &args)
{
    // Whether the starter split the command line at its blanks or handed it over whole, the
    // rejoined text is the command-line tail the exam product's player would have seen.
    const std::string whole = joinWithBlanks(args, 0, args.size());
    const std::string marker = " " + std::string(SourceSwitch) + " ";
    Invocation inv;
    // The switch counts only with blanks on both sides. For {"C:\My", "Tests", "/source", "D:\q"}
    // the whole text is "C:\My Tests /source D:\q", giving folder "C:\My Tests" and source "D:\q".
    // A "/source" at either end stays part of the folder text.
    if (const size_t at = whole.find(marker); at != std::string::npos) {
        inv.folder = std::string(trimBlanks(whole.substr(0, at)));
        inv.sourceFolder = std::string(trimBlanks(whole.substr(at + marker.size())));
    } else {
        inv.folder = std::string(trimBlanks(whole));
    }
    return inv;
}

Result<std::string> runFolder()
{
    std::error_code ec;
    // current_path fails when the directory was removed after the process started, and then gives
    // no path at all.
    const fs::path folder = fs::current_path(ec);
    if (ec)
        return makeError(ErrorKind::Io, "the folder it was started in is gone: " + ec.message());
    return folder.string();
}

std::string resolveFolder(const std::string &text, const std::string &currentDirectory)
{
    // Empty text means the run folder itself, returned without normalising.
    if (text.empty())
        return currentDirectory;
    fs::path p(text);
    std::error_code ec;
    if (!fs::exists(p.is_relative() ? fs::path(currentDirectory) / p : p, ec) && text.find('\\') != std::string::npos)
        p = fs::path(replaceAll(text, "\\", "/"));
    if (p.is_relative())
        p = fs::path(currentDirectory) / p;
    // lexically_normal only rewrites the text, dropping "." and resolving "..", without touching
    // the disk.
    return p.lexically_normal().string();
}

// Arguments containing blanks stay on a single line. For {"a b"} and "/run" the text is "args\na
// b\ncwd /run\n".
std::string runRecordText(const std::vector<std::string> &args, const std::string &currentDirectory)
{
    std::string text = "args\n";
    for (const auto &a : args)
        text += a + "\n";
    text += "cwd " + currentDirectory + "\n";
    return text;
}

Status writeRunRecord(const std::vector<std::string> &args, const std::string &currentDirectory)
{
    const std::string record = runRecordText(args, currentDirectory);
    // The log append comes first, and a failing append returns before the run folder's own record
    // is written.
    if (const char *log = std::getenv(RunLogVariable); log && *log) {
        // One write of the whole entry in append mode, so runs that overlap never mix their lines.
        std::ofstream out(log, std::ios::binary | std::ios::app);
        const std::string entry = record + std::string(RunLogEnd) + "\n";
        out.write(entry.data(), std::streamsize(entry.size()));
        out.flush();
        if (!out)
            return makeError(ErrorKind::Io, std::string("cannot append to the run log ") + log);
    }
    // writeFileAtomic replaces the previous run's record instead of adding to it.
    return writeFileAtomic((fs::path(currentDirectory) / RunRecordFileName).string(), record);
}

std::string choicesRecordText(const TestView &view)
{
    std::string text;
    for (const auto &[label, value] : view.switches)
        text += label + ": " + value + "\n";
    // The rule text's CRLF endings become LF, and a final newline is added when it lacks one, so
    // an empty rule text ends the record with "rules\n".
    text += "rules\n" + replaceAll(view.ruleText, "\r\n", "\n");
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

Status writeChoicesRecord(const TestView &view, const std::string &currentDirectory)
{
    return writeFileAtomic((fs::path(currentDirectory) / ChoicesRecordFileName).string(), choicesRecordText(view));
}

Result<std::vector<ResultRecord>> parseResultText(std::string_view resultText)
{
    // Commas become blanks and empty pieces are dropped, so "7, 3.5@2" yields the items "7" and
    // "3.5@2".
    const std::string text = replaceAll(resultText, ",", " ");
    std::vector<ResultRecord> records;
    std::vector<std::string> items;
    for (const std::string &piece : split(text, ' ')) {
        if (!piece.empty())
            items.push_back(piece);
    }
    // Only a lone "none", in any letter case, gives the empty list; "none 5" fails, because "none"
    // is no score.
    if (items.size() == 1 && toLower(items.front()) == "none")
        return records;
    if (items.empty())
        return makeError(ErrorKind::BadValue, "no result given");
    for (const std::string &item : items) {
        ResultRecord r;
        const size_t at = item.find('@');
        // With no '@', substr(0, npos) takes the whole item. "3.5@2" gives value 3.5 and kind 2
        // with level "2", while "7" gives kind 1 with value 7. "5@" fails, because its level text
        // is empty.
        const auto value = parseNumber(std::string_view(item).substr(0, at));
        if (!value)
            return makeError(ErrorKind::BadValue, "\"" + item + "\" is no score");
        r.value = float(*value);
        if (at == std::string::npos) {
            r.kind = 1;
        } else {
            const auto level = parseLevel(std::string_view(item).substr(at + 1));
            if (!level)
                return makeError(ErrorKind::BadValue, "\"" + item + "\" has no whole-number level");
            r.kind = 2;
            r.level = std::to_string(*level);
        }
        records.push_back(std::move(r));
    }
    return records;
}

Status writeResult(const std::string &folder, const std::vector<ResultRecord> &records)
{
    // Nothing is written and success is returned, so the folder keeps whatever log it had.
    if (records.empty())
        return {};
    return writeResultLog((fs::path(folder) / ResultLogFileName).string(), records);
}

TestView readTestView(const std::string &folder, const TextCodec &codec)
{
    TestView view;
    const auto definition = TestDefinition::read((fs::path(folder) / TestDefinitionFileName).string());
    // On a read failure only error is set; the texts and switches stay empty.
    if (!definition) {
        view.error = definition.error().message;
        return view;
    }
    using T = TestDefinition;
    // Each field is the fixed-width byte range of the definition at the offset given, decoded with
    // the codec passed in.
    const auto decoded = [&](size_t offset, size_t width) { return codec.decode(definition->field(offset, width)); };
    view.description = decoded(T::DescriptionOffset, T::DescriptionWidth);
    view.maximumScore = decoded(T::MaximumScoreOffset, T::MaximumScoreWidth);
    view.passingScore = decoded(T::PassingScoreOffset, T::PassingScoreWidth);
    view.ruleText = decoded(T::RuleTextOffset, T::RuleTextWidth);
    // The labels and their order are what the choices record and the player window show.
    const std::pair<const char *, std::pair<size_t, size_t>> switches[] = {
        {"Rule text in use", {T::RuleSwitchOffset, T::RuleSwitchWidth}},
        {"Shuffle", {T::ShuffleOffset, T::ShuffleWidth}},
        {"Back button", {T::BackButtonFirstOffset, T::SwitchWidth}},
        {"Show answers", {T::ShowAnswersOffset, T::SwitchWidth}},
        {"Cumulative score", {T::CumulativeScoreOffset, T::SwitchWidth}},
        {"Answer display A", {T::AnswerAFirstOffset, T::SwitchWidth}},
        {"Answer display B", {T::AnswerBFirstOffset, T::SwitchWidth}},
    };
    for (const auto &[label, field] : switches)
        view.switches.emplace_back(label, decoded(field.first, field.second));
    return view;
}

void loadToolSettings(const std::string &programFolder)
{
    // Only a successful load replaces the current settings; otherwise they stay as they were.
    if (auto loaded = loadSettings(settingsFilePath({programFolder})))
        setSettings(*loaded);
}

std::string programFolder(const char *argv0)
{
    std::error_code ec;
    // On Linux /proc/self/exe gives the real executable path. Elsewhere, or when it fails, argv0
    // is made absolute against the current directory.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = fs::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path().string();
}

std::vector<std::string> argumentsOf(int argc, char **argv)
{
    std::vector<std::string> args;
    // argv[0] is skipped, so the list holds only what the starter passed.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

} // namespace bd::standin
