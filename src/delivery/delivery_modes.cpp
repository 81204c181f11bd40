#include "delivery_modes.h"
#include "launcher/template_names.h"

#include "codec.h"
#include "core/strings.h"
#include "core/text_file.h"
#include "folder_ops.h"
#include "learning_texts.h"
#include "run_program.h"
#include "score_history.h"
#include "settings.h"
#include "test_files.h"
#include "test_selection.h"

#include <filesystem>
#include <functional>

namespace bd {

namespace {

bool noTestSelected(const DeliveryContext &ctx)
{
    if (ctx.state.selectedTestIndex != NoTestSelected)
        return false;
    ctx.platform.messageBox(SelectTestText, AlertTitle, MessageIcon::Information, MessageButtons::Ok);
    return true;
}

// The test player runs in the test folder itself, named without its trailing separator.
std::string runFolderOf(const std::string &testFolder)
{
    return testFolder.substr(0, testFolder.size() - 1);
}

std::string playFolder(const DeliveryContext &ctx)
{
    return ctx.state.layout().playFolder();
}

// Creates the play folder, empties it, creates it again; what cannot be removed stays and is
// overwritten by the copies.
void renewPlayFolder(const std::string &folder)
{
    (void)createFolder(folder);
    (void)deleteFolder(folder);
    (void)createFolder(folder);
}

std::function<std::optional<std::string>(std::string_view)> encoder(const DeliveryContext &ctx)
{
    return [&ctx](std::string_view text) {
        return TextCodec::fromSettings().encode(text, processRandom(), ctx.platform.timeText());
    };
}

bool ticked(const DeliveryContext &ctx, std::string_view name)
{
    const Control *c = ctx.form.control(name);
    return c && c->get("Value").toInt() == 1;
}

bool chosen(const DeliveryContext &ctx, std::string_view name)
{
    const Control *c = ctx.form.control(name);
    return c && c->boolean("Value");
}

StudentOptions studentOptions(const DeliveryContext &ctx)
{
    StudentOptions o;
    o.shuffle = ticked(ctx, names::Shuffle);
    o.enableBack = ticked(ctx, names::EnableBack);
    o.cheat = ticked(ctx, names::Cheat);
    o.showScore = ticked(ctx, names::ShowScore);
    o.alwaysShowAnswer = chosen(ctx, names::AlwaysShowAnswer);
    o.neverShowAnswer = chosen(ctx, names::NeverShowAnswer);
    o.missedOnly = ticked(ctx, names::MissedOnly);
    return o;
}

std::string reportTemplate(const DeliveryContext &ctx)
{
    const Control *report = ctx.form.control(names::ReportHtml);
    return report ? report->text("Text") : defaultReportTemplate();
}

void recordScoreFor(const DeliveryContext &ctx, std::string_view folderText, std::string_view details)
{
    (void)recordScore(ctx.state.layout(), folderText, details, selectedTestName(ctx), reportTemplate(ctx),
                      TextCodec::fromSettings(), ctx.platform.clockText());
}

// The learning-mode steps that stop at their first failure; the error says which step failed.
Status prepareLearningPlay(const DeliveryContext &ctx, const std::string &play, std::string &details)
{
    const std::string &testFolder = ctx.state.selectedTestFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(testFolder, ec))
        return makeError(ErrorKind::Io, "the test folder " + testFolder + " is missing");
    for (const std::string &name : listPlainFiles(testFolder)) {
        // Results of earlier runs stay behind: the play copy starts without any.
        if (isResultFileName(name))
            continue;
        if (auto st = copyFile(testFolder + name, play + name); !st)
            return st;
    }

    const StudentOptions options = studentOptions(ctx);
    std::vector<std::string> categories;
    if (const Control *toUse = ctx.form.control(names::CategoriesToUse))
        categories = toUse->items();
    std::string perCategory;
    if (const Control *count = ctx.form.control(names::NumOfQuestions))
        perCategory = std::string(trimBlanks(count->text("Text")));

