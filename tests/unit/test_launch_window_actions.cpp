/*
 * Tests what LaunchWindow does when a control is clicked. The control's Tag holds an action string
 * of '|'-separated commands that run in order, and the caption stands in when the tag is blank.
 * The fixture loads a small design, clears the start sound, and records every change of the
 * window's MousePointer, so the busy pointer around an action can be checked. click sets the tag,
 * calls controlClicked and turns a thrown ProgramEnded into a true result, since commands that
 * close the launcher end the program by throwing.
 */
#include "launcher_folder.h"
#include "launcher/launch_window.h"

#include <gtest/gtest.h>

#include <map>

using namespace bd;

namespace {

class Actions : public testing::Test, protected bd::test::LauncherWorkspace
{
protected:
    void SetUp() override
    {
        dir.write("dep/prfx_", "dA\r\n");
        // The design gives lblTitle a caption that RELOAD CONFIG must bring back, and gives the
        // window the caption that alerts use as their title.
        dir.write("dep/dA_cfg.txt", "f.lblTitle.Caption Scripted\r\nf.caption Practice\r\n");
        window.load();
        // Load plays a start sound; clearing it leaves only the sounds that clicks add.
        platform.sounds.clear();
        // The observer is added after load, so only pointer changes made by actions are recorded.
        form.addObserver([this](Control &c, std::string_view property) {
            if (c.isWindow() && property == "MousePointer")
                pointers.push_back(c.integer("MousePointer"));
        });
    }

    // Gives the control the action and clicks it; true when the program ended.
    bool click(const char *name, const std::string &tag)
    {
        Control &c = *form.control(name);
        EXPECT_TRUE(c.setValue("Tag", Value(tag)));
        try {
            window.controlClicked(c);
        } catch (const ProgramEnded &) {
            return true;
        }
        return false;
    }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto &m : platform.messages)
            out.push_back(m.text);
        return out;
    }

    bool visible(const char *name) { return form.control(name)->boolean("Visible"); }

    // No role is given, so the window acts as the compiled launcher.
    LaunchWindow window{form, platform, state};
    std::vector<int> pointers; // the window's pointer kinds as they changed
};

} // namespace

TEST_F(Actions, AlertsRunInOrderWithTheWindowCaptionAsTitle)
{
    // Commands are matched with case, so '<alert>' is skipped. No space is needed after the
    // closing '>'. One click plays one click.wav, and the pointer goes to the hourglass for the
    // run and back to 0 afterwards.
    EXPECT_FALSE(click("lblLink1", "<ALERT> Hello|<ALERT> World|<alert> ignored|<ALERT>Tight"));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Hello", "World", "Tight"}));
    EXPECT_EQ(platform.messages[0].title, "Practice");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.folder() + "click.wav"}));
    EXPECT_EQ(pointers, (std::vector<int>{PointerHourglass, 0}));
}

