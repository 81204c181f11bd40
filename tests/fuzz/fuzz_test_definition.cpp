// The rewrite of a play copy's test.dat: the launcher sets its rule text and switches and
// writes the file back. Every byte it does not own stays as it was (bytes after the record
// included), and what it wrote decodes to what it meant.
// Input: the file's bytes, then the categories (one a line), then the options byte.

#include "fuzz_support.h"

#include "delivery/codec.h"
#include "delivery/learning_texts.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"

#include <vector>

using namespace bd;

namespace {

using TD = TestDefinition;

// A span of the record, covering the bytes from offset up to but not including offset plus width.
struct Field
{
    // Counted from the start of the file.
    size_t offset;
    size_t width;
};

// The fields the rewrite owns: the rule switch, the rule text, the second switch and the
// student's feature switches.
constexpr Field RuleFields[] = {{TD::RuleSwitchOffset, TD::RuleSwitchWidth}, {TD::RuleTextOffset, TD::RuleTextWidth},
                                {TD::SecondSwitchOffset, TD::SecondSwitchWidth}};
// Nine switch fields, owned only when applyStudentConfig reported success.
constexpr Field SwitchFields[] = {
    {TD::ShowAnswersOffset, TD::SwitchWidth},     {TD::BackButtonFirstOffset, TD::SwitchWidth},
    {TD::BackButtonSecondOffset, TD::SwitchWidth}, {TD::CumulativeScoreOffset, TD::SwitchWidth},
    {TD::ShuffleOffset, TD::ShuffleWidth},        {TD::AnswerAFirstOffset, TD::SwitchWidth},
    {TD::AnswerBFirstOffset, TD::SwitchWidth},    {TD::AnswerASecondOffset, TD::SwitchWidth},
    {TD::AnswerBSecondOffset, TD::SwitchWidth},
};

// True when byte at lies in a field the rewrite changed. The rule fields count only if setRuleText
// succeeded and the switch fields only if the switches applied, so a refused rule text still has
// its bytes checked as unchanged.
bool owned(size_t at, bool rules, bool switches)
{
    // Half-open span: the byte at offset plus width belongs to the next field.
    const auto inside = [at](const Field &f) { return at >= f.offset && at < f.offset + f.width; };
    for (const Field &f : RuleFields)
        if (rules && inside(f))
            return true;
    for (const Field &f : SwitchFields)
        if (switches && inside(f))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> in = fuzz::parts(data, size, 3);
    const std::string &original = in[0];
    const std::vector<std::string> categories = fuzz::lines(in[1]);
    // The first byte of the third part is a set of flags. Bit 0 goes to buildRuleText, and bits 1
    // to 6 go to the student options. An empty part means every flag is off.
    const uint8_t flags = in[2].empty() ? 0 : uint8_t(in[2][0]);

    fuzz::emptyScratchFolder();
    const std::string path = fuzz::scratchFolder() + "play/test.dat";
    // The scratch folder was just emptied, so each run reads only the file it wrote.
    fuzz::writeFile(path, original);

    // Any bytes must read, whether empty, shorter than a record or longer than one.
    auto definition = TD::read(path);
    fuzz::check(definition.ok(), "the play copy reads", original);
    const TextCodec codec = TextCodec::fromSettings();
    ClassicRandom random;
    // Every field the rewrite encodes goes through codec.encode with the same ClassicRandom, so
    // the shift can differ from field to field.
    const FieldEncoder encode = [&](std::string_view text) { return codec.encode(text, random, in[2]); };

    const std::string ruleText = buildRuleText(categories, "5", (flags & 1) != 0);
    // A rule text that cannot be set leaves rules false; its fields are then checked as unchanged
    // bytes below, and its decode checks are skipped.
    const bool rules = bool(setRuleText(definition.value(), ruleText, encode, true));
    StudentOptions options;
    options.shuffle = flags & 2;
    options.enableBack = flags & 4;
    options.cheat = flags & 8;
    options.showScore = flags & 16;
    options.alwaysShowAnswer = flags & 32;
    options.neverShowAnswer = flags & 64;
    const bool switches = applyStudentConfig(definition.value(), options, encode).ok();
    // Unlike the rule text, the switches must always apply, so after this check switches is true.
    fuzz::check(switches, "the launcher's switches always encode", original);
    fuzz::check(bool(definition->write(path)), "the play copy is written", original);

    const std::string written = fuzz::readFile(path);
    // A short file grows to TestDefinitionRecordLength, and a longer one keeps its length, so the
    // bytes after the record survive.
    fuzz::check(written.size() == std::max(original.size(), TestDefinitionRecordLength),
                "the rewrite keeps the file's length, or fills out the record", original);
    for (size_t i = 0; i < written.size(); ++i) {
        if (owned(i, rules, switches))
            continue;
        // Bytes past the original end are compared with zero, so the filler of a short file must
        // be zero bytes outside the owned fields.
        const char before = i < original.size() ? original[i] : '\0';
        // The detail names the first offset that changed, followed by the original bytes.
        if (written[i] != before)
            fuzz::check(false, "bytes the launcher does not own stay", "offset " + std::to_string(i) + " of " + original);
    }

    // Parses what is on disk, not the definition held in memory, so the checks cover what write
    // produced.
    const TD back = TD::fromBytes(written);
    // The rule switch must read "1" and the second switch "0" next to a rule text that was
    // written.
    if (rules) {
        fuzz::check(back.decodedField(TD::RuleTextOffset, TD::RuleTextWidth, codec) == ruleText,
                    "the rule text decodes as written", ruleText);
        fuzz::check(back.decodedField(TD::RuleSwitchOffset, TD::RuleSwitchWidth, codec) == "1" &&
                        back.decodedField(TD::SecondSwitchOffset, TD::SecondSwitchWidth, codec) == "0",
                    "the rule switches decode as written", ruleText);
    }
    // Only these two switches are decoded, and the ShowAnswers field follows the cheat option; the
    // other switch bytes are owned and go unchecked.
    fuzz::check(back.decodedField(TD::ShuffleOffset, TD::ShuffleWidth, codec) == (options.shuffle ? "1" : "0") &&
                    back.decodedField(TD::ShowAnswersOffset, TD::SwitchWidth, codec) == (options.cheat ? "1" : "0"),
                "the feature switches decode as written", original);
    return 0;
}
