/*
 * Tests saving a designer project and the ProjectController steps around it: asking to save,
 * closing, opening, and getting ready to compile. ProjectSaveTest points a FakePlatform at a
 * TempDir, writes projects/Quiz/dep/Quiz_cfg.txt and opens it through a DesignDocument. save
 * passes the form, the shared AppState and the document's z-order list to doSaveProject. The tests
 * compare the saved script's bytes and the recorded messages. ScopedFileFault and ScopedReadFault
 * show that a failed write keeps the old script and that a failed read closes the project again.
 */
#include "designer/control_window_state.h"
#include "designer/design_document.h"
#include "designer/project_controller.h"
#include "designer/project_save.h"
#include "project_tools/compile_launcher.h"
#include "fake_platform.h"
#include "scoped_file_fault.h"
#include "launcher/config_script.h"
#include "launcher/launch_window.h"
#include "launcher/launch_window_template.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

using namespace bd;
namespace fs = std::filesystem;

namespace {

// A project Quiz below a program folder, opened the way the designer opens it.
class ProjectSaveTest : public testing::Test
{
protected:
    // Both the current folder and the program path lie in the temporary folder, so the platform
    // finds everything there.
    ProjectSaveTest()
    {
        platform.currentDir = dir.path();
        platform.programPath = dir.file("brightdeck");
    }

    void open(std::string_view script)
    {
        // The script is written to where the designer expects the project's configuration, before
        // opening.
        dir.write("projects/Quiz/dep/Quiz_cfg.txt", script);
        reopen();
    }

    // A fresh design surface over the script on disk, as opening the project again makes it.
    void reopen()
    {
        // The old document is destroyed before the AppState it was built over is replaced, so each
        // open starts from fresh state.
        document.reset();
        state = AppState();
        document = std::make_unique<DesignDocument>(platform, state, dir.folder(), "Quiz");
        const Status opened = document->open();
        // A failed open reports its error message in the test output instead of only failing.
        EXPECT_TRUE(opened) << (opened ? std::string() : opened.error().message);
        // The form is taken again from the new document; the pointer from the old document is
        // never reused.
        form = &document->form();
    }

    // By default the name box holds "Quiz" and preview is true. The design-mode test shows that
    // passing false is refused.
    bool save(std::string_view nameBox = "Quiz", bool preview = true)
    {
        return doSaveProject(*form, platform, state, document->zorderList(), nameBox, preview);
    }

    std::string script() const { return dir.read("projects/Quiz/dep/Quiz_cfg.txt"); }
    // Looks a control up by name and dereferences it unchecked; the tests use it only for controls
    // the opened design contains.
    Control &c(const char *name) { return *form->control(name); }