TEST_F(Actions, DesignModeRunsNothing)
{
    DesignerRole designer;
    // With designMode set on the role a click does nothing, not even the click sound.
    designer.designMode = true;
    LaunchWindow designing{form, platform, state, &designer};
    ASSERT_TRUE(form.control("cmdLink1")->setProperty("Tag", "<ALERT> Hello"));
    designing.controlClicked(*form.control("cmdLink1"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(Actions, EmptyTagFallsBackToTheCaption)
{
    ASSERT_TRUE(form.control("lblLink3")->setProperty("Caption", "https://example.org/a\\b"));
    // A tag of spaces counts as empty, so the caption is opened as a document, backslash kept. An
    // image has no caption to fall back on, so its click opens nothing but still plays the sound,
    // which makes two sounds.
    EXPECT_FALSE(click("lblLink3", "   "));
    EXPECT_EQ(platform.documents, (std::vector<std::string>{"https://example.org/a\\b"}));
    EXPECT_FALSE(click("imgLink2", ""));
    EXPECT_EQ(platform.documents.size(), 1u);
    EXPECT_EQ(platform.sounds.size(), 2u);
}

TEST_F(Actions, DocumentsFromTheDepFolderUseForwardSlashes)
{
    // %DEPFOLDER% expands to dep/ under the working folder. Unlike the caption above, this path
    // has its backslashes turned into forward slashes.
    EXPECT_FALSE(click("cmdLink2", "%DEPFOLDER%\\docs\\manual.pdf"));
    EXPECT_EQ(platform.documents, (std::vector<std::string>{dir.folder() + "dep/docs/manual.pdf"}));
}

TEST_F(Actions, CloseNextEndsAfterTheNextThing)
{
    struct Case { const char *action; bool ends; std::vector<std::string> messages; };
    // <CLOSE NEXT> ends the program after the next command, even an empty or unknown one, while
    // <CLOSE> ends it at once. A document command given up because its _GETPROPERTY failed or was
    // negated does not count as that next command. In that case the string runs on and the program
    // ends at its end. A tag missing its closing '>' is not a command and ends nothing.
    for (const Case &c : {Case{"<CLOSE NEXT>|", true, {}},
                          Case{"<CLOSE NEXT>|<ALERT> Goodbye", true, {"Goodbye"}},
                          Case{"<ALERT> Bye|<CLOSE>|<ALERT> Never", true, {"Bye"}},
                          Case{"<CLOSE NEXT>|<NOSUCH>|<ALERT> Never", true, {}},
                          // An abandoned document command is not the next thing: the string
                          // runs on and ends the program only at its end.
                          Case{"<CLOSE NEXT>|_GETPROPERTY(f.lblNoSuch.Caption)|<ALERT> Still shown", true,
                               {"Still shown"}},
                          Case{"<CLOSE NEXT>|!_GETPROPERTY(f.lblTitle.Caption)|<ALERT> Still shown", true,
                               {"Still shown"}},
                          Case{"<CLOSE NEXT", false, {}}}) {
        platform.messages.clear();
        // Each case starts with the flag cleared, so one case cannot carry over into the next.
        state.closeNext = false;
        EXPECT_EQ(click("cmdLink3", c.action), c.ends) << c.action;
        EXPECT_EQ(messageTexts(), c.messages) << c.action;
    }
    EXPECT_TRUE(platform.documents.empty());
    // The flag never outlives the action string that set it.
    state.closeNext = false;
    EXPECT_FALSE(click("cmdLink3", "<ALERT> one"));
    EXPECT_FALSE(state.closeNext);
}

TEST_F(Actions, BehaviorSetsPropertiesAndTogglesWithANegatedReference)
{
    // The text after the property reference becomes the value. With no value the command is
    // ignored and the caption keeps its text.
    EXPECT_FALSE(click("cmdLink4", "<BEHAVIOR> f.lblTitle.Caption Hello there"));
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), "Hello there");
    EXPECT_FALSE(click("cmdLink4", "<BEHAVIOR> f.lblTitle.Caption"));
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), "Hello there");

    // '!_GETPROPERTY' reads the current Visible and negates it, so the same string first shows the
    // hidden panel and then hides it.
    const std::string toggle = "<BEHAVIOR> f.wndPanel1.Visible !_GETPROPERTY(f.wndPanel1.Visible)";
    EXPECT_FALSE(click("cmdLink5", toggle));
    EXPECT_TRUE(visible("wndPanel1"));
    EXPECT_FALSE(click("cmdLink5", toggle));
    EXPECT_FALSE(visible("wndPanel1"));
}

TEST_F(Actions, ReloadReappliesTheScriptBeforeTheNextCommand)
{
    EXPECT_FALSE(click("cmdLink7",
                       "<BEHAVIOR> f.lblTitle.Caption Changed|<RELOAD CONFIG>|<ALERT> _GETPROPERTY(f.lblTitle.Caption)"));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Scripted"}));
}

TEST_F(Actions, ExecuteStartsTheProgramWithoutAShell)
{
    // The quoted program path keeps its space and gets forward slashes. Arguments split at spaces
    // outside quotes and lose their quotes, and ';rm' passes as a plain argument because no shell
    // reads the line. Nothing is waited for.
    EXPECT_FALSE(click("cmdLink8", "<EXECUTE> \"C:\\Program Files\\tool.exe\" -x \"two words\" ;rm"));
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].program, "C:/Program Files/tool.exe");
    EXPECT_EQ(platform.started[0].arguments, (std::vector<std::string>{"-x", "two words", ";rm"}));
    EXPECT_TRUE(platform.waitedFor.empty());
}

TEST_F(Actions, PanelsOpenCloseAndStack)
{
    // A second panel opens over the first and goes to the front of the stacking list. <CATEGORIES>
    // hides the options panel. The categories apply button, clicked with no tag, closes all three
    // panels.
    EXPECT_FALSE(click("imgAbout", "<ABOUT>"));
    EXPECT_TRUE(visible("wndPanel3"));
    platform.sounds.clear();
    EXPECT_FALSE(click("imgOptions", "<OPTIONS>"));
    EXPECT_TRUE(visible("wndPanel1"));
    EXPECT_TRUE(visible("wndPanel3")); // the about panel stays open beneath
    EXPECT_EQ(form.zOrder(nullptr).front()->name(), "wndPanel1");
    EXPECT_EQ(platform.sounds.size(), 2u); // the runner's and the panel's request
    EXPECT_FALSE(click("imgCategories", "<CATEGORIES>"));
    EXPECT_FALSE(visible("wndPanel1"));
    EXPECT_TRUE(visible("wndPanel2"));

    window.controlClicked(*form.control("cmdApplyConfigureCategories"));
    EXPECT_FALSE(visible("wndPanel1") || visible("wndPanel2") || visible("wndPanel3"));
}

