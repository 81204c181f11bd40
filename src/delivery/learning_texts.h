#pragma once

#include "core/result.h"
#include "delivery/test_files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bd {

// The texts a delivery writes into the play copy of a test definition and hands to the score
// history, built from the student's choices in the options and categories panels.

// The options panel; the defaults are the template's initial choices ("show the answer only
// when answered incorrectly" is neither alwaysShowAnswer nor neverShowAnswer).
struct StudentOptions
{
    bool shuffle = true;
    bool enableBack = true;
    bool cheat = true;
    bool showScore = true;
    bool alwaysShowAnswer = false;
    bool neverShowAnswer = false;
    bool missedOnly = false;
};

// Encodes one text for a field of the test definition; nullopt when the codec cannot (a
// character below the drawn shift). Each call draws its own shift digit.
using FieldEncoder = std::function<std::optional<std::string>(std::string_view)>;

inline constexpr std::string_view MissedOnlyTag = "<MISSED ONLY>";
inline constexpr std::string_view FlashCardRuleText = "Rule\r\nMatch ScriptTag \"<FLASHCARD COMPATIBLE>\"\r\nuse all\r\n";
inline constexpr std::string_view MissedOnlyCategoriesText = "- (Missed Questions) ";
inline constexpr std::string_view SwitchOn = "1";
inline constexpr std::string_view SwitchOff = "0";
// The encoded rule text must fit its field, and the codec adds three characters.
inline constexpr size_t CodecOverhead = 3;
inline constexpr size_t MaxRuleTextLength = TestDefinition::RuleTextWidth - CodecOverhead;

// One block per category ("Rule", "Match Category \"c\"", "Use n", an empty line), or with
// missedOnly a single block matching the missed-questions tag; n is trimmed first. No category
// and no missedOnly give the empty text.
std::string buildRuleText(const std::vector<std::string> &categories, std::string_view n, bool missedOnly);

// The rule text of a flash-card play copy: only the questions marked for flash cards.
std::string flashCardRuleText();

// "-Show Answers On -Back Button On ..." for the ticked features; the answer display is not named.
std::string settingsText(const StudentOptions &options);
// "-c " per category, or the missed-questions text; plain text.
std::string categoriesText(const std::vector<std::string> &categories, bool missedOnly);
// The score history's details: an HTML fragment. Both texts are escaped here and joined by a
// literal "<br>", so it goes into the report as it is.
std::string detailsText(std::string_view categoriesText, std::string_view settingsText);

// Writes the student's feature switches, each encoded on its own, in the order the exam
// product's launcher has always written them, and returns the settings text. Fails when a
// switch cannot be encoded, leaving the definition as it was.
Result<std::string> applyStudentConfig(TestDefinition &definition, const StudentOptions &options,
                                       const FieldEncoder &encode);

// Turns the rule switch on, stores the encoded rule text and, for learning mode
// (writeSecondSwitch), turns the switch at offset 15495 off. A rule text too long for its field
// is refused and the definition is left as it was: cut, it would lose rules without a word.
Status setRuleText(TestDefinition &definition, std::string_view ruleText, const FieldEncoder &encode,
                   bool writeSecondSwitch);

} // namespace bd
