/*
 * Checks a design script by carrying out each line on a form and explaining each line that has no
 * effect. problemOf parses and applies one line and turns the error kind into a reason;
 * checkScript collects these with 1-based line numbers. checkScriptFile first tells UTF-16 apart
 * by byte-order mark or by its pattern of zero bytes, decodes such a file to the code page and
 * reports each of its meaningful lines as having no effect. The lines are applied to the form
 * passed in, so the form changes as the check goes, and a later line sees what earlier ones set.
 */
#include "script_check.h"

#include "config_script.h"
#include "core/strings.h"
#include "core/text_file.h"

#include <algorithm>
#include <optional>

namespace bd {

namespace {

constexpr std::string_view SingleByteNote = "the file is not in the expected single-byte encoding (Windows-1252)";

// Picks one of three reasons in turn: blanks around a name that would otherwise match a control, a
// window line split at a dot in its value, or the error's own message.
std::string noSuchControlReason(const Form &form, const ScriptLine &line, const Error &e)
{
    // Control names are taken exactly, blanks included, so a blank beside the name is the cause
    // when the name without it would have been found.
    const std::string_view trimmed = trimBlanks(line.control);
    // Example: " Label1" trims to "Label1"; when Label1 exists and only the front character is a
    // blank, the reason says "a blank before it".
    if (trimmed.size() != line.control.size() && form.control(trimmed)) {
        const bool before = line.control.front() == ' ' || line.control.front() == '\t';
        const bool after = line.control.back() == ' ' || line.control.back() == '\t';
        const char *where = before && after ? "blanks before and after it" : before ? "a blank before it" : "a blank after it";
        return "no such control: the name \"" + line.control + "\" has " + where + "; control names are taken "
               "exactly, blanks included, so it does not name \"" + std::string(trimmed) + "\"";
    }
    // When the part before the first space is a window property, e.g. "Caption" in "Caption Ver
    // 1", the control name came from the text before a dot in a window line's value.
    const size_t blank = line.control.find(' ');
    if (blank != std::string::npos && form.window().hasProperty(line.control.substr(0, blank)))
        return "a window line whose value holds a dot is read as a line for a control \"" + line.control
               + "\", which does not exist";
    return "no such control: " + e.message;
}

// A reason for a line without effect, and whether it is only a note that hasFault leaves out.
struct Finding
{
    std::string reason;
    bool note = false;
};

// Compared without regard to case, since script property names may differ in case from the
// vocabulary.
bool writtenBySave(std::string_view property)
{
    return std::any_of(WriterVocabulary.begin(), WriterVocabulary.end(),
                       [&](const char *p) { return equalsNoCase(p, property); });
}

// Why the line has no effect, or nothing when it takes effect (or is meant to do nothing).
std::optional<Finding> problemOf(Form &form, const std::string &text)
{
    const ScriptLine line = parseScriptLine(text);
    if (line.kind == ScriptLineKind::Comment)
        return std::nullopt;
    if (line.kind == ScriptLineKind::Skipped) {
        // Blank lines and the z-order section line are parsed as skipped on purpose; any other
        // skipped line lacks the dot that names control and property.
        if (trimBlanks(text).empty() || text == ZOrderSection)
            return std::nullopt;
        return Finding{"skipped: the line holds no dot"};
    }
    // Applying the line changes the form, so later lines of the same check run against its new
    // state.
    const auto status = applyScriptLine(form, line);
    if (status)
        return std::nullopt;
    const Error &e = status.error();
    switch (e.kind) {
    case ErrorKind::NoSuchControl: return Finding{noSuchControlReason(form, line, e)};
    case ErrorKind::NoSuchProperty: return Finding{"no such property: " + e.message};
    case ErrorKind::NotSettable:
        // The designer's save writes every property of its vocabulary that a control has, and
        // the launcher skips those it cannot set; such a line in a saved design is expected.
        if (writtenBySave(line.property))
            return Finding{"cannot be set: " + e.message + "; the designer's save writes it for every control "
                           "that has it, and the launcher skips it",
                           true};
        return Finding{"cannot be set: " + e.message};
    // Every other error kind is reported as a value that does not convert.
    default: return Finding{"value does not convert: " + e.message};
    }
}

enum class Utf16 { No, LittleEndian, BigEndian };

// UTF-16 by its byte-order mark, or without one by the zero bytes that ASCII text holds in every
// other place.
Utf16 utf16Kind(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return Utf16::LittleEndian;
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return Utf16::BigEndian;
    const size_t sample = std::min<size_t>(bytes.size() / 2, 256);
    // Without a byte-order mark, fewer than four bytes give too small a sample to judge and count
    // as not UTF-16.
    if (sample < 2)
        return Utf16::No;
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < sample; ++i) {
        evenZeros += bytes[2 * i] == '\0' ? 1 : 0;
        oddZeros += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    if (oddZeros * 2 > sample && evenZeros * 8 < sample)
        return Utf16::LittleEndian;
    if (evenZeros * 2 > sample && oddZeros * 8 < sample)
        return Utf16::BigEndian;
    return Utf16::No;
}

} // namespace

bool isUtf16Text(std::string_view bytes)
{
    return utf16Kind(bytes) != Utf16::No;
}

Result<std::vector<std::string>> readScriptForEditing(const std::string &path)
{
    // A missing file is created empty before reading; a failure to create it is returned as the
    // reason.
    if (Status made = ensureFileExists(path); !made)
        return made.error();
    auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    // UTF-16 is refused before the bytes are cut into lines, so such a file never opens as a
    // design.
    if (isUtf16Text(*bytes))
        return makeError(ErrorKind::BadValue, "\"" + path + "\" is UTF-16 text; the designer reads and writes scripts "
                                                  "in the single-byte code page (Windows-1252). Save it in that "
                                                  "encoding first.");
    return splitLines(*bytes);
}

namespace {

// UTF-16 to the code page; characters the code page lacks become "?".
std::string utf16ToCp1252(std::string_view bytes, Utf16 kind)
{
    // The byte-order mark is skipped, and the loop's i + 1 < size test drops a trailing odd byte.
    size_t start = 0;
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"))
        start = 2;
    std::string utf8;
    const auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return kind == Utf16::LittleEndian ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    };
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        // A high surrogate followed by at least one more unit takes the next unit as its second
        // half; both become U+FFFD, which the code page conversion turns into "?".
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            i += 2; // a surrogate pair: outside the code page either way
            cp = 0xFFFD;
        }
        appendUtf8(utf8, cp);
    }
    return utf8ToCp1252(utf8);
}

} // namespace

