// The launch window's actions: what a click on one of its controls does.

#include "launch_window.h"
#include "core/template_names.h"

#include "core/scoped_flag.h"
#include "core/strings.h"
#include "delivery/delivery_modes.h"
#include "delivery/run_program.h"
#include "delivery/test_selection.h"
#include "placeholders.h"

#include <algorithm>
#include <array>

namespace bd {

namespace {

// Only "<CLOSE>" must equal the whole command; the other keywords are prefixes, and the text after
// them is their argument.
constexpr std::string_view CloseCommand = "<CLOSE>";
constexpr std::string_view AlertPrefix = "<ALERT>";
constexpr std::string_view ExecutePrefix = "<EXECUTE>";
constexpr std::string_view CloseNextPrefix = "<CLOSE NEXT>";
constexpr std::string_view ReloadPrefix = "<RELOAD CONFIG>";
constexpr std::string_view BehaviorPrefix = "<BEHAVIOR>";

// For a prefix P and last 21, "P7" and "P21" pass; "P07", "P0", "P22" and a bare "P" fail. At most
// two digits are read, so n cannot overflow.
bool isNumberedFamily(std::string_view name, std::string_view prefix, int last)
{
    if (!startsWith(name, prefix))
        return false;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits.front() == '0')
        return false;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= last;
}

} // namespace

bool LaunchWindow::runsActions(std::string_view name)
{
    // A name qualifies if it is listed exactly, or if it belongs to a numbered link family within
    // that family's count.
    if (std::find(names::ActionControls.begin(), names::ActionControls.end(), name) != names::ActionControls.end())
        return true;
    return std::any_of(names::LinkFamilies.begin(), names::LinkFamilies.end(),
                       [&](const names::NumberedFamily &f) { return isNumberedFamily(name, f.stem, f.count); });
}

void LaunchWindow::controlClicked(Control &control)
{
    const std::string &name = control.name();
    // Action controls are dispatched before the design-mode test because doRunAction makes that
    // test itself.
    if (runsActions(name)) {
        doRunAction(control);
        return;
    }
    if (designing())
        return;
    auto among = [&](const auto &list) { return std::find(list.begin(), list.end(), name) != list.end(); };
    if (among(names::PanelCloseButtons)) {
        doClosePanels();
    } else if (name == names::RemoveCategory || name == names::RemoveAllCategories || name == names::AddCategory
               || name == names::AddAllCategories) {
        doMoveCategories(name);
    } else if (name == names::TestList || name == names::TestList2) {
        testListClicked(control);
    }
}

void LaunchWindow::testListClicked(Control &list)
{
    // While a selection runs, a Click raised by its own changes to the list is ignored, which
    // stops a second, nested selection.
    if (designing() || m_pickingTest)
        return;
    const int position = list.integer("ListIndex");
    // A negative position, meaning no entry is chosen, selects nothing.
    if (position < 0)
        return;
    // The flag stays set for the rest of this call, which covers doSelectTest and the focus
    // request.
    const ScopedFlag picking(m_pickingTest);
    doSelectTest(context(), position);
    if (focusRequest)
        focusRequest(std::string(names::FirstLaunchButton));
}

void LaunchWindow::doRunAction(Control &control)
{
    if (designing())
        return;
    // The hourglass stays on across all commands; the panel and delivery keywords turn it off
    // themselves.
    context().setHourglass(true);
    context().playClickSound();

    std::string action(trimBlanks(control.text("Tag")));
    if (action.empty())
        action = control.text("Caption");
    // The dep-folder replacement runs over the whole string before it is split, so every piece
    // sees it.
    action = replaceDepFolder(action, m_state);

    if (!action.empty()) {
        // "<CLOSE NEXT> | notes.txt" first sets closeNext, then opens notes.txt through
        // runDocument, which ends the program because the flag is set. An empty piece goes to
        // runDocument and opens nothing.
        for (const std::string &piece : split(action, '|'))
            doRunCommand(std::string(trimBlanks(piece)));
    }

    context().setHourglass(false);
    // A close-next flag that is still pending, for instance after a failed translation, ends the
    // program here; clearing it keeps it from carrying into the next click.
    if (m_state.closeNext)
        m_platform.endProgram(0);
    m_state.closeNext = false;
}