    test::TempDir dir;
    test::FakePlatform platform;
    AppState state;
    std::unique_ptr<DesignDocument> document;
    Form *form = nullptr;
};

// The sample script has a comment before the design, window and control lines, and a ZORDER LIST
// section that holds its own comment. The save tests check which of these parts survive.
constexpr std::string_view Script = "' a comment at the top goes\r\n"
                                    "f.caption Welcome to %TESTTITLE%\r\n"
                                    "f.lblTitle.Caption Unit 3.1. Review\r\n"
                                    "f.lblTitle.Left 600\r\n"
                                    "f.cmdLink1.Tag <ALERT> hello|%DEPFOLDER%\\guide.htm\r\n"
                                    "f.lblLink2.ForeColor -2147483630\r\n"
                                    "f.imgLogo.Stretch True\r\n"
                                    "ZORDER LIST\r\n"
                                    "f.lblTitleShadow.zorder 0\r\n"
                                    "' a comment in the section stays\r\n";

TEST_F(ProjectSaveTest, RefusedInDesignModeWithTheScriptUnchanged)
{
    open(Script);
    // With preview false the save is refused with the Design Mode alert, and the script keeps its
    // exact bytes.
    EXPECT_FALSE(save("Quiz", false));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Please exit 'Design Mode' before saving.");
    EXPECT_EQ(platform.messages[0].title, "Alert");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(script(), Script);
}

TEST_F(ProjectSaveTest, WritesTheDesignTheWindowLinesAndTheSectionThenOneMoreLineEnd)
{
    open(Script);
    // The trailing space in the name box does not stop the save.
    ASSERT_TRUE(save("Quiz "));
    EXPECT_TRUE(platform.messages.empty());
    const std::string text = script();
    // The whole file is writeDesign's output plus one more CR LF.
    EXPECT_EQ(text, writeDesign(*form, document->zorderList()) + "\r\n");

    // The first control's block opens the file; the top comment is gone, the section's stays.
    EXPECT_EQ(text.rfind("f." + form->controls().front()->name() + ".", 0), 0u);
    EXPECT_EQ(text.find("' a comment at the top"), std::string::npos);
    EXPECT_NE(text.find("f.lblTitle.Caption Unit 3.1. Review\r\n"), std::string::npos);
    EXPECT_NE(text.find("f.lblTitle.Left 600\r\n"), std::string::npos);
    EXPECT_NE(text.find("f.cmdLink1.Tag <ALERT> hello|%DEPFOLDER%\\guide.htm\r\n"), std::string::npos);
    EXPECT_NE(text.find("f.lblLink2.ForeColor -2147483630\r\n"), std::string::npos);
    // The window caption is the last design line. The section follows with its comment intact, and
    // the extra CR LF ends the file.
    const std::string tail = "f.caption Welcome to %TESTTITLE%\r\nZORDER LIST\r\nf.lblTitleShadow.zorder 0\r\n"
                             "' a comment in the section stays\r\n\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Width, height, window state and caption are written in that order.
    const size_t windowLines = text.find("f.width ");
    EXPECT_LT(windowLines, text.find("f.height "));
    EXPECT_LT(text.find("f.height "), text.find("f.windowstate "));
    EXPECT_LT(text.find("f.windowstate "), text.find("f.caption "));

    for (const char *never : {"f.lbl_surround.", "f.File1.", "f.txtReportHtml.", "f.Timer1."})
        EXPECT_EQ(text.find(never), std::string::npos) << never;
    // The panels' Visible is left out of the file, although their positions, such as
    // wndPanel1.Left, are written.
    for (const char *panel : {"f.wndPanel1.Visible", "f.wndPanel2.Visible", "f.wndPanel3.Visible"})
        EXPECT_EQ(text.find(panel), std::string::npos) << panel;
    EXPECT_NE(text.find("f.wndPanel1.Left "), std::string::npos);
}

TEST_F(ProjectSaveTest, OpenSaveOpenSaveGivesTheSameFile)
{
    open(Script);
    // The first save rewrites the file into the saved layout; every later cycle must reproduce it
    // exactly.
    ASSERT_TRUE(save());
    const std::string first = script();
    // The saved script's last empty line does not pile up in the z-order section.
    for (int cycle = 0; cycle < 3; ++cycle) {
        reopen();
        ASSERT_TRUE(save());
        EXPECT_EQ(script(), first) << cycle;
    }
    // Saving twice without a change writes the same file too.
    ASSERT_TRUE(save());
    EXPECT_EQ(script(), first);

    // A re-order after reopening lands at the section's end and stays put through the cycle.
    document->zorderList().record("lblTitle", 1);
    ASSERT_TRUE(save());
    const std::string reordered = script();
    // The new z-order line follows the section's comment, and the final CR LF still ends the file.
    const std::string tail = "' a comment in the section stays\r\nf.lblTitle.zorder 1\r\n\r\n";
    EXPECT_EQ(reordered.substr(reordered.size() - tail.size()), tail);
    reopen();
    ASSERT_TRUE(save());
    EXPECT_EQ(script(), reordered);
}

// A script without a z-order section gets none when saved, so ZORDER LIST is missing and the
// caption line plus the extra CR LF ends the file.
TEST_F(ProjectSaveTest, AScriptWithoutSectionGainsOneAfterAReorder)
{
    open("f.lblTitle.Caption Hi\r\n");
    ASSERT_TRUE(save());
    EXPECT_EQ(script().find("ZORDER LIST"), std::string::npos);
    const std::string plain = script();
    // The expected ending is built from the form's own window caption.
    const std::string caption = "f.caption " + form->window().text("Caption") + "\r\n\r\n";
    EXPECT_EQ(plain.substr(plain.size() - caption.size()), caption);

    // The first re-order starts a new section: a blank line, the heading, then the lblTitle line.
    document->zorderList().record("lblTitle", 0);
    ASSERT_TRUE(save());
    const std::string text = script();
    const std::string tail = "\r\nZORDER LIST\r\nf.lblTitle.zorder 0\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The list keeps its heading from now on.
    EXPECT_EQ(document->zorderList().text().rfind("ZORDER LIST", 0), 0u);
}

// Saving leaves every panel's Visible as it was set: wndPanel1 shown, and wndPanel2 and wndPanel3
// hidden.
TEST_F(ProjectSaveTest, AnOpenPanelStaysOpenAndAHiddenOneHidden)
{
    open(Script);
    ASSERT_TRUE(c("wndPanel1").setValue("Visible", Value(true)));
    ASSERT_TRUE(c("wndPanel2").setValue("Visible", Value(false)));
    ASSERT_TRUE(save());
    EXPECT_TRUE(c("wndPanel1").boolean("Visible"));
    EXPECT_FALSE(c("wndPanel2").boolean("Visible"));
    EXPECT_FALSE(c("wndPanel3").boolean("Visible"));
}

TEST_F(ProjectSaveTest, AFailedWriteIsReportedAndThePanelsComeBack)
{
    open(Script);
    ASSERT_TRUE(c("wndPanel2").setValue("Visible", Value(false)));
    // Removing the dep folder makes writing the script fail.
    std::filesystem::remove_all(dir.file("projects/Quiz/dep"));
    EXPECT_FALSE(save());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(std::string(SaveFailedMessage), 0), 0u);
    EXPECT_EQ(platform.messages[0].title, "Alert");
    // After the failure, wndPanel2 is still hidden, as it was before the save.
    EXPECT_FALSE(c("wndPanel2").boolean("Visible"));
}

