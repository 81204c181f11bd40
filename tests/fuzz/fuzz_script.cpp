// The configuration script's reader and writer on the launch window template: whatever a
// script holds, the design it gives, written, read on a fresh template and written again, is
// the same text. So a design saved and opened again never drifts.

#include "fuzz_support.h"

#include "core/form.h"
#include "core/text_file.h"
#include "fake_platform.h"
#include "launcher/config_script.h"
#include "launcher/launch_window_template.h"

#include <memory>
#include <set>

using namespace bd;

namespace {

// The launch window template is built once. Every read starts from a small copy of it: the
// first control of each kind and the controls the reader or writer treat by name (the panels
// with some of their controls, the working controls that are never written, option buttons
// that exclude each other), in template order and with the template's values. Building and
// reading the whole template twice per input would leave the fuzzer a few dozen runs a second.
const Form &fullTemplate()
{
    // Font changes in a script reach the AutoSize controls.
    static test::FontMeasuringPlatform platform;
    static const std::unique_ptr<Form> form = [] {
        auto f = std::make_unique<Form>();
        buildLaunchWindow(*f, platform);
        return f;
    }();
    return *form;
}

bool inSmallTemplate(const Control &c, std::set<ControlKind> &kindsSeen)
{
    static const std::set<std::string> named = {
        "wndPanel1", "wndPanel2", "wndPanel3", "optAlwaysShowAnswer", "optNeverShowAnswer", "chkShuffle",
        "lstTestList", "lstTestList2", "lstCategoriesToUse", "cmbNumOfQuestions", "txtReportHtml", "Timer1",
        "File1", "lbl_surround", "lblTitle", "lblTitleShadow", "lblLink1", "imgLogo", "cmdLink1", "Command1",
    };
    return kindsSeen.insert(c.kind()).second || named.count(c.name()) > 0;
}

void copyValues(const Control &from, Control &to)
{
    for (const PropertyDef &p : from.info().properties())
        to.setInitial(p.name, from.get(p.name));
}

std::unique_ptr<Form> freshTemplate()
{
    const Form &full = fullTemplate();
    auto form = std::make_unique<Form>();
    form->setCaptionMeasurer(full.captionMeasurer());
    form->suspendAutoSize();
    copyValues(full.window(), form->window());
    std::set<ControlKind> kindsSeen;
    for (const auto &c : full.controls()) {
        if (!inSmallTemplate(*c, kindsSeen))
            continue;
        Control *container = c->container() ? form->control(c->container()->name()) : nullptr;
        if (c->container() && !container)
            continue;
        copyValues(*c, form->addControl(c->name(), c->kind(), container));
    }
    form->resumeAutoSize();
    return form;
}

struct Read
{
    std::unique_ptr<Form> form;
    ZOrderList zorderList;
};

// As the designer reads a script: AutoSize off everywhere, every line in order, then the
// z-order list taken from the text as read.
Read readScript(std::string_view text)
{
    Read r{freshTemplate(), {}};
    for (const auto &control : r.form->controls())
        (void)control->setValue("AutoSize", Value(false));
    std::string captured;
    for (const std::string &line : splitLines(text)) {
        captured += line;
        captured += CrLf;
        (void)applyScriptLine(*r.form, parseScriptLine(line));
    }
    r.zorderList = ZOrderList::fromScript(captured);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const Read first = readScript(input);
    const std::string written = writeDesign(*first.form, first.zorderList);
    const Read second = readScript(written);
    const std::string again = writeDesign(*second.form, second.zorderList);
    fuzz::check(again == written, "read, write, read, write gives the same text", input);
    return 0;
}
