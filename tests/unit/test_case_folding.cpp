#include "core/folder_layout.h"
#include "core/strings.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/image_linking.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace bd;

namespace {

// Code-page bytes: "\xDC" is Ü, "\xFC" ü, and so on.
TEST(CaseFolding, TheCodePagesLettersFoldAndOtherBytesStay)
{
    const struct
    {
        std::string upper;
        std::string lower;
    } pairs[] = {
        {"A", "a"},       {"Z", "z"},       {"\xC0", "\xE0"}, // À à
        {"\xC9", "\xE9"}, {"\xD6", "\xF6"}, {"\xDC", "\xFC"}, // É é, Ö ö, Ü ü
        {"\xDE", "\xFE"}, {"\x8A", "\x9A"}, {"\x8C", "\x9C"}, // Þ þ, Š š, Œ œ
        {"\x8E", "\x9E"}, {"\x9F", "\xFF"},                   // Ž ž, Ÿ ÿ
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(testing::PrintToString(p.upper));
        EXPECT_EQ(toLowerCp1252(p.upper), p.lower);
        EXPECT_EQ(toLowerCp1252(p.lower), p.lower);
        EXPECT_TRUE(equalsNoCaseCp1252(p.upper, p.lower));
    }
    // Not letter pairs: × and ÷, ß, µ, digits and signs keep their bytes.
    for (std::string same : {"\xD7", "\xF7", "\xDF", "\xB5", "1", "@", "[", "\x80"})
        EXPECT_EQ(toLowerCp1252(same), same) << testing::PrintToString(same);
    EXPECT_FALSE(equalsNoCaseCp1252("\xD7", "\xF7"));
    EXPECT_EQ(findNoCaseCp1252("x<d\xFC" "bung>y", "<d\xDC" "BUNG>"), 1u);
    EXPECT_EQ(findNoCaseCp1252("<dabc>", "<dab>"), std::string::npos);
}

TEST(CaseFolding, ADescriptionEntryIsFoundWhateverTheCaseOfItsLetters)
{
    // A launcher compiled as "übung" earlier, compiled again as "Übung": the entry is replaced in
    // place, not appended a second time. Its old closing tag goes only where its case matches
    // the typed name exactly, as for the ASCII letters.
    const std::string before = "\r\n<d\xFC" "bung>old</d\xFC" "bung>\r\n\r\n<dOther>keep</dOther>\r\n\r\n";
    auto updated = updatedDescriptionText(before, "\xDC" "bung", "new");
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, "\r\n<d\xDC" "bung>new</d\xDC" "bung></d\xFC" "bung>\r\n\r\n<dOther>keep</dOther>\r\n\r\n\r\n");
    // Typed in the same case as the file, the entry is replaced whole.
    auto same = updatedDescriptionText(before, "\xFC" "bung", "new");
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, "\r\n<d\xFC" "bung>new</d\xFC" "bung>\r\n\r\n<dOther>keep</dOther>\r\n\r\n\r\n");
    // With the ASCII fold only, "<d\xDC" "bung>" would not find "<d\xFC" "bung>" and a second entry would follow.
    EXPECT_EQ(updated->find("old"), std::string::npos);
}

TEST(CaseFolding, DataFilesAreFoundByTheirCodePageLettersInAnyCase)
{
    test::TempDir dir;
    dir.write("übung.dat", "x");
    dir.write("ÉTÉ.DAT", "y");
    EXPECT_EQ(findDataFile(dir.file("ÜBUNG.DAT")), dir.file("übung.dat"));
    EXPECT_EQ(findDataFile(dir.file("été.dat")), dir.file("ÉTÉ.DAT"));
    // A name the code page cannot hold still folds its ASCII letters.
    dir.write("тест.DAT", "z");
    EXPECT_EQ(findDataFile(dir.file("тест.dat")), dir.file("тест.DAT"));
    EXPECT_TRUE(sameFileNameNoCase("Übung.gif", "üBUNG.GIF"));
    EXPECT_FALSE(sameFileNameNoCase("Übung.gif", "Ubung.gif"));
}

TEST(CaseFolding, ImageLinkingFindsTheListEntryWhateverTheCaseOfItsLetters)
{
    test::TempDir dir;
    // Project Übung; the list already names the picture with the prefix in lower case.
    const FolderLayout project(dir.file("projects/Übung") + "/", "Übung", dir.folder());
    dir.write("projects/Übung/dep/Übung_cfg.txt", "");
    const std::string list = "\xDC" "bung\\\xDC" "bung_cfg.txt\r\n\xFC" "bung\\\xFC" "bung_imgLogo.gif\r\n";
    dir.write("projects/Übung/dep.txt", list);
    dir.write("logo.gif", "GIF89a");
    ASSERT_TRUE(applyLinkedImage(project, "imgLogo", dir.file("logo.gif")));
    // Found although its letters differ in case; it now names the file as written.
    EXPECT_EQ(dir.read("projects/Übung/dep.txt"),
              "\xDC" "bung\\\xDC" "bung_cfg.txt\r\n\xDC" "bung\\\xDC" "bung_imgLogo.gif\r\n\r\n");
}

} // namespace
