#include "action_check.h"

#include "launch_window.h"
#include "placeholders.h"
#include "core/template_names.h"

#include "core/control_kind.h"
#include "core/folder_layout.h"
#include "core/strings.h"
#include "delivery/run_program.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace bd {

namespace {

// The keywords as doRunCommand knows them: fixed ones equal the whole command, prefix ones
// begin it. Letter case matters to the launcher.
constexpr std::array<std::string_view, 9> FixedKeywords = {
    "<CLOSE>", "<OPTIONS>", "<CATEGORIES>", "<VIEW SCORE>", "<DELETE SCORE>", "<ABOUT>",
    "<LAUNCH LEARNING MODE>", "<LAUNCH CERTIFICATION MODE>", "<LAUNCH FLASHCARD MODE>",
};
// The prefix constants are shared by checkCommand and behaviourTargets.
constexpr std::string_view AlertPrefix = "<ALERT>";
constexpr std::string_view ExecutePrefix = "<EXECUTE>";
constexpr std::string_view CloseNextPrefix = "<CLOSE NEXT>";
constexpr std::string_view ReloadPrefix = "<RELOAD CONFIG>";
constexpr std::string_view BehaviorPrefix = "<BEHAVIOR>";
// A command beginning with <CLOSE NEXT> or <RELOAD CONFIG> is accepted whatever follows; only the
// other three have their remainder checked. "<CLOSE NEXT>" cannot be taken for the fixed
// "<CLOSE>", because the fixed keywords must match the whole command.
constexpr std::array<std::string_view, 5> PrefixKeywords = {AlertPrefix, ExecutePrefix, CloseNextPrefix, ReloadPrefix,
                                                           BehaviorPrefix};

constexpr std::array<std::string_view, 7> Placeholders = {
    "%TESTTITLE%", "%APPTITLE%", "%COPYRIGHT%", "%ROOTFOLDER%", "%ROOTDRIVE%", "%WINDOWSFOLDER%", "%WINDOWSSYSTEMFOLDER%",
};
constexpr std::string_view GetProperty = "_GETPROPERTY(";

// Stands for "%DEPFOLDER%\" while the string is cut and looked at; it cannot occur in an
// action string, which is code-page text without control characters.
constexpr std::string_view DepMarker = "\x01";

// Each Checker serves one check call, which moves its findings out at the end.
class Checker
{
public:
    // The form and the dep folder are held by reference, so they must outlive the Checker;
    // checkActionString uses it within a single expression.
    Checker(const Form &form, const std::string &depFolder) : m_form(form), m_depFolder(depFolder) {}

    std::vector<ActionFinding> check(std::string_view tag, std::string_view caption)
    {
        // An all-blank Tag counts as empty, and then the caption becomes the action.
        std::string action(trimBlanks(tag));
        if (action.empty()) {
            action = std::string(caption);
            // The caption is reported only when it is neither a keyword command nor document-like:
            // a caption "Start" is reported, "notes.txt" is not. The caption is still checked as
            // an action either way.
            if (!action.empty() && !startsWith(trimBlanks(action), "<") && !looksLikeDocument(action))
                add(action, "the Tag is empty, so the caption \"" + action
                                + "\" is the action and would be opened as a document; give the control a Tag "
                                  "(a command, an address or a document) or clear its caption");
        }
        // After the swap, "%DEPFOLDER%\a.pdf" becomes the marker followed by "a.pdf", so later
        // scans do not mistake the placeholder for a document path or a misspelt placeholder.
        const std::string marked = replaceAll(action, DepFolderPlaceholder, DepMarker);
        if (marked.empty())
            return std::move(m_findings);
        // Each '|'-separated piece is one command, trimmed of blanks. An empty piece reaches
        // checkDocument, which lets it pass.
        for (const std::string &piece : split(marked, '|'))
            checkCommand(std::string(trimBlanks(piece)));
        return std::move(m_findings);
    }

private:
    // Findings show the author's spelling, with the marker turned back into %DEPFOLDER%\.
    std::string shown(std::string_view command) const { return replaceAll(command, DepMarker, DepFolderPlaceholder); }