TEST_F(ProjectSaveTest, TheOldScriptSurvivesAWriteThatFails)
{
    open(Script);
    ASSERT_TRUE(c("lblTitle").setValue("Left", Value(900)));
    // The save fails at each of three steps in turn, with ENOSPC: creating the temporary file,
    // writing, and renaming. The script keeps its old bytes every time, and each failure leaves
    // exactly one message starting with SaveFailedMessage.
    for (FileStep step : {FileStep::CreateTemporary, FileStep::Write, FileStep::Rename}) {
        platform.messages.clear();
        const test::ScopedFileFault full(test::failStep(step, dir.file("projects/Quiz/dep/Quiz_cfg.txt"), ENOSPC));
        EXPECT_FALSE(save());
        EXPECT_EQ(script(), Script);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.rfind(std::string(SaveFailedMessage), 0), 0u);
    }
    // Without the fault the same save goes through.
    EXPECT_TRUE(save());
    EXPECT_NE(script().find("f.lblTitle.Left 900\r\n"), std::string::npos);
}

} // namespace

// Find's blink is shown on screen only: a save in any phase of it, and so the compile that saves
// first, writes the visibility the author designed.
TEST_F(ProjectSaveTest, SavingDuringTheFindBlinkWritesTheDesignedVisibility)
{
    open(Script);
    // Runs once with lblSummary designed visible and once hidden. A new ControlWindowState each
    // round starts the blink fresh on the selected control.
    for (const bool designedVisible : {true, false}) {
        SCOPED_TRACE(designedVisible);
        ASSERT_TRUE(c("lblSummary").setValue("Visible", Value(designedVisible)));
        const std::string line = std::string("f.lblSummary.Visible ") + (designedVisible ? "True" : "False") + "\r\n";
        ControlWindowState window;
        doInit(window, *form);
        document->selection().choose("lblSummary");
        ASSERT_TRUE(startFind(window, document->selection().control(*form)));
        // On every tick before the last, findTick reports the blink still running. A save then
        // writes the designed value, whatever shownNow says is on screen.
        for (int tick = 1; tick < FindTicks; ++tick) {
            ASSERT_FALSE(findTick(window, nullptr));
            ASSERT_TRUE(save());
            EXPECT_NE(script().find(line), std::string::npos) << "tick " << tick << ", shown "
                                                              << *window.find.shownNow();
        }
        // The last tick ends the blink. The save after it writes "True" in both rounds.
        ASSERT_TRUE(findTick(window, nullptr));
        ASSERT_TRUE(save());
        EXPECT_NE(script().find("f.lblSummary.Visible True\r\n"), std::string::npos) << "the blink ends visible";
    }
}

