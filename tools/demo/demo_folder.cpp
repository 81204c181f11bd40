#include "demo_folder.h"

#include "demo_images.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/codec.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"
#include "launcher/config_script.h"
#include "launcher/launch_window.h"
#include "wave/wave_file.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <filesystem>
#include <functional>

#ifndef BD_STANDIN_BUILD_DIR
// When the build does not define this folder, the candidate is an empty path, which holdsStandIns
// turns down, so only the program's own folder is searched.
#define BD_STANDIN_BUILD_DIR ""
#endif

namespace bd::demo {

namespace fs = std::filesystem;

namespace {

// Packs a colour with red in the low byte and blue in the high byte, the integer that demoScript
// passes to ForeColor and BackColor. For example, rgb(96, 96, 96) = 96 + 24576 + 6291456 =
// 6316128. Each channel must be in 0..255, or it spills into the next one.
constexpr int32_t rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// Colours of the template's palette, so the additions look like they belong to the page.
constexpr int32_t Ink = rgb(0, 0, 64);
constexpr int32_t DeepTeal = rgb(0, 53, 68);
constexpr int32_t Teal = rgb(0, 92, 113);

// The category counts fix each test's size through questionCategories: Network Fundamentals has 44
// + 58 + 38 + 40 + 60 = 240 questions, Routing and Switching 200, Wireless Networking 150 and
// Network Security 180. recordNames reuses the tests' own names, so the names written by
// writeTestNames match the tests in folder order.
DemoCatalogue makeCatalogue()
{
    DemoCatalogue c;
    c.testTitle = "Brightdeck Networking Essentials";
    c.copyright = "Copyright \xA9 2026 Brightdeck Learning. All rights reserved.";
    c.tests = {
        {"Network Fundamentals",
         "Network Fundamentals checks the groundwork every network technician needs. You will meet questions on "
         "the OSI and TCP/IP models, addressing and subnetting, cabling and the everyday network services. Most "
         "questions describe a small office network and ask what you would check first.",
         1000, 700,
         {{"OSI and TCP/IP Models", 44}, {"IP Addressing and Subnetting", 58}, {"Ethernet and Cabling", 38},
          {"Network Services", 40}, {"Troubleshooting", 60}},
         FlashCards::All},
        {"Routing and Switching",
         "Routing and Switching follows a packet from one VLAN to another and across the wide area network. The "
         "test covers static and dynamic routing, OSPF, trunks, spanning tree and access lists. Flash cards for "
         "this test review the configuration commands only.",
         1000, 825,
         {{"Static Routing", 30}, {"OSPF", 40}, {"VLANs and Trunking", 36}, {"Spanning Tree", 28},
          {"Access Control Lists", 38}, {"Switch Security", 28}},
         FlashCards::Subset},
        {"Wireless Networking",
         "Wireless Networking covers radio basics, the 802.11 family, site surveys and how to secure a wireless "
         "LAN. Many questions show a floor plan or a survey reading. This test has no flash cards: its questions "
         "depend on the exhibits.",
         60, 42,
         {{"RF Fundamentals", 36}, {"802.11 Standards", 42}, {"Site Surveys", 30}, {"WLAN Security", 42}},
         FlashCards::None},
        {"Network Security",
         "Network Security asks how to keep a network and its users safe. It covers common threats, the "
         "cryptography behind secure protocols, firewalls and VPNs, identity management and what to do when "
         "something goes wrong. Expect scenario questions with more than one correct answer.",
         80, 56,
         {{"Threats and Vulnerabilities", 40}, {"Cryptography", 32}, {"Firewalls and VPNs", 38},
          {"Identity and Access", 34}, {"Incident Response", 36}},
         FlashCards::All},
    };
    // A blank record between the second and third test.
    c.recordNames = {c.tests[0].name, c.tests[1].name, "", c.tests[2].name, c.tests[3].name};
    return c;
}

// Picks a shift whose encoded form fits the field and reads back as written: the format cannot
// store a text whose encoded form ends in a blank, and the writer must never lose characters.
// Shifts vary with the seed, as the exam product's own writer varies them by time and draw.
Result<std::string> encodeField(const TextCodec &codec, std::string_view text, size_t width, unsigned seed)
{
    // Each shift from 1 to range is tried once, starting just after the seed: with range 10 and
    // seed 7, the order is 8, 9, 10, 1, ..., 7. A range of zero or less tries none and falls
    // through to the error.
    const int range = codec.shiftRange();
    for (int attempt = 0; attempt < range; ++attempt) {
        const int shift = int((seed + unsigned(attempt)) % unsigned(range)) + 1;
        const auto encoded = codec.encodeWithShift(text, shift);
        // A shift is skipped when it cannot encode the text or when its result is wider than the
        // field.
        if (!encoded || encoded->size() > width)
            continue;
        std::string field = *encoded;
        // The check decodes the field as it will sit in the file, padded with blanks to full
        // width, and compares the result with trimBlanks of the text. A shift whose padded form
        // reads back differently is refused here. The unpadded form is returned, and the caller
        // places it in the field.
        field.resize(width, ' ');
        if (codec.decode(field) == std::string(trimBlanks(text)))
            return *encoded;
    }
    return makeError(ErrorKind::BadValue, "cannot encode \"" + std::string(text) + "\" into " + std::to_string(width)
                                              + " characters");
}

} // namespace

// Built on first use and kept for the program's life. C++ runs the initialisation of a
// function-local static exactly once, even with concurrent callers, and every caller gets the same
// object.
const DemoCatalogue &demoCatalogue()
{
    static const DemoCatalogue catalogue = makeCatalogue();
    return catalogue;
}

std::vector<std::string> questionCategories(const DemoTest &test)
{
    std::vector<std::string> out;
    std::vector<int> left;
    // A category with a count of zero or less never appears: it is left out of this first pass,
    // and its left count is zero.
    for (const auto &[name, count] : test.categories) {
        if (count > 0)
            out.push_back(name);
        // left holds what remains after the one question already placed for each category.
        left.push_back(count > 0 ? count - 1 : 0);
    }
    // A fixed stride through the categories that still have questions left mixes them the way
    // an author adds questions over time, without a random draw.
    size_t remaining = 0;
    for (int n : left)
        remaining += size_t(n);
    size_t at = 0;
    while (remaining > 0) {
        // For Network Fundamentals, the left counts start at 43, 57, 37, 39 and 59, and the stride
        // visits indexes 3, 1, 4, 2, 0, 3, and so on. So after the five first appearances, the
        // sixth question is Network Services and the seventh is IP Addressing and Subnetting.
        at = (at + 3) % left.size();
        // When the stride lands on an exhausted category, the walk steps forward one place at a
        // time. The loop ends because remaining > 0 means some count is still positive.
        while (left[at] == 0)
            at = (at + 1) % left.size();
        out.push_back(test.categories[at].first);
        --left[at];
        --remaining;
    }
    return out;
}

namespace {

// Builds the SCR_ file's text with CRLF line ends. FlashCards::All adds no FlashCards line at all;
// Subset and None each write the marker taken from settings().
std::string scriptMarkerText(FlashCards kind)
{
    std::string text = "' Delivery script\r\n"
                       "ScriptVersion=7\r\n"
                       "ShowExhibits=True\r\n"
                       "ReviewScreen=True\r\n";
    if (kind == FlashCards::None)
        text += "FlashCards=" + settings().exclusionMarker + "\r\n";
    else if (kind == FlashCards::Subset)
        text += "FlashCards=" + settings().subsetMarker + "\r\n";
    text += "EndScript\r\n";
    return text;
}

// Writes one test's folder: the definition file with three encoded fields, the question file with
// one encoded category per question, and the script marker file. seed is taken by value and bumped
// once per encoded text, so consecutive texts start from different shifts. The function stops at
// the first failure and leaves any files already written.
Status writeTestFolder(const std::string &folder, const DemoTest &test, const TextCodec &codec, unsigned seed)
{
    std::error_code ec;
    // create_directories leaves ec clear when the folder already exists, so a folder can be
    // written over an old one.
    fs::create_directories(folder, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot create " + folder + ": " + ec.message());

    TestDefinition definition;
    using T = TestDefinition;
    struct Field
    {
        size_t offset, width;
        std::string text;
    };
    // The scores are stored as decimal text and go through the same encoding as the description.
    const Field fields[] = {
        {T::DescriptionOffset, T::DescriptionWidth, test.description},
        {T::MaximumScoreOffset, T::MaximumScoreWidth, std::to_string(test.maximumScore)},
        {T::PassingScoreOffset, T::PassingScoreWidth, std::to_string(test.passingScore)},
    };
    for (const Field &f : fields) {
        auto encoded = encodeField(codec, f.text, f.width, seed++);
        if (!encoded)
            return encoded.error();
        definition.setField(f.offset, f.width, *encoded);
    }
    if (auto st = definition.write((fs::path(folder) / TestDefinitionFileName).string()); !st)
        return st;

    std::vector<std::string> encodedCategories;
    // The question file's entries follow questionCategories, one per question, each encoded to
    // CategoryWidth characters.
    for (const std::string &category : questionCategories(test)) {
        auto encoded = encodeField(codec, category, CategoryWidth, seed++);
        if (!encoded)
            return encoded.error();
        encodedCategories.push_back(*encoded);
    }
    if (auto st = writeQuestions((fs::path(folder) / QuestionFileName).string(), encodedCategories); !st)
        return st;

    if (auto st = writeFileAtomic((fs::path(folder) / ScriptMarkerFileName).string(), scriptMarkerText(test.flashCards));
        !st)
        return st;
    return {};
}

// The three catalogue files, without the test folders.
Status writeCatalogueFiles(const std::string &folder)
{
    const DemoCatalogue &c = demoCatalogue();
    const fs::path root(folder);
    if (auto st = writeCatalogueConfig((root / LpCfgFileName).string(), {c.copyright, c.testTitle}); !st)
        return st;
    if (auto st = writeLpTest((root / LpTestFileName).string()); !st)
        return st;
    return writeTestNames((root / XlpTestFileName).string(), c.recordNames);
}

Status writeCatalogue(const std::string &folder)
{
    const DemoCatalogue &c = demoCatalogue();
    const fs::path root(folder);
    if (auto st = writeCatalogueFiles(folder); !st)
        return st;

    const TextCodec codec = TextCodec::fromSettings();
    unsigned seed = 0;
    for (size_t i = 0; i < c.tests.size(); ++i) {
        // seed += 7 runs before each call, so the four tests start from seeds 7, 14, 21 and 28.
        // The folders are named 1 to n from each test's position.
        if (auto st = writeTestFolder((root / std::to_string(i + 1)).string(), c.tests[i], codec, seed += 7); !st)
            return st;
    }
    return {};
}

// The design: the template's page with the catalogue's title and copyright, a study-resources
// corner in the first column, and links that show the kinds of actions a launcher can run.
class ScriptBuilder
{
public:
    void comment(std::string_view text) { line("' " + std::string(text)); }
    void window(std::string_view property, std::string_view value)
    {
        line("f." + std::string(property) + " " + std::string(value));
    }
    void set(std::string_view control, std::string_view property, std::string_view value)
    {
        // An empty value writes the property with no trailing space.
        line("f." + std::string(control) + "." + std::string(property) + (value.empty() ? "" : " ")
             + std::string(value));
    }
    // Used for colours from rgb and for layout numbers. An int argument converts to long and
    // selects this overload, while string literals select the string_view one.
    void set(std::string_view control, std::string_view property, long value)
    {
        set(control, property, std::to_string(value));
    }
    void place(std::string_view control, long left, long top)
    {
        set(control, "Left", left);
        set(control, "Top", top);
    }
    void blank() { line(""); }
    const std::string &text() const { return m_text; }

private:
    // Every line ends in CRLF, including the blank lines that blank() adds.
    void line(const std::string &l) { m_text += l + "\r\n"; }
    std::string m_text;
};

std::string demoScript()
{
    ScriptBuilder s;
    s.comment("Brightdeck demo design: the catalogue supplies the title and the copyright.");
    // The percent-sign placeholders are written as they stand. Only the script text is produced
    // here.
    s.window("caption", "Welcome to %TESTTITLE%");
    s.set("lblTitle", "Caption", "%TESTTITLE%");
    s.set("lblTitleShadow", "Caption", "%TESTTITLE%");
    s.set("lblCopyRight", "Caption", "%COPYRIGHT%");
    s.set("imgLogo", "Stretch", "True");
    s.set("lblAboutTestName", "Caption", "%TESTTITLE%");
    s.set("lblAboutCopyright", "Caption", "%COPYRIGHT%");
    s.set("imgAboutLogo", "Stretch", "True");
    // Applying a design switches AutoSize off everywhere; the list bar's captions need it back so
    // a single test's name, which replaces "Practice Tests", is shown whole.
    s.set("lblPracticeTests", "AutoSize", "True");
    s.set("lblAdditionalTools", "AutoSize", "True");
    s.blank();

    s.comment("Study resources, below the learning mode.");
    constexpr long X = 180;
    // The positions below all derive from X and HeadingTop: the note sits 330 below the heading at
    // 5400, the links at 5880 and 6180, and the buttons at 6570.
    constexpr long HeadingTop = 5070;
    s.set("lblUtility1", "Caption", "Study Resources");
    s.place("lblUtility1", X, HeadingTop);
    s.set("lblUtility1", "FontName", "Arial Narrow");
    s.set("lblUtility1", "FontSize", "12");
    s.set("lblUtility1", "ForeColor", Ink);
    s.set("lblUtility1", "AutoSize", "True");
    s.set("lblUtility2", "Caption", "Read the guide, find out what the tests cover, or adjust the page.");
    s.place("lblUtility2", X, HeadingTop + 330);
    s.set("lblUtility2", "Width", 3420);
    s.set("lblUtility2", "Height", 390);
    s.set("lblUtility2", "WordWrap", "True");
    s.set("lblUtility2", "ForeColor", DeepTeal);

    // Two more arrows like the learning mode's, in the same font and colour.
    for (const char *arrow : {"lblUtility3", "lblUtility4"}) {
        s.set(arrow, "Caption", "4");
        s.set(arrow, "FontName", "Marlett");
        s.set(arrow, "FontSize", "12");
        s.set(arrow, "ForeColor", Teal);
        s.set(arrow, "Width", 240);
        s.set(arrow, "Height", 240);
    }
    // Each arrow sits 15 units higher than its link. The links start at X + 240, just past the
    // arrows' 240-unit width.
    s.place("lblUtility3", X, HeadingTop + 810 - 15);
    s.place("lblUtility4", X, HeadingTop + 1110 - 15);

    s.set("lblLink1", "Caption", "What do these tests cover?");
    s.set("lblLink1", "Tag",
          "<ALERT> %TESTTITLE% holds four practice tests. Pick one from the list above to read its description; "
          "each can be taken in learning mode, certification mode or as flash cards.");
    s.place("lblLink1", X + 240, HeadingTop + 810);
    s.set("lblLink1", "AutoSize", "True");

    s.set("lblLink2", "Caption", "Open the study guide");
    s.set("lblLink2", "Tag", "%DEPFOLDER%\\guide.htm");
    s.place("lblLink2", X + 240, HeadingTop + 1110);
    s.set("lblLink2", "AutoSize", "True");

    // Buttons step by 1170 from X, which gives lefts of 180, 1350 and 2520, with a 75-unit gap
    // after each 1095-wide button.
    constexpr long ButtonTop = HeadingTop + 1500;
    s.set("cmdLink1", "Caption", "Study Guide");
    s.set("cmdLink1", "Tag", "%DEPFOLDER%\\guide.htm");
    s.place("cmdLink1", X, ButtonTop);
    s.set("cmdLink1", "Width", 1095);
    s.set("cmdLink2", "Caption", "Bold Text");
    s.set("cmdLink2", "Tag", "<BEHAVIOR> f.lblSummary.FontBold !_GETPROPERTY(f.lblSummary.FontBold)");
    s.set("cmdLink2", "ToolTipText", "Switch the test description between bold and regular text");
    s.place("cmdLink2", X + 1170, ButtonTop);
    s.set("cmdLink2", "Width", 1095);
    s.set("cmdLink3", "Caption", "About");
    s.set("cmdLink3", "Tag", "<ABOUT>");
    s.place("cmdLink3", X + 2340, ButtonTop);
    s.set("cmdLink3", "Width", 1095);
    s.blank();

    s.comment("The four small buttons of the title area, a little higher, each with its name under it.");
    constexpr long IconTop = 1200;
    // Every clickable picture says what it does in its tool tip, which screen readers read out.
    const struct
    {
        const char *icon;
        const char *caption;
        const char *name;
        const char *tip;
        long left;
    } icons[] = {{"imgOptions", "lblUtility5", "Options", "Test options for learning mode", 6780},
                 {"imgCategories", "lblUtility6", "Categories", "Choose the categories for learning mode", 7890},
                 {"imgScores", "lblUtility7", "Scores", "View score history", 9030},
                 {"imgAbout", "lblUtility8", "About", "About these tests", 10245}};
    for (const auto &i : icons) {
        constexpr long CaptionWidth = 1050;
        s.place(i.icon, i.left, IconTop);
        s.set(i.icon, "ToolTipText", i.tip);
        s.set(i.caption, "Caption", i.name);
        // Centres the caption under its icon. A 32-pixel icon is 480 units wide at 15 units to a
        // pixel, so its centre is at left + 240, and the 1050-wide caption starts 525 before that:
        // for imgOptions, 6780 + 240 - 525 = 6495. The caption's top, 1710, is 30 units below the
        // icon's bottom.
        s.place(i.caption, i.left + 240 - CaptionWidth / 2, IconTop + 510);
        s.set(i.caption, "Width", CaptionWidth);
        s.set(i.caption, "Height", 195);
        s.set(i.caption, "Alignment", 2);
        s.set(i.caption, "ForeColor", DeepTeal);
    }
    s.set("lstTestList", "Text", "Select a practice test");
    // The template's mid grey bar gives "Additional Tools" too little contrast (3.95:1) for
    // small text; a darker grey reads at 6.3:1.
    s.set("lblTitlebar2", "BackColor", rgb(96, 96, 96));
    s.blank();

    s.comment("The hidden web link stays hidden; this launcher needs no internet.");
    s.set("lblInternetLink", "Visible", "False");
    return s.text();
}

std::string guideHtml()
{
    const DemoCatalogue &c = demoCatalogue();
    // The title is converted to UTF-8 before joining, so the page is built in one encoding, then
    // converted back once at the end. Test and category names are joined in as they stand.
    std::string html = "<html><head><title>Study guide</title></head>\r\n"
                       "<body style=\"font-family: Tahoma, sans-serif; max-width: 40em\">\r\n"
                       "<h1>" + cp1252ToUtf8(c.testTitle) + ": study guide</h1>\r\n"
                       "<p>Each practice test can be taken three ways:</p>\r\n<ul>\r\n"
                       "<li><b>Learning mode</b>: choose categories, how many questions of each, and which "
                       "helps the test player offers.</li>\r\n"
                       "<li><b>Certification mode</b>: the test as its author set it, scored against the "
                       "passing score.</li>\r\n"
                       "<li><b>Flash cards</b>: a quick review of the key facts, where a test offers them.</li>\r\n"
                       "</ul>\r\n<h2>The tests</h2>\r\n<dl>\r\n";
    for (const DemoTest &t : c.tests) {
        html += "<dt>" + t.name + "</dt>\r\n<dd>Passing score " + std::to_string(t.passingScore) + " of "
                + std::to_string(t.maximumScore) + "; categories:";
        // The first category gets a leading blank and each later one a comma and a blank, as in
        // "categories: Static Routing, OSPF, ...".
        for (size_t i = 0; i < t.categories.size(); ++i)
            html += (i ? ", " : " ") + t.categories[i].first;
        html += ".</dd>\r\n";
    }
    html += "</dl>\r\n</body></html>\r\n";
    // Stored in the data files' code page like every other text of the folder.
    return utf8ToCp1252(html);
}

// Overwrites any earlier copy, then sets mode 0755 (owner all; group and others read and execute)
// so the copy can be run. Either failure returns an Io error that names the paths.
Status copyStandIn(const fs::path &from, const fs::path &to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
    fs::permissions(to,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                        | fs::perms::others_exec,
                    ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot make " + to.string() + " executable: " + ec.message());
    return {};
}

bool holdsStandIns(const fs::path &folder)
{
    std::error_code ec;
    // A folder counts only when its path is not empty and it holds both files as regular files. A
    // filesystem error makes is_regular_file return false, so that folder is passed over rather
    // than reported.
    return !folder.empty() && fs::is_regular_file(folder / PlayerStandInName, ec)
           && fs::is_regular_file(folder / FlashStandInName, ec);
}

} // namespace

std::string findStandInFolder()
{
    std::vector<fs::path> candidates;
    // applicationDirPath needs a running application object, so the program's folder is tried only
    // when one exists. When it is tried, it comes before the build folder.
    if (QCoreApplication::instance())
        candidates.emplace_back(QCoreApplication::applicationDirPath().toStdString());
    candidates.emplace_back(BD_STANDIN_BUILD_DIR);
    for (const auto &c : candidates) {
        if (holdsStandIns(c))
            return c.string();
    }
    return {};
}

namespace {

Status withStandIns(const std::function<Status(const std::string &)> &write)
{
    const std::string standIns = findStandInFolder();
    if (standIns.empty())
        return makeError(ErrorKind::Io, std::string("cannot find ") + PlayerStandInName + " and " + FlashStandInName
                                            + " beside the program or in " + BD_STANDIN_BUILD_DIR);
    return write(standIns);
}

} // namespace

Status writeDemoLauncherFolder(const std::string &folder)
{
    // Delegates to the two-argument overload, using the folder that withStandIns found.
    return withStandIns([&](const std::string &standIns) { return writeDemoLauncherFolder(folder, standIns); });
}

Status writeDemoLauncherFolder(const std::string &folder, const std::string &standInFolder)
{
    // Checked before any file is written, so without a QGuiApplication the folder is left
    // untouched. drawDemoImages, the last step, needs it for painting text and shapes.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return makeError(ErrorKind::Other, "drawing the demo pictures needs a QGuiApplication");
    // Around the launcher: the catalogue and its tests, the sounds, the stand-ins.
    if (auto s = writeSampleTests(folder, standInFolder); !s)
        return s;

    const fs::path root(folder);
    const fs::path dep = root / "dep";
    // The prefix file and the layout's script file both use DemoPrefix, the same prefix that
    // drawDemoImages puts on the image names.
    const FolderLayout layout(root.string(), std::string(DemoPrefix));
    if (auto s = writeFileAtomic(FolderLayout::prefixFile(root.string()), std::string(DemoPrefix) + "\r\n"); !s)
        return s;
    if (auto s = writeFileAtomic(layout.scriptFile(), demoScript()); !s)
        return s;
    // writeSampleTests created dep above, so the guide and the images have a folder to go into.
    if (auto s = writeFileAtomic((dep / GuideFileName).string(), guideHtml()); !s)
        return s;
    return drawDemoImages(dep.string(), DemoPrefix, demoCatalogue().testTitle);
}

Status writeSampleTests(const std::string &folder)
{
    return withStandIns([&](const std::string &standIns) { return writeSampleTests(folder, standIns); });
}

Status writeSampleTests(const std::string &folder, const std::string &standInFolder)
{
    const fs::path root(folder);
    const fs::path dep = root / "dep";
    std::error_code ec;
    // dep is created first because the flash-card copy at the end goes into it. writeCatalogue's
    // numbered test folders sit beside it under root.
    fs::create_directories(dep, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot create " + dep.string() + ": " + ec.message());
    if (auto s = writeCatalogue(folder); !s)
        return s;
    if (auto s = wave::writeMonoPcm((root / StartSoundFileName).string(), wave::startChime()); !s)
        return s;
    if (auto s = wave::writeMonoPcm((root / ClickSoundFileName).string(), wave::click()); !s)
        return s;
    const fs::path from(standInFolder);
    // The player goes to the top of the folder under PlayerFileName, and the flash-card program
    // goes into dep under FlashFileName.
    if (auto s = copyStandIn(from / PlayerStandInName, root / PlayerFileName); !s)
        return s;
    return copyStandIn(from / FlashStandInName, dep / FlashFileName);
}

Status writeDemoTemplateFiles(const std::string &templateFolder, const std::string &name)
{
    // Checked first for the same reason as in writeDemoLauncherFolder: no file is written when
    // drawing is impossible.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return makeError(ErrorKind::Other, "drawing the demo pictures needs a QGuiApplication");
    const fs::path root(templateFolder);
    const fs::path dep = root / "dep";
    std::error_code ec;
    fs::create_directories(dep, ec);
    if (ec)
        return makeError(ErrorKind::Io, "cannot create " + dep.string() + ": " + ec.message());

    // name takes the place of DemoPrefix here, both for the script's file and for the images'
    // prefix.
    const FolderLayout layout(root.string(), name);
    if (auto s = writeFileAtomic(layout.scriptFile(), demoScript()); !s)
        return s;
    if (auto s = writeFileAtomic((dep / GuideFileName).string(), guideHtml()); !s)
        return s;
    if (auto s = drawDemoImages(dep.string(), name, demoCatalogue().testTitle); !s)
        return s;
    // A project opened from the template shows the demo's tests in its lists and plays its sounds.
    if (auto s = writeCatalogueFiles(root.string()); !s)
        return s;
    if (auto s = wave::writeMonoPcm((root / StartSoundFileName).string(), wave::startChime()); !s)
        return s;
    return wave::writeMonoPcm((root / ClickSoundFileName).string(), wave::click());
}

} // namespace bd::demo
