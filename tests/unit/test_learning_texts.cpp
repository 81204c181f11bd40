/*
 * Tests that turn category lists, counts and student options into rule, settings and details text,
 * and that write switches and rule text into a TestDefinition record through a FieldEncoder.
 * CountingEncoder supplies that encoder: each call records the text it was given and encodes it
 * with the next shift digit. The marker byte left at a field, read back by shiftOf, therefore
 * shows which call wrote it, and decoded reads the value back with the same Codec. A chosen call
 * can be made to fail, and the failure and length cases check that the record then stays byte for
 * byte as it was.
 */
#include "core/text_file.h"
#include "delivery/learning_texts.h"

#include <gtest/gtest.h>

using namespace bd;

namespace {

// One codec shared by the encoder and the readers below, so every field written through
// CountingEncoder decodes with the same settings.
const TextCodec Codec(100, 9);

// Encodes with shift digits 1, 2, 3, ... in turn, and remembers what it was asked, so that a
// field's marker tells which encoding went into it.
struct CountingEncoder
{
    std::vector<std::string> asked;
    int failAt = 0; // 1-based call that fails; 0: none

    FieldEncoder function()
    {
        return [this](std::string_view text) -> std::optional<std::string> {
            asked.emplace_back(text);
            // The count is taken after the push, so it is 1-based and a failing call still uses up
            // its number; the calls after it keep their shifts.
            const int call = int(asked.size());
            if (call == failAt)
                return std::nullopt;
            // Shifts run 1, 2, 3 up to shiftRange() and then start over at 1, so within one range
            // the n-th field written carries shift n.
            return Codec.encodeWithShift(text, (call - 1) % Codec.shiftRange() + 1);
        };
    }
};

int shiftOf(const TestDefinition &def, size_t offset)
{
    // The field's first byte is its marker; subtracting markerOffset() gives the shift digit that
    // wrote it, e.g. 2 for the encoder's second call.
    return static_cast<unsigned char>(def.record()[offset]) - Codec.markerOffset();
}

std::string decoded(const TestDefinition &def, size_t offset, size_t width)
{
    return def.decodedField(offset, width, Codec);
}

} // namespace