// "Save changes to project Quiz?" is asked in one place for every way out: closing the project,
// "E&xit " and the end an action's <CLOSE> brings (no Cancel there).
TEST_F(ProjectSaveTest, AskingToSaveUnsavedWork)
{
    struct Row
    {
        const char *name;
        bool changed;
        ProjectController::Ending ending;
        // A Row with no answer expects no question at all.
        std::optional<MessageAnswer> answer; // nothing: no question is expected
        bool goOn;
        bool saved;
    };
    using E = ProjectController::Ending;
    // Unchanged work goes on without asking. Yes saves and goes on, No goes on unsaved, and Cancel
    // stops. With AtOnce, only Yes and No are offered.
    const Row rows[] = {
        {"unchanged", false, E::MayCancel, std::nullopt, true, false},
        {"Yes", true, E::MayCancel, MessageAnswer::Yes, true, true},
        {"No", true, E::MayCancel, MessageAnswer::No, true, false},
        {"Cancel", true, E::MayCancel, MessageAnswer::Cancel, false, false},
        {"Yes at the end", true, E::AtOnce, MessageAnswer::Yes, true, true},
        {"No at the end", true, E::AtOnce, MessageAnswer::No, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row opens the script again, so a save from an earlier row does not carry over.
        open(Script);
        platform.messages.clear();
        if (row.changed)
            (void)document->edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "Changed"); });
        if (row.answer)
            platform.answers.push_back(*row.answer);
        int toPreview = 0;
        ProjectController projects(platform);
        // The callback runs once when a save happens. In the Yes rows it is counted to show the
        // switch to preview came with the save.
        EXPECT_EQ(projects.askToSave(document.get(), row.ending, [&] { ++toPreview; }), row.goOn);
        ASSERT_EQ(platform.messages.size(), row.answer ? 1u : 0u);
        if (row.answer) {
            EXPECT_EQ(platform.messages[0].text, "Save changes to project Quiz?");
            EXPECT_EQ(platform.messages[0].buttons,
                      row.ending == E::AtOnce ? MessageButtons::YesNo : MessageButtons::YesNoCancel);
        }
        EXPECT_EQ(toPreview, row.saved ? 1 : 0);
        EXPECT_EQ(script().find("f.lblTitle.Caption Changed\r\n") != std::string::npos, row.saved);
        // Only saving clears the modified mark; answering No leaves it set.
        EXPECT_EQ(document->isModified(), row.changed && !row.saved);
    }
    // With no document, there is nothing to ask about and the answer is to go on.
    EXPECT_TRUE(ProjectController(platform).askToSave(nullptr, E::MayCancel, {})) << "no project open";
}