    const std::string rules = buildRuleText(categories, perCategory, options.missedOnly);
    const std::string definitionPath = play + TestDefinitionFileName;
    auto definition = TestDefinition::read(definitionPath);
    if (!definition)
        return definition.error();
    if (auto st = setRuleText(definition.value(), rules, encoder(ctx), true); !st)
        return st;
    auto settingsText = applyStudentConfig(definition.value(), options, encoder(ctx));
    if (!settingsText)
        return settingsText.error();
    if (auto st = definition->write(definitionPath); !st)
        return st;
    details = detailsText(categoriesText(categories, options.missedOnly), *settingsText);
    return {};
}

} // namespace

void doLaunchLearningMode(const DeliveryContext &ctx)
{
    if (noTestSelected(ctx))
        return;
    const std::string play = playFolder(ctx);
    renewPlayFolder(play);

    std::string details;
    if (auto st = prepareLearningPlay(ctx, play, details); !st) {
        std::string text(InitErrorText);
        // A refused rule text says why, so the student can choose fewer categories.
        if (st.error().kind == ErrorKind::BadValue)
            text += std::string(CrLf) + std::string(CrLf) + st.error().message;
        ctx.platform.messageBox(text, InitErrorTitle, MessageIcon::Critical, MessageButtons::Ok);
        return;
    }

    std::vector<std::string> arguments{play};
    if (ticked(ctx, names::MissedOnly)) {
        arguments.push_back("/source");
        arguments.push_back(ctx.state.selectedTestFolder);
    }
    startRule(ctx, makeProgramCall(ctx.state.layout().testPlayer(), arguments, "  "), play);
    recordScoreFor(ctx, "\\play\\", details);
}

void doLaunchCertificationMode(const DeliveryContext &ctx)
{
    if (noTestSelected(ctx))
        return;
    const std::string number = std::to_string(ctx.state.selectedTestIndex + 1);
    const std::string testFolder = ctx.state.selectedTestFolder;
    // A result left by an earlier run must never count for this one.
    // Every letter-case variant goes, since any of them would be read as this run's result.
    for (const char *name : {ResultLogFileName, AlternativeLogFileName, SessionScoreFileName}) {
        std::error_code ec;
        bool removed = true;
        while (removed)
            removed = std::filesystem::remove(findDataFile(testFolder + name), ec);
    }
    startRule(ctx, makeProgramCall(ctx.state.layout().testPlayer(), {testFolder}, "  "),
              runFolderOf(testFolder));
    recordScoreFor(ctx, "\\" + number + "\\", CertificationDetails);
}

void doLaunchFlashCards(const DeliveryContext &ctx)
{
    if (noTestSelected(ctx))
        return;
    const std::string testFolder = ctx.state.selectedTestFolder;
    const std::string program = ctx.state.layout().flashProgram();

    std::string joined;
    if (auto text = readDataFile(testFolder + ScriptMarkerFileName)) {
        for (const std::string &line : splitLines(*text))
            joined += line;
    }
    if (joined.find(settings().exclusionMarker) != std::string::npos) {
        ctx.platform.messageBox(FlashUnavailableText, FlashUnavailableTitle, MessageIcon::Information,
                                MessageButtons::Ok);
        return;
    }
    if (joined.find(settings().subsetMarker) == std::string::npos) {
        startRule(ctx, makeProgramCall(program, {testFolder}, " "), runFolderOf(testFolder));
        return;
    }

    // A play copy limited to the flash-card questions; every failure here is skipped.
    const std::string play = playFolder(ctx);
    renewPlayFolder(play);
    for (const std::string &name : listPlainFiles(testFolder))
        (void)copyFile(testFolder + name, play + name);
    if (auto definition = TestDefinition::read(play + TestDefinitionFileName)) {
        if (setRuleText(definition.value(), flashCardRuleText(), encoder(ctx), false))
            (void)definition->write(play + TestDefinitionFileName);
    }
    startRule(ctx, makeProgramCall(program, {play}, " "), play);
}

void doViewScoreHistory(const DeliveryContext &ctx)
{
    const std::string path = ctx.state.layout().scoreLog();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ctx.platform.messageBox(NoScoreHistoryText, NoScoreHistoryTitle, MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    (void)ctx.platform.openDocument(path);
}

void doDeleteScoreHistory(const DeliveryContext &ctx)
{
    if (ctx.platform.messageBox(DeleteScoreHistoryQuestion, DeleteScoreHistoryTitle, MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    std::error_code ec;
    std::filesystem::remove(ctx.state.layout().scoreLog(), ec);
}

} // namespace bd
