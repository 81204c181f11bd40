#include "delivery_modes.h"
#include "core/template_names.h"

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
#include <vector>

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
// overwritten by the copies. A play folder that is not there afterwards (a launcher folder the
// student cannot write) is the failure to report, with the reason the folder could not be made,
// rather than the first copy into it.
Status renewPlayFolder(const std::string &folder)
{
    (void)createFolder(folder);
    (void)deleteFolder(folder);
    return createFolder(folder);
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
    if (auto st = recordScore(ctx.state.layout(), folderText, details, selectedTestName(ctx), reportTemplate(ctx),
                              TextCodec::fromSettings(), ctx.platform.clockText());
        !st)
        ctx.platform.messageBox(scoreNotRecordedMessage(st.error()), AlertTitle, MessageIcon::Critical);
}

std::string withReason(std::string_view text, std::string_view reason)
{
    return std::string(text) + std::string(CrLf) + std::string(CrLf) + std::string(reason);
}

// Errors of file operations carry paths in the file system's encoding; the others (a refused
// rule text) are already the code page's text.
std::string reasonText(const Error &error)
{
    return error.kind == ErrorKind::Io ? textFromPath(error.message) : error.message;
}

// The initialisation error says why, so the student can act on it: choose fewer categories,
// free some disk space.
void showInitError(const DeliveryContext &ctx, const Error &error)
{
    ctx.platform.messageBox(withReason(InitErrorText, reasonText(error)), InitErrorTitle, MessageIcon::Critical,
                            MessageButtons::Ok);
}

// Removes every result file a run may have left in the test folder, in any letter case. The
// first one that stays is the error.
Status removeOldResults(const std::string &testFolder)
{
    for (const char *name : {ResultLogFileName, AlternativeLogFileName, SessionScoreFileName}) {
        if (auto st = removeFile(testFolder + name); !st)
            return st;
    }
    // Results written on Windows may carry another letter case, and a reader that looks data
    // files up regardless of case would find them. Collected first: removing while listing may
    // skip entries.
    std::vector<std::string> variants;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(testFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isResultFileName(it->path().filename().string()))
            variants.push_back(it->path().string());
    }
    for (const std::string &path : variants) {
        if (auto st = removeFile(path); !st)
            return st;
    }
    return {};
}

// The flash-card play copy: the test's files, then the rule that limits it to the flash-card
// questions. A file that could not be copied or written stops it; a test definition that is
// not there leaves the rule out, as it always has.
Status prepareFlashCardPlay(const DeliveryContext &ctx, const std::string &testFolder, const std::string &play)
{
    for (const std::string &name : listPlainFiles(testFolder)) {
        if (auto st = copyFile(testFolder + name, play + name); !st)
            return st;
    }
    auto definition = TestDefinition::read(play + TestDefinitionFileName);
    if (!definition || !setRuleText(definition.value(), flashCardRuleText(), encoder(ctx), false))
        return {};
    return definition->write(play + TestDefinitionFileName);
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
    if (Status made = renewPlayFolder(play); !made) {
        showInitError(ctx, made.error());
        return;
    }

    std::string details;
    if (auto st = prepareLearningPlay(ctx, play, details); !st) {
        showInitError(ctx, st.error());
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
    // A result left by an earlier run must never count for this one. One that cannot be
    // removed (a read-only folder) would be scored as this run's, and the player could not
    // write a new one there either: the run does not start.
    if (auto st = removeOldResults(testFolder); !st) {
        ctx.platform.messageBox(withReason(withReason(OldResultStaysText, reasonText(st.error())), OldResultWouldCountText),
                                AlertTitle, MessageIcon::Critical, MessageButtons::Ok);
        return;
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

    // A play copy limited to the flash-card questions. What is left of an old copy stays and is
    // overwritten; a copy that cannot be completed is reported instead of handing the program
    // a test with files missing.
    const std::string play = playFolder(ctx);
    if (Status made = renewPlayFolder(play); !made) {
        showInitError(ctx, made.error());
        return;
    }
    if (auto st = prepareFlashCardPlay(ctx, testFolder, play); !st) {
        showInitError(ctx, st.error());
        return;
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
    // A history that is not there is quietly nothing to do; one that stays is reported.
    if (auto st = removeFile(ctx.state.layout().scoreLog()); !st)
        ctx.platform.messageBox(scoreHistoryNotDeletedMessage(st.error()), AlertTitle, MessageIcon::Critical);
}

} // namespace bd