// Closing asks about unsaved work first; a close that goes ahead leaves Design Mode, so the next
// project starts as a launcher.
TEST_F(ProjectSaveTest, ClosingAsksFirstThenLeavesDesignMode)
{
    // Each row starts in Design Mode. Unchanged work and No close the project; Cancel keeps it
    // open.
    struct Row
    {
        const char *name;
        std::optional<MessageAnswer> answer; // nothing: unchanged, no question
        bool closes;
    };
    const Row rows[] = {{"unchanged", std::nullopt, true}, {"No", MessageAnswer::No, true},
                        {"Cancel", MessageAnswer::Cancel, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open(Script);
        platform.messages.clear();
        document->selectDesignMode();
        if (row.answer) {
            (void)document->edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "Changed"); });
            platform.answers.push_back(*row.answer);
        }
        ProjectController projects(platform);
        // The close callback switches to preview mode, so Design Mode ends only when the close
        // goes ahead.
        EXPECT_EQ(projects.close(document.get(), [&] { document->selectPreviewMode(); }), row.closes);
        EXPECT_EQ(platform.messages.size(), row.answer ? 1u : 0u);
        EXPECT_EQ(document->designMode(), !row.closes);
    }
}

// The window, the command line and the tests open a project through one routine; a script the
// designer could not edit faithfully opens nothing, so nothing can later be saved over it.
TEST_F(ProjectSaveTest, AProjectThatCannotBeOpenedOpensNothing)
{
    // Counts the designer's init and un-init calls, showing whether the control window was told a
    // project opened or closed.
    struct Link : DesignerLink
    {
        void doInit() override { ++inits; }
        void doUnInit() override { ++unInits; }
        void setCaptionBox(const std::string &) override {}
        int inits = 0;
        int unInits = 0;
    };
    // UTF-16 little-endian text with its byte order mark. The explicit length of 28 keeps the
    // embedded zero bytes, which would otherwise end the literal.
    const std::string utf16("\xff\xfe" "f\0.\0c\0a\0p\0t\0i\0o\0n\0 \0Q\0\r\0\n\0", 28);
    dir.write("projects/Quiz/dep/Quiz_cfg.txt", utf16);
    Link link;
    DesignDocument refused(platform, state, dir.folder(), "Quiz", &link);
    // Reads the caption before the open, to show that a refused open leaves the form untouched.
    const std::string template_caption = refused.form().window().text("Caption");
    ProjectController projects(platform);
    // The open fails with one ScriptNotOpenedMessage and never calls doInit. The file keeps its
    // bytes.
    EXPECT_FALSE(projects.open(refused));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(ScriptNotOpenedMessage, 0), 0u) << platform.messages[0].text;
    EXPECT_EQ(link.inits, 0) << "the control window never saw a project open";
    EXPECT_EQ(refused.form().window().text("Caption"), template_caption);
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_cfg.txt"), utf16);

    platform.messages.clear();
    dir.write("projects/Quiz/dep/Quiz_cfg.txt", Script);
    // The same link is reused, so its init count rises from 0 to 1 once a readable script opens.
    DesignDocument opened(platform, state, dir.folder(), "Quiz", &link);
    EXPECT_TRUE(projects.open(opened));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(link.inits, 1);
}

// A compile or a try compiles the saved design: refused in Design Mode, then the offer to save.
TEST_F(ProjectSaveTest, BeforeACompileDesignModeIsRefusedAndSavingOffered)
{
    struct Row
    {
        const char *name;
        bool designMode;
        std::optional<MessageAnswer> answer; // to "Save Project First?"
        bool goOn;
        bool saved;
    };
    const Row rows[] = {
        {"Design Mode", true, std::nullopt, false, false},
        {"save first", false, MessageAnswer::Yes, true, true},
        {"compile the script as it is", false, MessageAnswer::No, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open(Script);
        platform.messages.clear();
        (void)document->edit("Caption", [&] { (void)c("lblTitle").setProperty("Caption", "Changed"); });
        if (row.designMode)
            document->selectDesignMode();
        if (row.answer)
            platform.answers.push_back(*row.answer);
        ProjectController projects(platform);
        EXPECT_EQ(projects.readyToCompile(*document), row.goOn);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, row.designMode ? std::string(DesignModeCompileMessage)
                                                            : std::string(SaveFirstMessage));
        EXPECT_EQ(script().find("f.lblTitle.Caption Changed\r\n") != std::string::npos, row.saved);
        // Only a save clears the modified mark.
        EXPECT_EQ(document->isModified(), !row.saved);
    }
}