std::vector<ScriptProblem> checkScript(Form &form, const std::vector<std::string> &lines)
{
    std::vector<ScriptProblem> problems;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &text = lines[i];
        auto found = problemOf(form, text);
        if (!found)
            continue;
        // Zero bytes in a line the UTF-16 test did not catch point to a wrong encoding; the reason
        // is prefixed with that, and the note flag is cleared so the line always counts as a
        // fault.
        if (text.find('\0') != std::string::npos) {
            found->reason = "the line holds zero bytes: " + std::string(SingleByteNote) + "; " + found->reason;
            found->note = false;
        }
        // i + 1 turns the vector index into the 1-based number an editor shows.
        problems.push_back({int(i + 1), text, std::move(found->reason), found->note});
    }
    return problems;
}

std::vector<ScriptProblem> checkScriptFile(Form &form, std::string_view bytes)
{
    const Utf16 kind = utf16Kind(bytes);
    if (kind == Utf16::No)
        return checkScript(form, splitLines(bytes));

    const std::string note = std::string(SingleByteNote) + ": it is UTF-16 text, of which the launcher carries out "
                             "no line; save it as Windows-1252 (ANSI) text";
    std::vector<ScriptProblem> problems;
    // Numbers refer to the decoded lines, as an editor that reads UTF-16 shows them, not to raw
    // byte positions.
    const std::vector<std::string> lines = splitLines(utf16ToCp1252(bytes, kind));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &text = lines[i];
        const ScriptLine line = parseScriptLine(text);
        // The same lines that checkScript leaves unlisted are passed over here, checked on the
        // decoded text.
        if (line.kind == ScriptLineKind::Comment || trimBlanks(text).empty() || text == ZOrderSection)
            continue;
        std::string reason = note;
        // Say as well what would still be wrong once the file is saved in the right encoding.
        if (const auto other = problemOf(form, text))
            reason += "; even then: " + other->reason;
        // note stays false, so each listed UTF-16 line counts as a fault.
        problems.push_back({int(i + 1), text, std::move(reason)});
    }
    return problems;
}

bool hasFault(const std::vector<ScriptProblem> &problems)
{
    // An empty list, or one of notes only, has no fault.
    return std::any_of(problems.begin(), problems.end(), [](const ScriptProblem &p) { return !p.note; });
}

std::string formatProblems(const std::string &scriptPath, const std::vector<ScriptProblem> &problems)
{
    std::string out;
    for (const auto &p : problems) {
        // A plain "\0" literal would make an empty view; the length 1 makes it the single zero
        // byte, which is written out as a backslash and a zero.
        out += scriptPath + ":" + std::to_string(p.lineNumber) + ": " + (p.note ? "note: " : "") + replaceAll(p.reason, std::string_view("\0", 1), "\\0")
               + "\n    " + replaceAll(p.line, std::string_view("\0", 1), "\\0") + "\n";
    }
    return out;
}

} // namespace bd
