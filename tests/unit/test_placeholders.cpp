#include "launcher/launch_window_template.h"
#include "launcher/placeholders.h"

#include <gtest/gtest.h>

using namespace bd;

namespace {

// The test title itself holds two placeholders, so a result shows which were replaced after
// %TESTTITLE%: %WINDOWSFOLDER% turns into /win, while %ROOTDRIVE% stays.
PlaceholderValues sampleValues()
{
    PlaceholderValues v;
    v.testTitle = "Net+ %WINDOWSFOLDER% %ROOTDRIVE%";
    v.copyright = "(c) Acme";
    v.windowsFolder = "/win";
    v.windowsSystemFolder = "/win/SYSTEM32";
    v.rootFolder = "/srv/launcher";
    v.rootDrive = "/";
    return v;
}

} // namespace

TEST(StartupPlaceholderPass, ReplacesCaptionsTagsAndTheWindowCaptionInTheirOrders)
{
    Form form;
    buildLaunchWindow(form);
    ASSERT_TRUE(form.control("lblTitle")->setProperty("Caption", "Welcome to %TESTTITLE%"));
    ASSERT_TRUE(form.control("lblLink1")->setProperty("Tag", "<ALERT> %APPTITLE% in %ROOTFOLDER%"));
    ASSERT_TRUE(form.control("lblLink2")->setProperty("Caption", "%testtitle% %DEPFOLDER%\\x %DEPFOLDER%"));
    ASSERT_TRUE(form.control("imgLogo")->setProperty("Tag", "%COPYRIGHT%"));
    runStartupPlaceholderPass(form, sampleValues());

    // The title holds a later placeholder (replaced) and an earlier one (kept as it is).
    EXPECT_EQ(form.control("lblTitle")->text("Caption"), "Welcome to Net+ /win %ROOTDRIVE%");
    EXPECT_EQ(form.control("lblLink1")->text("Tag"), "<ALERT> Net+ /win %ROOTDRIVE% in /srv/launcher");
    // Placeholders match only in upper case, and %DEPFOLDER% is left for replaceDepFolder, so this
    // caption comes through unchanged.
    EXPECT_EQ(form.control("lblLink2")->text("Caption"), "%testtitle% %DEPFOLDER%\\x %DEPFOLDER%");
    EXPECT_EQ(form.control("imgLogo")->text("Tag"), "(c) Acme");
    EXPECT_EQ(form.window().text("Caption"), "Welcome to Net+ /win %ROOTDRIVE%");
}

TEST(StartupPlaceholderPass, CaptionsTakeTheTestTitleFirstTagsAndTheWindowCaptionTheApplicationTitle)
{
    // A title that holds the other title's placeholder shows which of the two went first.
    struct Case { const char *title; const char *text; const char *caption; const char *tagAndWindow; };
    // In the first case the caption's %TESTTITLE% becomes x%APPTITLE%, and that %APPTITLE% is then
    // replaced too, giving xx%APPTITLE%. A tag replaces %APPTITLE% first, finds none, then
    // replaces %TESTTITLE%, leaving x%APPTITLE%. The second case mirrors this.
    for (const Case &c : {Case{"x%APPTITLE%", "%TESTTITLE%", "xx%APPTITLE%", "x%APPTITLE%"},
                          Case{"y%TESTTITLE%", "%APPTITLE%", "y%TESTTITLE%", "yy%TESTTITLE%"}}) {
        Form form;
        buildLaunchWindow(form);
        PlaceholderValues v;
        v.testTitle = c.title;
        ASSERT_TRUE(form.control("lblTitle")->setProperty("Caption", c.text));
        ASSERT_TRUE(form.control("lblLink1")->setProperty("Tag", c.text));
        ASSERT_TRUE(form.window().setProperty("Caption", c.text));
        runStartupPlaceholderPass(form, v);
        EXPECT_EQ(form.control("lblTitle")->text("Caption"), c.caption) << c.title;
        EXPECT_EQ(form.control("lblLink1")->text("Tag"), c.tagAndWindow) << c.title;
        EXPECT_EQ(form.window().text("Caption"), c.tagAndWindow) << c.title;
    }
}

TEST(DoTranslate, ExpandsPropertyReferencesThenPlaceholders)
{
    Form form;
    buildLaunchWindow(form);
    const PlaceholderValues v = sampleValues();
    ASSERT_TRUE(form.control("lblLink1")->setProperty("Caption", "Visit %COPYRIGHT%"));

    struct Case { const char *text; bool ok; const char *expected; };
    for (const Case &c : {
             // A reference forming the whole text yields the property's value, which is then
             // expanded. Trailing text, a ! before a non-boolean, or an unknown control or
             // property makes it fail, and a reference further into the text stays literal.
             Case{"_GETPROPERTY(f.lblLink1.Caption)", true, "Visit (c) Acme"},
             Case{"_GETPROPERTY(f.lblLink1.Caption) more", false, ""},
             Case{"!_GETPROPERTY(f.wndPanel1.Visible)", true, "true"},
             Case{"!_GETPROPERTY(f.lblLink1.Caption)", false, ""},
             Case{"_GETPROPERTY(f.lblNoSuch.Caption)", false, ""},
             Case{"_GETPROPERTY(f.lblLink1.Stretch)", false, ""},
             Case{"Files in %ROOTFOLDER%", true, "Files in /root/of/role"},
             Case{"see _GETPROPERTY(f.lblLink1.Caption)", true, "see _GETPROPERTY(f.lblLink1.Caption)"},
             Case{"%TESTTITLE%", true, "Net+ /win %ROOTDRIVE%"},
         }) {
        // The last argument, not v.rootFolder, fills %ROOTFOLDER%.
        auto r = doTranslate(form, c.text, v, "/root/of/role");
        ASSERT_EQ(r.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*r, c.expected) << c.text;
        }
    }
    ASSERT_TRUE(form.control("wndPanel1")->setProperty("Visible", "True"));
    EXPECT_EQ(*doTranslate(form, "!_GETPROPERTY(f.wndPanel1.Visible)", v, ""), "false");
}

TEST(DepFolderPass, ReplacesOnlyTheFormWithTheBackslash)
{
    AppState state;
    state.workingFolder = "/srv/l/";
    // Only %DEPFOLDER% followed by a backslash becomes the working folder plus dep/, with its
    // backslash turned into a slash, giving /srv/l/dep/manual.pdf; %DEPFOLDER%x stays.
    EXPECT_EQ(replaceDepFolder("%DEPFOLDER%\\manual.pdf|%DEPFOLDER%x", state), "/srv/l/dep/manual.pdf|%DEPFOLDER%x");
}