// The image browser's outcome is one step each way, and undo gives the control back as it was.
TEST_F(ProjectSaveTest, LinkingAndUnlinkingAnImageAreOneStepEach)
{
    open(Script);
    Control &logo = c("imgLogo");
    const Value pictureBefore = logo.get("Picture");
    const bool stretchBefore = logo.boolean("Stretch");
    dir.write("projects/Quiz/dep/Quiz_imgLogo.gif", "GIF89aPIC 40 30");

    // Linking loads the picture from the file and sets Stretch to the opposite of its old value,
    // all in one history step labelled "Image".
    document->linkImage(logo, !stretchBefore, dir.file("projects/Quiz/dep/Quiz_imgLogo.gif"));
    ASSERT_EQ(document->history().steps().size(), 1u);
    EXPECT_EQ(document->history().undoLabel(), "Image");
    ASSERT_TRUE(logo.get("Picture").picture());
    // The loaded picture reports a width of 40.
    EXPECT_EQ(logo.get("Picture").picture()->widthPx, 40);
    EXPECT_EQ(logo.boolean("Stretch"), !stretchBefore);

    // Unlinking clears the picture and adds a second step.
    document->unlinkImage(logo);
    ASSERT_EQ(document->history().steps().size(), 2u);
    EXPECT_FALSE(logo.get("Picture").picture());

    // Each undo takes back one step. The first brings the linked picture back; the second restores
    // the original picture and Stretch.
    ASSERT_TRUE(document->history().undo());
    EXPECT_EQ(logo.get("Picture").picture()->widthPx, 40);
    ASSERT_TRUE(document->history().undo());
    EXPECT_EQ(logo.get("Picture").picture(), pictureBefore.picture());
    EXPECT_EQ(logo.boolean("Stretch"), stretchBefore);
}

// The script is read once to check it and again by the start-up; a read failing the second time
// closes the project it began to open, and the author is told why.
TEST_F(ProjectSaveTest, AReadFailingDuringTheStartUpClosesTheProjectAgain)
{
    struct Link : DesignerLink
    {
        void doInit() override { ++inits; }
        void doUnInit() override { ++unInits; }
        void setCaptionBox(const std::string &) override {}
        int inits = 0;
        int unInits = 0;
    };
    dir.write("projects/Quiz/dep/Quiz_cfg.txt", Script);
    // Both paths are normalised, so a differently spelled path to the same script still matches.
    const fs::path script = fs::path(dir.file("projects/Quiz/dep/Quiz_cfg.txt")).lexically_normal();
    int reads = 0;
    const test::ScopedReadFault fault([&](const std::string &path) -> std::optional<ReadFault> {
        // Reads of any other path, and the first read of the script, go through. The second read
        // of the script fails with EIO.
        if (fs::path(path).lexically_normal() != script || ++reads == 1)
            return std::nullopt;
        return ReadFault{10, EIO};
    });
    Link link;
    DesignDocument document(platform, state, dir.folder(), "Quiz", &link);
    ProjectController projects(platform);
    // The open begins and calls doInit once. When the second read fails, doUnInit closes the
    // project again and the message carries the EIO text.
    EXPECT_FALSE(projects.open(document));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(link.inits, 1);
    EXPECT_EQ(link.unInits, 1) << "the project began to open and was closed again";
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(ScriptNotOpenedMessage, 0), 0u);
    EXPECT_NE(platform.messages[0].text.find(std::strerror(EIO)), std::string::npos) << platform.messages[0].text;
    // The script on disk keeps its bytes after the failed open.
    EXPECT_EQ(dir.read("projects/Quiz/dep/Quiz_cfg.txt"), Script);
}