void LaunchWindow::doRunCommand(const std::string &command)
{
    // Fixed keywords must equal the whole command and are tested first; the prefix keywords
    // follow in their order, so "<CLOSE>" and "<CLOSE NEXT>" never collide.
    struct Keyword
    {
        std::string_view word;
        bool prefix;
        void (*run)(LaunchWindow &window, std::string_view rest);
    };
    using W = LaunchWindow;
    // Among the prefixes the first one that starts the command wins. Each run entry is a
    // captureless lambda, so it converts to a plain function pointer.
    static const std::array<Keyword, 14> Keywords = {{
        {CloseCommand, false, [](W &w, std::string_view) { w.unload(); w.m_platform.endProgram(0); }},
        {"<OPTIONS>", false, [](W &w, std::string_view) { w.doShowOptionsPanel(); w.context().setHourglass(false); }},
        {"<CATEGORIES>", false, [](W &w, std::string_view) { w.doShowCategoriesPanel(); w.context().setHourglass(false); }},
        {"<VIEW SCORE>", false, [](W &w, std::string_view) { w.runDelivery(&doViewScoreHistory); }},
        {"<DELETE SCORE>", false, [](W &w, std::string_view) { w.runDelivery(&doDeleteScoreHistory); }},
        {"<ABOUT>", false, [](W &w, std::string_view) { w.doShowAboutPanel(); w.context().setHourglass(false); }},
        {"<LAUNCH LEARNING MODE>", false, [](W &w, std::string_view) { w.runDelivery(&doLaunchLearningMode); }},
        {"<LAUNCH CERTIFICATION MODE>", false,
         [](W &w, std::string_view) { w.runDelivery(&doLaunchCertificationMode); }},
        {"<LAUNCH FLASHCARD MODE>", false, [](W &w, std::string_view) { w.runDelivery(&doLaunchFlashCards); }},
        {AlertPrefix, true, [](W &w, std::string_view rest) { w.runAlert(rest); }},
        {ExecutePrefix, true, [](W &w, std::string_view rest) { w.runExecute(rest); }},
        {CloseNextPrefix, true, [](W &w, std::string_view) { w.m_state.closeNext = true; }},
        {ReloadPrefix, true, [](W &w, std::string_view) { w.finishKeyword(true); }},
        {BehaviorPrefix, true, [](W &w, std::string_view rest) { w.runBehavior(rest); }},
    }};

    // Anything that does not start with "<" is treated as a document to open.
    if (!startsWith(command, "<")) {
        runDocument(command);
        return;
    }
    for (const Keyword &k : Keywords) {
        if (k.prefix ? startsWith(command, k.word) : command == k.word) {
            // For "<ALERT> Hello" the remainder is " Hello", and runAlert trims it; fixed keywords
            // receive an empty remainder.
            k.run(*this, std::string_view(command).substr(k.word.size()));
            return;
        }
    }
    finishKeyword(false); // an unrecognised keyword does nothing visible
}

Result<std::string> LaunchWindow::translate(std::string_view text) const
{
    // A falsy Result means a property reference could not be read; callers then do nothing.
    return doTranslate(m_form, text, m_state.placeholders, rootFolder());
}

void LaunchWindow::runDocument(std::string_view command)
{
    context().setHourglass(true);
    // A property reference that cannot be read abandons the whole command, the close-next check
    // at its end included: the flag then waits for the end of the action string.
    const auto target = translate(command);
    if (!target)
        return;
    // An empty translation opens nothing but still reaches the close-next check below.
    if (!target->empty())
        (void)m_platform.openDocument(pathFromText(*target));
    context().setHourglass(false);
    if (m_state.closeNext)
        m_platform.endProgram(0);
}

void LaunchWindow::runDelivery(void (*routine)(const DeliveryContext &))
{
    routine(context());
    // The hourglass is turned off after the routine returns, whatever the routine did with it.
    context().setHourglass(false);
}

void LaunchWindow::runAlert(std::string_view rest)
{
    // A failed translation shows no box; the box's title is the window's current Caption.
    if (auto text = translate(trimBlanks(rest)))
        m_platform.messageBox(*text, m_form.window().text("Caption"), MessageIcon::Information);
}

