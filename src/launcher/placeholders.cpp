/*
 * Replaces runtime placeholders in texts in three passes: the start-up pass rewrites every
 * control's Caption and Tag and then the window's Caption, the action pass swaps only the
 * dep-folder marker, and doTranslate expands a text a command is about to use. The start-up pass
 * and doTranslate go through replaceInOrder, which applies a fixed list of placeholder and value
 * pairs one after another, so the order of the list decides what happens to a value that itself
 * holds a placeholder. doTranslate first resolves a property reference at the start of the text
 * through readReference, then replaces the placeholders, taking %ROOTFOLDER% from its own
 * argument.
 */
#include "placeholders.h"

#include "core/strings.h"

#include <utility>

namespace bd {

namespace {

// "!_GETPROPERTY(" does not begin with "_GETPROPERTY(", so doTranslate's two prefix tests can
// never both match one text.
constexpr std::string_view TestTitle = "%TESTTITLE%";
constexpr std::string_view AppTitle = "%APPTITLE%";
constexpr std::string_view Copyright = "%COPYRIGHT%";
constexpr std::string_view RootFolder = "%ROOTFOLDER%";
constexpr std::string_view RootDrive = "%ROOTDRIVE%";
constexpr std::string_view WindowsFolder = "%WINDOWSFOLDER%";
constexpr std::string_view WindowsSystemFolder = "%WINDOWSSYSTEMFOLDER%";
constexpr std::string_view GetProperty = "_GETPROPERTY(";
constexpr std::string_view NotGetProperty = "!_GETPROPERTY(";

using Replacement = std::pair<std::string_view, const std::string *>;

// Each replacement scans the text as the previous ones left it, so a value that holds a later
// placeholder gets that one replaced too, while an earlier one stays as it is.
std::string replaceInOrder(std::string text, std::initializer_list<Replacement> order)
{
    // The find keeps replaceAll from rebuilding the string for each placeholder that the text does
    // not hold.
    for (const auto &[placeholder, value] : order) {
        if (text.find(placeholder) != std::string::npos)
            text = replaceAll(text, placeholder, *value);
    }
    return text;
}

// Captions replace %TESTTITLE% before %APPTITLE%; tags and the window's caption the other way
// round. Both stand for the test title, so the order shows only in what a replacement brings in.
enum class TitleOrder { TestTitleFirst, AppTitleFirst };

std::string replacePlaceholders(std::string text, const PlaceholderValues &v, TitleOrder order)
{
    const Replacement testTitle{TestTitle, &v.testTitle};
    // %APPTITLE% also stands for the test title; no separate application title is read.
    const Replacement appTitle{AppTitle, &v.testTitle};
    // Example with the test title "A %TESTTITLE%": under TestTitleFirst, "%APPTITLE%" becomes "A
    // %TESTTITLE%" and stays so, since the test-title step has run; under AppTitleFirst the later
    // test-title step turns it into "A A %TESTTITLE%".
    const bool testFirst = order == TitleOrder::TestTitleFirst;
    return replaceInOrder(std::move(text), {{Copyright, &v.copyright},
                                            {RootDrive, &v.rootDrive},
                                            {RootFolder, &v.rootFolder},
                                            testFirst ? testTitle : appTitle,
                                            testFirst ? appTitle : testTitle,
                                            {WindowsFolder, &v.windowsFolder},
                                            {WindowsSystemFolder, &v.windowsSystemFolder}});
}

// Every occurrence of the marker is removed, then the last character. The rest is split at dots:
// the first piece is not read, the second names the control and the third the property, and any
// further pieces are ignored. Example: "_GETPROPERTY(f.Label1.Caption)" reads Label1's Caption as
// text.
Result<std::string> readReference(const Form &form, std::string text, std::string_view marker)
{
    text = replaceAll(text, marker, "");
    if (!text.empty())
        text.pop_back(); // the closing parenthesis, or whatever stands last
    const auto pieces = split(text, '.');
    // "f.Label1" or a text without dots gives fewer than three pieces and fails before any control
    // is looked up.
    if (pieces.size() < 3)
        return makeError(ErrorKind::BadValue, "a property reference needs f.control.property");
    const Control *control = form.control(pieces[1]);
    if (!control)
        return makeError(ErrorKind::NoSuchControl, "no control named \"" + pieces[1] + "\"");
    auto value = control->property(pieces[2]);
    if (!value)
        return value.error();
    return value->toText();
}

} // namespace

// Controls that lack Caption or Tag are left alone, and a refused setValue is ignored, so one
// control's failure does not stop the pass.
void runStartupPlaceholderPass(Form &form, const PlaceholderValues &values)
{
    for (const auto &control : form.controls()) {
        if (control->hasProperty("Caption")) {
            const std::string caption = control->text("Caption");
            (void)control->setValue("Caption", Value(replacePlaceholders(caption, values, TitleOrder::TestTitleFirst)));
        }
        if (control->hasProperty("Tag")) {
            const std::string tag = control->text("Tag");
            (void)control->setValue("Tag", Value(replacePlaceholders(tag, values, TitleOrder::AppTitleFirst)));
        }
    }
    // The window is not among form.controls() here, so its caption gets its own step, in the tag
    // order.
    Control &window = form.window();
    (void)window.setValue("Caption", Value(replacePlaceholders(window.text("Caption"), values, TitleOrder::AppTitleFirst)));
}

std::string replaceDepFolder(std::string_view action, const AppState &state)
{
    // The marker includes the trailing backslash, so a bare "%DEPFOLDER%" without one stays in the
    // action.
    return replaceAll(action, DepFolderPlaceholder, textFromPath(state.depFolder()));
}

Result<std::string> doTranslate(const Form &form, std::string_view text, const PlaceholderValues &values,
                                std::string_view rootFolder)
{
    std::string s(text);
    // A reference is recognised only at the very start of the text; the text it reads then goes
    // through the placeholder replacements as well.
    if (startsWith(s, GetProperty)) {
        auto value = readReference(form, s, GetProperty);
        if (!value)
            return value.error();
        s = *value;
    } else if (startsWith(s, NotGetProperty)) {
        auto value = readReference(form, s, NotGetProperty);
        if (!value)
            return value.error();
        // The read value is negated as a Boolean: "true" gives "false", and a value parseBoolean
        // rejects makes the whole translation fail.
        const auto b = parseBoolean(*value);
        if (!b)
            return makeError(ErrorKind::BadValue, "\"" + *value + "\" is no Boolean");
        s = *b ? "false" : "true";
    }
    // Replacement points at a std::string, so the string_view argument is copied into one that
    // outlives the call below.
    const std::string root(rootFolder);
    return replaceInOrder(std::move(s), {{Copyright, &values.copyright},
                                         {RootDrive, &values.rootDrive},
                                         {TestTitle, &values.testTitle},
                                         {AppTitle, &values.testTitle},
                                         {WindowsFolder, &values.windowsFolder},
                                         {WindowsSystemFolder, &values.windowsSystemFolder},
                                         {RootFolder, &root}});
}

} // namespace bd