TEST(RuleText, OneBlockPerCategoryOrOneForMissedQuestions)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> categories;
        const char *n;
        bool missedOnly;
        std::string expected;
    };
    // Each count is trimmed before use. missedOnly replaces every category block with one
    // ScriptTag block. No categories without missedOnly gives empty text, while a blank category
    // name still gets its own block.
    const Case cases[] = {
        {"two categories", {"Networking", "Security"}, "10", false,
         "Rule\r\nMatch Category \"Networking\"\r\nUse 10\r\n\r\n"
         "Rule\r\nMatch Category \"Security\"\r\nUse 10\r\n\r\n"},
        {"count trimmed", {"A"}, "  ALL ", false, "Rule\r\nMatch Category \"A\"\r\nUse ALL\r\n\r\n"},
        {"missed only ignores the categories", {"A", "B"}, "25", true,
         "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse 25\r\n\r\n"},
        {"missed only without categories", {}, "5", true, "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse 5\r\n\r\n"},
        {"no categories", {}, "10", false, ""},
        {"blank category", {""}, "10", false, "Rule\r\nMatch Category \"\"\r\nUse 10\r\n\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(buildRuleText(c.categories, c.n, c.missedOnly), c.expected) << c.name;

    // Each block is Rule, Match, Use and a blank line, so two blocks split into 8 lines, with no
    // extra entry after the final line break.
    EXPECT_EQ(splitLines(buildRuleText({"Networking", "Security"}, "10", false)).size(), 8u);
}

TEST(RuleText, FlashCardRulesMatchTheCompatibleTag)
{
    // Unlike buildRuleText, the flash-card rule uses a lower-case "use all" and has no blank line
    // after it.
    EXPECT_EQ(splitLines(flashCardRuleText()),
              (std::vector<std::string>{"Rule", "Match ScriptTag \"<FLASHCARD COMPATIBLE>\"", "use all"}));
    EXPECT_TRUE(flashCardRuleText().ends_with("\r\n"));
}

TEST(LearningTexts, SettingsCategoriesAndDetails)
{
    StudentOptions all;
    all.alwaysShowAnswer = true;
    EXPECT_EQ(settingsText(all), "-Show Answers On -Back Button On -Cumulative Scoring On -Question Shuffling On ");
    StudentOptions some{false, true, false, false, false, true, false};
    // Only the second member is set, so only the back button is named.
    EXPECT_EQ(settingsText(some), "-Back Button On ");
    StudentOptions shuffleOnly{true, false, false, false, false, false, true};
    // The first member alone yields only shuffling, so the members' order is not the order of the
    // words in the text.
    EXPECT_EQ(settingsText(shuffleOnly), "-Question Shuffling On ");
    // The fifth and seventh members name nothing: only the four feature switches appear, and only
    // when they are on.
    EXPECT_EQ(settingsText({false, false, false, false, true, false, true}), "");

    EXPECT_EQ(categoriesText({"Networking", "R&D"}, false), "-Networking -R&D ");
    // With missedOnly the category names are ignored.
    EXPECT_EQ(categoriesText({"Networking"}, true), "- (Missed Questions) ");
    EXPECT_EQ(categoriesText({}, false), "");

    EXPECT_EQ(detailsText("-Networking -R&D ", "-Back Button On "),
              "Used these categories: -Networking -R&amp;D <br>Used these settings: -Back Button On ");
    // Only the categories part is HTML-escaped; the two parts are joined by <br>.
    EXPECT_EQ(detailsText("-<b> ", ""), "Used these categories: -&lt;b&gt; <br>Used these settings: ");
}

TEST(StudentConfig, WritesEachSwitchEncodedOnItsOwnInOrder)
{
    using TD = TestDefinition;
    TestDefinition def;
    CountingEncoder encoder;
    StudentOptions options; // the template's choices: all four features on, answers when wrong
    const auto settings = applyStudentConfig(def, options, encoder.function());
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, settingsText(options));
    // Nine encodings for five switches: the back button and both answer switches are each written
    // into two fields.
    ASSERT_EQ(encoder.asked.size(), 9u);

    // The n-th encoding carries shift n: the field order is the write order.
    const size_t order[] = {TD::ShowAnswersOffset,   TD::BackButtonFirstOffset, TD::BackButtonSecondOffset,
                            TD::CumulativeScoreOffset, TD::ShuffleOffset,      TD::AnswerAFirstOffset,
                            TD::AnswerBFirstOffset,  TD::AnswerASecondOffset,   TD::AnswerBSecondOffset};
    // Shift i + 1 at the i-th field of order proves that the fields are written in exactly this
    // sequence.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shiftOf(def, order[i]), i + 1) << order[i];
    EXPECT_EQ(decoded(def, TD::ShuffleOffset, TD::ShuffleWidth), "1");
    // The shuffle field is wider than the value; past it the field holds spaces, which the decoder
    // trims away.
    EXPECT_EQ(def.rawField(TD::ShuffleOffset, TD::ShuffleWidth).substr(4), "      ");
}

TEST(StudentConfig, SwitchValuesFollowTheChoices)
{
    using TD = TestDefinition;
    struct Case
    {
        const char *name;
        StudentOptions options;
        const char *cheat, *back, *score, *shuffle, *a, *b;
    };
    // The two back-button fields must always agree, as must each answer pair. Answer A is 1 only
    // when the fifth member is set, and answer B is 0 only when the sixth is.
    const Case cases[] = {
        {"always show answers", {true, true, true, true, true, false, false}, "1", "1", "1", "1", "1", "1"},
        {"only when wrong", {true, true, true, true, false, false, false}, "1", "1", "1", "1", "0", "1"},
        {"not until the end", {true, true, true, true, false, true, false}, "1", "1", "1", "1", "0", "0"},
        {"features off", {false, false, false, false, false, false, true}, "0", "0", "0", "0", "0", "1"},
        {"back only", {false, true, false, false, false, false, false}, "0", "1", "0", "0", "0", "1"},
        {"shuffle only", {true, false, false, false, false, false, false}, "0", "0", "0", "1", "0", "1"},
    };
    for (const Case &c : cases) {
        TestDefinition def;
        CountingEncoder encoder;
        ASSERT_TRUE(applyStudentConfig(def, c.options, encoder.function())) << c.name;
        EXPECT_EQ(decoded(def, TD::ShowAnswersOffset, TD::SwitchWidth), c.cheat) << c.name;
        EXPECT_EQ(decoded(def, TD::BackButtonFirstOffset, TD::SwitchWidth), c.back) << c.name;
        EXPECT_EQ(decoded(def, TD::BackButtonSecondOffset, TD::SwitchWidth), c.back) << c.name;
        EXPECT_EQ(decoded(def, TD::CumulativeScoreOffset, TD::SwitchWidth), c.score) << c.name;
        EXPECT_EQ(decoded(def, TD::ShuffleOffset, TD::ShuffleWidth), c.shuffle) << c.name;
        EXPECT_EQ(decoded(def, TD::AnswerAFirstOffset, TD::SwitchWidth), c.a) << c.name;
        EXPECT_EQ(decoded(def, TD::AnswerASecondOffset, TD::SwitchWidth), c.a) << c.name;
        EXPECT_EQ(decoded(def, TD::AnswerBFirstOffset, TD::SwitchWidth), c.b) << c.name;
        EXPECT_EQ(decoded(def, TD::AnswerBSecondOffset, TD::SwitchWidth), c.b) << c.name;
    }
}

