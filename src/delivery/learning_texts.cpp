/*
 * Builds the texts and encoded fields that a delivery writes into the play copy of a test
 * definition. Rule texts come from one ruleBlock per category, display texts from settingsText and
 * categoriesText, and detailsText escapes both for the score history. applyStudentConfig and
 * setRuleText write fields through setEncodedField on a copy of the definition. They assign the
 * copy back only when every field succeeded, so a failure leaves the caller's definition
 * untouched. The encoder is called once per field in a fixed order, and each call draws its own
 * shift digit.
 */
#include "learning_texts.h"

#include "core/strings.h"
#include "core/text_file.h"
#include "delivery/score_history.h"

namespace bd {

namespace {

constexpr std::string_view RuleLine = "Rule";
constexpr std::string_view MatchCategoryPrefix = "Match Category ";
constexpr std::string_view MatchScriptTagPrefix = "Match ScriptTag ";
constexpr std::string_view UsePrefix = "Use ";

constexpr std::string_view ShowAnswersText = "-Show Answers On ";
constexpr std::string_view BackButtonText = "-Back Button On ";
constexpr std::string_view CumulativeScoringText = "-Cumulative Scoring On ";
constexpr std::string_view ShufflingText = "-Question Shuffling On ";

constexpr std::string_view CategoryItemPrefix = "-";
constexpr std::string_view CategoryItemSuffix = " ";

constexpr std::string_view DetailsCategoriesLabel = "Used these categories: ";
constexpr std::string_view DetailsSettingsLabel = "Used these settings: ";
constexpr std::string_view DetailsBreak = "<br>";


// With "Math" and "5" this gives Rule, Match Category "Math" and Use 5, each ended by CrLf, plus
// one more CrLf for the empty line between blocks.
std::string ruleBlock(std::string_view matchPrefix, std::string_view value, std::string_view n)
{
    std::string block;
    appendAll(block, {RuleLine, CrLf, matchPrefix, "\"", value, "\"", CrLf, UsePrefix, n, CrLf, CrLf});
    return block;
}

Status setEncodedField(TestDefinition &definition, size_t offset, size_t width, std::string_view text,
                       const FieldEncoder &encode)
{
    // The width check below applies to the encoded text, which is longer than the input by the
    // codec's overhead.
    const std::optional<std::string> encoded = encode(text);
    if (!encoded)
        return makeError(ErrorKind::BadValue, "the text for the test definition field at offset " +
                                                  std::to_string(offset) + " cannot be encoded");
    if (encoded->size() > width)
        return makeError(ErrorKind::BadValue, "the encoded text for the test definition field at offset " +
                                                  std::to_string(offset) + " is longer than its " +
                                                  std::to_string(width) + " characters");
    // This is reached only after both checks, so setField never gets a text longer than width.
    definition.setField(offset, width, *encoded);
    return {};
}

} // namespace

std::string buildRuleText(const std::vector<std::string> &categories, std::string_view n, bool missedOnly)
{
    const std::string_view count = trimSpaces(n);
    // The missed-questions rule replaces the categories, which are ignored in that case.
    if (missedOnly)
        return ruleBlock(MatchScriptTagPrefix, MissedOnlyTag, count);
    std::string text;
    // An empty category list without missedOnly gives the empty text.
    for (const std::string &category : categories)
        text += ruleBlock(MatchCategoryPrefix, category, count);
    return text;
}

std::string flashCardRuleText()
{
    return std::string(FlashCardRuleText);
}

std::string settingsText(const StudentOptions &options)
{
    std::string text;
    if (options.cheat)
        text += ShowAnswersText;
    if (options.enableBack)
        text += BackButtonText;
    if (options.showScore)
        text += CumulativeScoringText;
    if (options.shuffle)
        text += ShufflingText;
    return text;
}

std::string categoriesText(const std::vector<std::string> &categories, bool missedOnly)
{
    if (missedOnly)
        return std::string(MissedOnlyCategoriesText);
    std::string text;
    // For example, "Math" and "Art" give "-Math -Art ", with a trailing blank.
    for (const std::string &category : categories)
        appendAll(text, {CategoryItemPrefix, category, CategoryItemSuffix});
    return text;
}

std::string detailsText(std::string_view categoriesText, std::string_view settingsText)
{
    std::string text;
    // Only the two texts are escaped; the labels and the break stay literal HTML.
    appendAll(text, {DetailsCategoriesLabel, htmlEscape(categoriesText), DetailsBreak, DetailsSettingsLabel,
                     htmlEscape(settingsText)});
    return text;
}

Result<std::string> applyStudentConfig(TestDefinition &definition, const StudentOptions &options,
                                       const FieldEncoder &encode)
{
    using TD = TestDefinition;
    const auto onOff = [](bool on) { return on ? SwitchOn : SwitchOff; };
    struct Switch
    {
        size_t offset;
        size_t width;
        bool on;
    };
    // The order matters: every encoding draws the next shift digit from the shared generator.
    const Switch switches[] = {
        {TD::ShowAnswersOffset, TD::SwitchWidth, options.cheat},
        {TD::BackButtonFirstOffset, TD::SwitchWidth, options.enableBack},
        {TD::BackButtonSecondOffset, TD::SwitchWidth, options.enableBack},
        {TD::CumulativeScoreOffset, TD::SwitchWidth, options.showScore},
        {TD::ShuffleOffset, TD::ShuffleWidth, options.shuffle},
        {TD::AnswerAFirstOffset, TD::SwitchWidth, options.alwaysShowAnswer},
        {TD::AnswerBFirstOffset, TD::SwitchWidth, !options.neverShowAnswer},
        {TD::AnswerASecondOffset, TD::SwitchWidth, options.alwaysShowAnswer},
        {TD::AnswerBSecondOffset, TD::SwitchWidth, !options.neverShowAnswer},
    };
    TestDefinition changed = definition;
    for (const Switch &s : switches) {
        // The first field that fails returns its error; switches written before it exist only in
        // the discarded copy.
        if (auto st = setEncodedField(changed, s.offset, s.width, onOff(s.on), encode); !st)
            return st.error();
    }
    definition = std::move(changed);
    // The returned text is built from the options, not read back from the fields written.
    return settingsText(options);
}

Status setRuleText(TestDefinition &definition, std::string_view ruleText, const FieldEncoder &encode,
                   bool writeSecondSwitch)
{
    // The codec trims before it encodes, so only the trimmed length has to fit.
    const size_t length = trimSpaces(ruleText).size();
    // The limit is RuleTextWidth minus the codec's three characters. A trimmed text of exactly
    // MaxRuleTextLength still fits its field once encoded.
    if (length > MaxRuleTextLength)
        return makeError(ErrorKind::BadValue,
                         "The question rules are " + std::to_string(length) + " characters long, but the test can hold only " +
                             std::to_string(MaxRuleTextLength) +
                             ". Choose fewer categories, or fewer categories with long names.");

    // A failure part way must not leave half the switches written.
    TestDefinition changed = definition;
    using TD = TestDefinition;
    // The rule switch, the text and the second switch are encoded in this order, which fixes the
    // shift digit each one draws.
    if (auto st = setEncodedField(changed, TD::RuleSwitchOffset, TD::RuleSwitchWidth, SwitchOn, encode); !st)
        return st;
    if (auto st = setEncodedField(changed, TD::RuleTextOffset, TD::RuleTextWidth, ruleText, encode); !st)
        return st;
    if (writeSecondSwitch) {
        if (auto st = setEncodedField(changed, TD::SecondSwitchOffset, TD::SecondSwitchWidth, SwitchOff, encode); !st)
            return st;
    }
    definition = std::move(changed);
    return {};
}

} // namespace bd
