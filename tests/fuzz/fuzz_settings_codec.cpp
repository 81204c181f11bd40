// Settings file -> codec: whatever constants the settings accept, every text the launcher
// writes into a test definition ("0", "1", rule texts with CR LF line ends) encodes with every
// shift the encoder may draw, and decodes unchanged from its space-filled field.

#include "fuzz_support.h"

#include "delivery/codec.h"
#include "delivery/learning_texts.h"
#include "delivery/settings.h"
#include "delivery/test_files.h"

using namespace bd;

namespace {

// Encodes the text with one fixed shift and checks three things: the result fits a field of the
// given width, and its first byte is markerOffset plus the shift. Then it writes the result into a
// fresh definition's rule-text field and checks that it decodes back to the same text. The
// settings bytes serve only as the detail printed when a check fails.
void checkRoundTrip(const TextCodec &codec, int shift, std::string_view text, size_t width, std::string_view settings)
{
    const auto encoded = codec.encodeWithShift(text, shift);
    fuzz::check(encoded.has_value(), "accepted constants encode every launcher text with every shift", settings);
    // Reached only with a value, because check aborts the run when the encoding was refused.
    fuzz::check(encoded->size() <= width, "the encoded launcher text fits its field", settings);
    // For example, with markerOffset 40 and shift 3, the first encoded byte must be 43.
    fuzz::check(static_cast<unsigned char>(encoded->front()) == codec.markerOffset() + shift,
                "the marker carries the shift", settings);
    TestDefinition definition;
    // Every text goes to the rule-text offset whatever field it belongs to, so only the width
    // changes from call to call, and the width bounds what the decoder reads.
    definition.setField(TestDefinition::RuleTextOffset, width, *encoded);
    fuzz::check(definition.decodedField(TestDefinition::RuleTextOffset, width, codec) == text,
                "accepted constants decode every launcher text unchanged", settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string path = fuzz::scratchFolder() + "brightdeck.ini";
    fuzz::writeFile(path, input);
    const auto loaded = loadSettings(path);
    // A refused settings file ends the run, but only after the check that the error carries a
    // reason.
    if (!loaded) {
        fuzz::check(!loaded.error().message.empty(), "a refusal says why", input);
        return 0;
    }
    // An accepted file must keep every marker a byte above space: with markerOffset 200,
    // shiftRange 27 gives 254 and passes, while 28 would give 256.
    fuzz::check(loaded->shiftRange >= 1 && loaded->markerOffset + 2 * int64_t(loaded->shiftRange) <= 255 &&
                    loaded->markerOffset + 1 > 32,
                "accepted constants keep the codec's rule", input);

    const TextCodec codec(loaded->markerOffset, loaded->shiftRange);
    using TD = TestDefinition;
    // The second category name holds a quote and angle brackets, so the rule text carries
    // characters a report would treat as markup.
    const std::string ruleText = buildRuleText({"Networking Basics", "\"Quoted\" <b>"}, "ALL", false);
    // Tries every shift from 1 up to shiftRange inclusive, for each of the five launcher texts.
    for (int shift = 1; shift <= codec.shiftRange(); ++shift) {
        checkRoundTrip(codec, shift, SwitchOn, TD::SwitchWidth, input);
        checkRoundTrip(codec, shift, SwitchOff, TD::ShuffleWidth, input);
        checkRoundTrip(codec, shift, "\r\n", TD::RuleTextWidth, input);
        checkRoundTrip(codec, shift, ruleText, TD::RuleTextWidth, input);
        checkRoundTrip(codec, shift, flashCardRuleText(), TD::RuleTextWidth, input);
    }
    return 0;
}