TEST(StudentConfig, AFailedEncodingLeavesTheDefinitionAsItWas)
{
    TestDefinition def;
    const std::string before = def.record();
    CountingEncoder encoder;
    // The fifth encoding is the shuffle field, so four fields have already been encoded when it
    // fails; none of them may remain in the record.
    encoder.failAt = 5;
    EXPECT_FALSE(applyStudentConfig(def, StudentOptions{}, encoder.function()));
    EXPECT_EQ(def.record(), before);
}

TEST(RuleTextField, SetsTheSwitchesAndTheEncodedRules)
{
    using TD = TestDefinition;
    const std::string rules = buildRuleText({"Networking"}, "10", false);
    for (bool learning : {true, false}) {
        TestDefinition def;
        CountingEncoder encoder;
        ASSERT_TRUE(setRuleText(def, rules, encoder.function(), learning));
        const std::vector<std::string> expectedCalls =
            learning ? std::vector<std::string>{"1", rules, "0"} : std::vector<std::string>{"1", rules};
        EXPECT_EQ(encoder.asked, expectedCalls);
        EXPECT_EQ(decoded(def, TD::RuleSwitchOffset, TD::RuleSwitchWidth), "1");
        // Shift 2 shows that the rules are encoded right after the switch's "1".
        EXPECT_EQ(shiftOf(def, TD::RuleTextOffset), 2);
        // The decoder trims spaces only, so the rules' final line breaks survive.
        EXPECT_EQ(decoded(def, TD::RuleTextOffset, TD::RuleTextWidth), rules);
        // Shift 3 comes from the third call, which is made only for learning tests.
        EXPECT_EQ(def.field(TD::SecondSwitchOffset, TD::SecondSwitchWidth), learning ? *Codec.encodeWithShift("0", 3) : "");
    }
}

TEST(RuleTextField, RefusesRulesTooLongForTheField)
{
    using TD = TestDefinition;
    // The longest rule text whose encoded form fills the field exactly, and one more character.
    const std::string longest = std::string(MaxRuleTextLength, 'x');
    EXPECT_EQ(MaxRuleTextLength, 4002u);
    {
        TestDefinition def;
        CountingEncoder encoder;
        // Text of exactly the maximum length is accepted and decodes back unchanged.
        ASSERT_TRUE(setRuleText(def, longest, encoder.function(), true));
        EXPECT_EQ(decoded(def, TD::RuleTextOffset, TD::RuleTextWidth), longest);
    }
    // The second case has 100 blocks of 66 characters each (6 + 16 + 30 + 3 + 9 + 2), 6600 in all.
    for (const std::string &tooLong : {longest + "y", buildRuleText(std::vector<std::string>(100, std::string(30, 'c')), "ALL", false)}) {
        TestDefinition def;
        const std::string before = def.record();
        CountingEncoder encoder;
        const Status st = setRuleText(def, tooLong, encoder.function(), true);
        ASSERT_FALSE(st);
        // The message must state both the limit and the size that was refused.
        EXPECT_NE(st.error().message.find("4002"), std::string::npos) << st.error().message;
        EXPECT_NE(st.error().message.find(std::to_string(tooLong.size())), std::string::npos) << st.error().message;
        EXPECT_EQ(def.record(), before);
        // The length is checked before any encoding, so the encoder records no call.
        EXPECT_TRUE(encoder.asked.empty()); // refused before any shift digit is drawn
    }
}

TEST(RuleTextField, AFailedEncodingLeavesTheDefinitionAsItWas)
{
    TestDefinition def;
    const std::string before = def.record();
    CountingEncoder encoder;
    // With learning set, the third call is the second switch, written after the switch and the
    // rules; the record must still be untouched.
    encoder.failAt = 3;
    EXPECT_FALSE(setRuleText(def, "Rule\r\n", encoder.function(), true));
    EXPECT_EQ(def.record(), before);
}