void LaunchWindow::runExecute(std::string_view rest)
{
    if (auto line = translate(trimBlanks(rest))) {
        const ProgramCall call = splitCommandLine(*line);
        // An empty program starts nothing, and a failure to start is ignored.
        if (!call.program.empty())
            (void)m_platform.startProgram(call.program, call.arguments, {}, ShowWindow::Normal, false);
    }
}

void LaunchWindow::runBehavior(std::string_view rest)
{
    // The text before the first dot is ignored. "<BEHAVIOR> Form.lblTitle.Caption Hi %X%" sets
    // lblTitle's Caption to the translation of "Hi %X%". A missing second dot, no blank after the
    // property, or an unknown control changes nothing.
    const std::string text(trimBlanks(rest));
    const size_t firstDot = text.find('.');
    const size_t secondDot = firstDot == std::string::npos ? std::string::npos : text.find('.', firstDot + 1);
    if (secondDot == std::string::npos)
        return;
    const std::string controlName(trimBlanks(std::string_view(text).substr(firstDot + 1, secondDot - firstDot - 1)));
    const std::string_view third = std::string_view(text).substr(secondDot + 1);
    const size_t blank = third.find(' ');
    if (blank == std::string_view::npos)
        return;
    const std::string property(trimBlanks(third.substr(0, blank)));
    Control *target = m_form.control(controlName);
    if (!target)
        return;
    if (auto value = translate(trimBlanks(third.substr(blank + 1))))
        (void)target->setProperty(property, *value);
}

void LaunchWindow::finishKeyword(bool reload)
{
    context().setHourglass(false);
    // The close-next check comes before any reload of the images and script.
    if (m_state.closeNext)
        m_platform.endProgram(0);
    if (reload)
        form_init_routine();
}

void LaunchWindow::showPanelInFront(std::string_view shown, std::string_view hidden)
{
    context().playClickSound();
    // Hiding the other panel first and then raising the shown one to z-order 0 puts it in front of
    // everything in its container.
    setVisible(hidden, false);
    setVisible(shown, true);
    if (Control *panel = m_form.control(shown))
        (void)panel->zorder(0);
}

void LaunchWindow::doShowOptionsPanel()
{
    showPanelInFront(names::OptionsPanel, names::CategoriesPanel);
}

void LaunchWindow::doShowCategoriesPanel()
{
    showPanelInFront(names::CategoriesPanel, names::OptionsPanel);
}

void LaunchWindow::doShowAboutPanel()
{
    // Unlike the other two panels, the about panel is shown without being raised in the z-order.
    context().playClickSound();
    setVisible(names::AboutPanel, true);
    setVisible(names::OptionsPanel, false);
    setVisible(names::CategoriesPanel, false);
}

void LaunchWindow::doClosePanels()
{
    setVisible(names::OptionsPanel, false);
    setVisible(names::CategoriesPanel, false);
    setVisible(names::AboutPanel, false);
}

void LaunchWindow::doMoveCategories(std::string_view button)
{
    Control *toUse = m_form.control(names::CategoriesToUse);
    Control *notToUse = m_form.control(names::CategoriesNotToUse);
    if (!toUse || !notToUse)
        return;
    // Remove buttons move entries from the to-use list to the not-to-use list; add buttons move
    // them back.
    const bool toTheRight = button == names::RemoveCategory || button == names::RemoveAllCategories;
    Control &from = toTheRight ? *toUse : *notToUse;
    Control &to = toTheRight ? *notToUse : *toUse;
    if (button == names::RemoveAllCategories || button == names::AddAllCategories) {
        // One refill of the receiving list, not one per category; its chosen entry stays chosen.
        std::vector<std::string> joined = to.items();
        joined.insert(joined.end(), from.items().begin(), from.items().end());
        // The receiving list's position is read before its items are replaced, and it is restored
        // only if an entry was chosen.
        const int32_t chosen = to.integer("ListIndex");
        to.setItems(std::move(joined));
        if (chosen >= 0)
            (void)to.setValue("ListIndex", Value(chosen));
        from.clearItems();
        return;
    }
    const int selected = from.integer("ListIndex");
    // A negative or out-of-range position moves nothing; a single move appends the item at the end
    // of the other list.
    if (selected < 0 || size_t(selected) >= from.items().size())
        return;
    const std::string item = from.items()[size_t(selected)];
    from.removeItem(selected);
    to.addItem(item);
}

} // namespace bd