    void add(std::string_view command, std::string reason)
    {
        m_findings.push_back({shown(command), std::move(reason)});
    }

    static bool looksLikeDocument(std::string_view text)
    {
        // Addresses, paths, dep-folder names, references, text beginning with "!" and anything
        // holding '%' count as documents at once.
        const std::string t(trimBlanks(text));
        if (t.find("://") != std::string::npos || startsWith(toLower(t), "www.") || startsWith(toLower(t), "mailto:")
            || t.find_first_of("\\/") != std::string::npos || t.find(DepFolderPlaceholder) != std::string::npos
            || startsWith(t, GetProperty) || startsWith(t, "!") || t.find('%') != std::string::npos)
            return true;
        // A file name: a short extension after the last dot.
        const size_t dot = t.rfind('.');
        // Otherwise the text needs a dot that is not its first character, followed by one to five
        // letters or digits. "report.docx" passes; "notes." and "archive.backup" do not.
        if (dot == std::string::npos || dot == 0 || t.size() - dot - 1 < 1 || t.size() - dot - 1 > 5)
            return false;
        return std::all_of(t.begin() + long(dot) + 1, t.end(),
                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    }

    void checkCommand(const std::string &command)
    {
        // Anything that does not begin with '<' is a document or program to open.
        if (!startsWith(command, "<")) {
            checkDocument(command);
            return;
        }
        // An exact, case-sensitive match with a fixed keyword needs no further checking.
        if (std::find(FixedKeywords.begin(), FixedKeywords.end(), command) != FixedKeywords.end())
            return;
        // The prefixes are tried in order, and the first that begins the command decides.
        for (std::string_view prefix : PrefixKeywords) {
            if (!startsWith(command, prefix))
                continue;
            const std::string rest(trimBlanks(std::string_view(command).substr(prefix.size())));
            if (prefix == AlertPrefix)
                checkTranslated(command, rest);
            else if (prefix == ExecutePrefix)
                checkExecute(command, rest);
            else if (prefix == BehaviorPrefix)
                checkBehavior(command, rest);
            return;
        }
        checkUnknownKeyword(command);
    }

    // The keyword the author probably meant: the same letters in another case, or one or two
    // letters off.
    static std::optional<std::string_view> likelyKeyword(std::string_view command)
    {
        // A case-only mismatch is found first by upper-casing the command, so "<close>" suggests
        // <CLOSE>.
        const std::string upper = toUpper(command);
        for (std::string_view k : FixedKeywords) {
            if (upper == k)
                return k;
        }
        for (std::string_view k : PrefixKeywords) {
            if (startsWith(upper, k))
                return k;
        }
        // Otherwise the first word, up to and including '>', is compared by edit distance. Only a
        // distance below 3 counts, and a tie keeps the earlier keyword because only a strictly
        // smaller distance replaces it. "<CLOS>" is one edit from <CLOSE>.
        const size_t close = command.find('>');
        const std::string word = upper.substr(0, close == std::string::npos ? upper.size() : close + 1);
        std::optional<std::string_view> best;
        size_t bestDistance = 3;
        const auto consider = [&](std::string_view k) {
            const size_t d = distance(word, k);
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        };
        std::for_each(FixedKeywords.begin(), FixedKeywords.end(), consider);
        std::for_each(PrefixKeywords.begin(), PrefixKeywords.end(), consider);
        return best;
    }

    // Levenshtein distance kept in a single row: row[j] holds the distance between the first i
    // characters of a and the first j of b. diagonal saves the previous row's value before it is
    // overwritten. "<CLOS>" against "<CLOSE>" ends at 1.
    static size_t distance(std::string_view a, std::string_view b)
    {
        std::vector<size_t> row(b.size() + 1);
        for (size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            size_t diagonal = row[0];
            row[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                const size_t above = row[j];
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    }

    void checkUnknownKeyword(const std::string &command)
    {
        // The suggestion is added only when likelyKeyword finds one.
        std::string reason = "unknown keyword command: the launcher does nothing for it";
        if (const auto meant = likelyKeyword(command))
            reason += " (did you mean " + std::string(*meant) + "? letter case and spelling matter)";
        add(command, std::move(reason));
    }

    void checkDocument(const std::string &command)
    {
        // "<CLOSE NEXT>|" ends in an empty command on purpose: it ends the launcher.
        if (command.empty())
            return;
        // A keyword that lost its "<" is no keyword: the shell would be asked to open it.
        std::string bare = toUpper(command);
        // Upper-casing and dropping every angle bracket lets "about" or "ABOUT>" match the inner
        // text of <ABOUT>. Only fixed keywords are compared this way.
        bare.erase(std::remove_if(bare.begin(), bare.end(), [](char c) { return c == '<' || c == '>'; }), bare.end());
        for (std::string_view k : FixedKeywords) {
            if (bare == k.substr(1, k.size() - 2)) {
                add(command, "looks like the keyword " + std::string(k) + " but does not begin with \"<\": it would "
                             "be opened as a document");
                return;
            }
        }
        // A command starting with the marker names a dep-folder file; the rest is the file's name.
        if (startsWith(command, DepMarker)) {
            checkDepDocument(command, command.substr(DepMarker.size()));
            return;
        }
        // Any other document text is checked for placeholders and property references like an
        // alert's text.
        checkTranslated(command, command);
    }

    // A document or program named below %DEPFOLDER%\: it has to be in the dep folder.
    void checkDepDocument(const std::string &command, std::string_view name)
    {
        // The marker alone, as in an action of just "%DEPFOLDER%\", leaves an empty name.
        if (name.empty()) {
            add(command, "%DEPFOLDER%\\ names no file: the shell would open the dep folder itself");
            return;
        }
        namespace fs = std::filesystem;
        // The dep folder is joined by plain concatenation, so it must end in its separator.
        // pathFromText converts the name before the join.
        const std::string path = m_depFolder + pathFromText(name);
        std::error_code ec;
        if (fs::exists(path, ec))
            return;
        const std::string found = findDataFile(path);
        // A different path back from findDataFile is reported as a letter-case mismatch; the same
        // path back means no such file.
        if (found != path) {
            add(command, "the dep folder holds \"" + textFromPath(fs::path(found).filename().string())
                             + "\", which differs in letter case: the launcher opens the name exactly as written");
            return;
        }
        add(command, "the document is not in the dep folder " + textFromPath(m_depFolder)
                         + " (add it with \"Add Dependency File(s)\")");
    }

    void checkExecute(const std::string &command, const std::string &rest)
    {
        if (rest.empty()) {
            add(command, "<EXECUTE> names no program: it starts nothing");
            return;
        }
        // A reference that cannot be read abandons the command, so the program is not looked for
        // then.
        if (!checkTranslated(command, rest))
            return;
        if (startsWith(rest, DepMarker)) {
            // Only the program part of the command line is looked for in the dep folder; its
            // arguments are not checked.
            const ProgramCall call = splitCommandLine(rest.substr(DepMarker.size()));
            checkDepDocument(command, call.program);
        }
    }

    // A text that doTranslate expands: a property reference that must make up the whole text,
    // and placeholders that must be spelt as the launcher knows them. Answers false when the
    // command would be abandoned.
    bool checkTranslated(const std::string &command, const std::string &text)
    {
        // Placeholders are scanned whether or not the text is a reference.
        checkPlaceholders(command, text);
        // A reference counts only at the very start, optionally after a "!".
        const bool reference = startsWith(text, GetProperty) || startsWith(text, "!_GETPROPERTY(");
        if (!reference) {
            if (text.find(GetProperty) != std::string::npos)
                add(command, "a property reference is read only when it makes up the whole text; here it would be "
                             "shown as it stands");
            return true;
        }
        // The reference is read against the design with empty placeholder values, and the marker
        // is turned into a relative "dep\" prefix. Any error means the command would be abandoned.
        const auto read = doTranslate(m_form, replaceAll(text, DepMarker, "dep\\"), PlaceholderValues{}, {});
        if (read)
            return true;
        std::string reason = "the property reference cannot be read, so the command would be abandoned: "
                             + read.error().message;
        // text cannot be empty here, since it begins with the reference.
        if (text.back() != ')')
            reason += " (the reference must end the text with its closing parenthesis)";
        add(command, std::move(reason));
        return false;
    }

    void checkPlaceholders(const std::string &command, std::string_view text)
    {
        // Scans pairs of '%' from left to right. After a known or reported token the scan resumes
        // past its closing '%'; otherwise it resumes from that '%' as a possible opener. In "50%
        // %APPTITLE%" the pair "% %" is passed over and %APPTITLE% is then accepted.
        for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
            const size_t end = text.find('%', at + 1);
            // An unpaired '%' ends the scan.
            if (end == std::string_view::npos)
                return;
            const std::string_view token = text.substr(at, end - at + 1);
            // A token counts only when its inner text is letters or underscores, so "%1%" and "%
            // %" are passed over.
            const bool word = token.size() > 2 && std::all_of(token.begin() + 1, token.end() - 1, [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
            });
            if (!word)
                continue;
            // The comparison is case-sensitive, so "%apptitle%" is reported.
            if (std::find(Placeholders.begin(), Placeholders.end(), token) != Placeholders.end()) {
                at = end;
                continue;
            }
            if (token == "%DEPFOLDER%")
                add(command, "%DEPFOLDER% is replaced only with its backslash: %DEPFOLDER%\\");
            else
                add(command, "\"" + std::string(token) + "\" is no placeholder and stays as it is (placeholders are "
                             "upper case: %TESTTITLE%, %APPTITLE%, %COPYRIGHT%, %ROOTFOLDER%, %ROOTDRIVE%, "
                             "%WINDOWSFOLDER%, %WINDOWSSYSTEMFOLDER%, %DEPFOLDER%\\)");
            at = end;
        }
    }

    // Cut as the launcher cuts it: f.<control>.<property> <value>.
    void checkBehavior(const std::string &command, const std::string &text)
    {
        // The text before the first dot is not checked. The control lies between the first and
        // second dots, the property runs from the second dot to the first blank, and the rest is
        // the value. "f.Button1.Caption Go" gives control Button1, property Caption and value Go.
        const size_t firstDot = text.find('.');
        const size_t secondDot = firstDot == std::string::npos ? std::string::npos : text.find('.', firstDot + 1);
        const std::string_view third =
            secondDot == std::string::npos ? std::string_view() : std::string_view(text).substr(secondDot + 1);
        const size_t blank = third.find(' ');
        // A missing second dot or a missing blank after the property is a command the launcher
        // abandons.
        if (secondDot == std::string::npos || blank == std::string_view::npos) {
            add(command, "<BEHAVIOR> needs f.<control>.<property> <value>; this one would be abandoned");
            return;
        }
        const std::string controlName(trimBlanks(std::string_view(text).substr(firstDot + 1, secondDot - firstDot - 1)));
        const std::string property(trimBlanks(third.substr(0, blank)));
        const std::string value(trimBlanks(third.substr(blank + 1)));
        // The control is looked up in the design itself, not the template.
        const Control *target = m_form.control(controlName);
        if (!target) {
            add(command, "<BEHAVIOR> names no control \"" + controlName + "\"");
            return;
        }
        const int index = target->info().indexOf(property);
        if (index < 0) {
            add(command, "<BEHAVIOR>: the control " + target->name() + " has no property \"" + property + "\"");
            return;
        }
        const PropertyDef &def = target->info().property(index);
        // Pictures and properties not marked settable cannot be changed by a command.
        if (!def.settable || def.type == PropType::Picture) {
            add(command, "<BEHAVIOR>: " + std::string(def.name) + " of " + target->name()
                             + " cannot be set at run time");
            return;
        }
        // The value is checked like any translated text and stops here when its reference cannot
        // be read.
        if (!checkTranslated(command, value))
            return;
        // A value that is a reference or holds a placeholder is known only when it runs.
        if (startsWith(value, GetProperty) || startsWith(value, "!_GETPROPERTY(") || value.find('%') != std::string::npos)
            return;
        // The value must convert to the property's type. For Integer and Color it must also lie
        // between minValue and maxValue, both ends included.
        const auto converted = convertText(def.type, value);
        bool fits = bool(converted);
        if (fits && (def.type == PropType::Integer || def.type == PropType::Color)) {
            const double n = converted->toDouble();
            fits = n >= def.minValue && n <= def.maxValue;
        }
        if (!fits)
            add(command, "<BEHAVIOR>: the value \"" + value + "\" does not convert to " + std::string(def.name) + " of "
                             + target->name());
    }

    const Form &m_form;
    const std::string &m_depFolder;
    // The findings gathered so far, each holding the command as shown and its reason.
    std::vector<ActionFinding> m_findings;
};

// A control a student can click: shown, inside a container that is shown or is one of the
// panels the commands open, and not parked outside its container.
bool clickable(const Form &form, const Control &control)
{
    // The control's own Visible must be true, whatever its container.
    if (!control.boolean("Visible"))
        return false;
    // A control is inside when any part of its rectangle overlaps the container's width and
    // height. Left 100 and Width 50 in a container 120 wide overlap; Left -60 and Width 50 end at
    // -10 and do not.
    const auto inside = [](const Control &c, double width, double height) {
        const double left = c.number("Left");
        const double top = c.number("Top");
        return left < width && top < height && left + c.number("Width") > 0 && top + c.number("Height") > 0;
    };
    const Control *container = control.container();
    // With no container, or the window itself as container, the window's size is the bound.
    if (!container || container->isWindow())
        return inside(control, form.window().number("Width"), form.window().number("Height"));
    const bool panel = std::find(names::Panels.begin(), names::Panels.end(), container->name()) != names::Panels.end();
    // A named panel counts even while hidden, since the commands open it; any other container must
    // be visible. Only the nearest container is looked at.
    if (!panel && !container->boolean("Visible"))
        return false;
    return inside(control, container->number("Width"), container->number("Height"));
}

} // namespace

std::vector<ActionFinding> checkActionString(const Form &form, std::string_view tag, std::string_view caption,
                                             const std::string &depFolder)
{
    // The Checker lives only for this call.
    return Checker(form, depFolder).check(tag, caption);
}

namespace {

// The controls some <BEHAVIOR> of the design names: a hidden or parked control that an action
// shows or moves can be clicked after all.
std::vector<std::string> behaviourTargets(const Form &form)
{
    std::vector<std::string> targets;
    for (const auto &control : form.controls()) {
        // Only controls that run actions contribute targets.
        if (!LaunchWindow::runsActions(control->name()))
            continue;
        for (const std::string &piece : split(control->text("Tag"), '|')) {
            const std::string command(trimBlanks(piece));
            if (!startsWith(command, BehaviorPrefix))
                continue;
            // The part after the first dot is the target: "f.Panel2.Visible True" yields Panel2.
            // Fewer than three dot-separated parts name no control.
            const std::vector<std::string> parts = split(command.substr(BehaviorPrefix.size()), '.');
            if (parts.size() >= 3)
                targets.emplace_back(trimBlanks(parts[1]));
        }
    }
    return targets;
}

} // namespace

std::vector<ActionProblem> checkActions(const Form &form, const std::string &depFolder)
{
    const std::vector<std::string> targets = behaviourTargets(form);
    // Targets are compared with control names regardless of letter case.
    const auto named = [&targets](const std::string &name) {
        return std::any_of(targets.begin(), targets.end(), [&](const std::string &t) { return equalsNoCase(t, name); });
    };
    std::vector<ActionProblem> problems;
    for (const auto &control : form.controls()) {
        // Controls that cannot run actions are skipped, and so are controls that are neither
        // clickable nor named by a <BEHAVIOR>.
        if (!LaunchWindow::runsActions(control->name()) || !(clickable(form, *control) || named(control->name())))
            continue;
        // A control without a Caption property gives an empty caption, so an empty Tag then leaves
        // no action to check.
        const std::string caption = control->hasProperty("Caption") ? control->text("Caption") : std::string();
        for (ActionFinding &finding : checkActionString(form, control->text("Tag"), caption, depFolder))
            problems.push_back({control->name(), std::move(finding)});
    }
    return problems;
}

} // namespace bd