TEST_F(Actions, CategoryButtonsMoveEntries)
{
    Control &toUse = *form.control("lstCategoriesToUse");
    Control &notToUse = *form.control("lstCategoriesNotToUse");
    for (const char *c : {"A", "B", "C"})
        toUse.addItem(c);
    // With ListIndex unset nothing moves. cmdRemove appends the selected entry to the other list.
    // The all-buttons append every entry in its current order.
    window.controlClicked(*form.control("cmdRemove")); // nothing selected: nothing moves
    EXPECT_EQ(toUse.items().size(), 3u);
    ASSERT_TRUE(toUse.setProperty("ListIndex", "1"));
    window.controlClicked(*form.control("cmdRemove"));
    EXPECT_EQ(toUse.items(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(notToUse.items(), (std::vector<std::string>{"B"}));
    window.controlClicked(*form.control("cmdRemoveAll"));
    EXPECT_TRUE(toUse.items().empty());
    EXPECT_EQ(notToUse.items(), (std::vector<std::string>{"B", "A", "C"}));
    window.controlClicked(*form.control("cmdAddAll"));
    EXPECT_EQ(toUse.items(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(Actions, MovingEveryCategoryRefillsEachListOnceAndKeepsTheChoice)
{
    Control &toUse = *form.control("lstCategoriesToUse");
    Control &notToUse = *form.control("lstCategoriesNotToUse");
    // Five hundred entries would make a refill per item obvious. The observer counts List notices,
    // and each list must be told exactly once. 'Kept', the chosen entry, stays chosen while the
    // others are appended after it.
    std::vector<std::string> many;
    for (int i = 0; i < 500; ++i)
        many.push_back("Category " + std::to_string(i));
    toUse.setItems({"Kept"});
    ASSERT_TRUE(toUse.setProperty("ListIndex", "0"));
    notToUse.setItems(many);
    std::map<std::string, int> notices;
    form.addObserver([&](Control &c, std::string_view property) {
        if (property == "List")
            ++notices[c.name()];
    });
    window.controlClicked(*form.control("cmdAddAll"));
    std::vector<std::string> expected{"Kept"};
    expected.insert(expected.end(), many.begin(), many.end());
    EXPECT_EQ(toUse.items(), expected);
    EXPECT_TRUE(notToUse.items().empty());
    EXPECT_EQ(toUse.text("Text"), "Kept"); // the chosen entry stays chosen, as when appending
    EXPECT_EQ(notices, (std::map<std::string, int>{{"lstCategoriesToUse", 1}, {"lstCategoriesNotToUse", 1}}));
}

TEST_F(Actions, OnlyTheSixtyTwoControlsRunActions)
{
    // runsActions looks at the name alone. The template holds 62 such controls, close buttons are
    // left out, and lblLink22, past the template's last link label, is refused.
    int count = 0;
    for (const auto &c : form.controls())
        count += LaunchWindow::runsActions(c->name()) ? 1 : 0;
    EXPECT_EQ(count, 62);
    EXPECT_FALSE(LaunchWindow::runsActions("cmdClose1"));
    EXPECT_FALSE(LaunchWindow::runsActions("lblLink22"));
    EXPECT_TRUE(LaunchWindow::runsActions("imgHoverIcons"));
}

TEST_F(Actions, LaunchCommandsWithoutATestAskForOne)
{
    // With no test selected each launch command gives exactly one alert titled Alert and starts no
    // program, and the program keeps running.
    for (const char *command : {"<LAUNCH LEARNING MODE>", "<LAUNCH CERTIFICATION MODE>", "<LAUNCH FLASHCARD MODE>"}) {
        platform.messages.clear();
        EXPECT_FALSE(click("cmdLaunchLearningMode", command));
        ASSERT_EQ(platform.messages.size(), 1u) << command;
        EXPECT_EQ(platform.messages[0].text, "Please select a test.");
        EXPECT_EQ(platform.messages[0].title, "Alert");
    }
    EXPECT_TRUE(platform.started.empty());
}
