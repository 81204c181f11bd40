#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bd {

// The platform's pseudo-random generator as the exam product's tools use it: never seeded by
// the program, so every run starts from the same state; draws are uniform in [0, 1).
class ClassicRandom
{
public:
    double next();
    void reset() { m_state = InitialState; }

private:
    static constexpr uint32_t InitialState = 0x50000;
    uint32_t m_state = InitialState;
};

ClassicRandom &processRandom();

// The reversible scrambling of texts in the exam product's fixed-width fields: a marker
// character that carries the shift digit, the text shifted down by it, and the last two
// characters repeated.
class TextCodec
{
public:
    TextCodec(int markerOffset, int shiftRange) : m_markerOffset(markerOffset), m_shiftRange(shiftRange) {}
    // The codec with the process-wide settings.
    static TextCodec fromSettings();

    // Trims the text first. Fails (nullopt) when a character's code is below the drawn shift.
    // timeText is the system's current time as text: its leading number stirs the generator.
    std::optional<std::string> encode(std::string_view text, ClassicRandom &random, std::string_view timeText) const;
    // Encodes with a given shift digit 1..shiftRange; for writers that need a fixed result.
    std::optional<std::string> encodeWithShift(std::string_view text, int shift) const;
    // Never fails: an empty or unreadable field gives the empty text.
    std::string decode(std::string_view field) const;

    int markerOffset() const { return m_markerOffset; }
    int shiftRange() const { return m_shiftRange; }

private:
    int m_markerOffset;
    int m_shiftRange;
};

// Draws and discards as many numbers as the leading number of the time text's first two
// characters says, so the shift depends on the hour.
void stirRandom(ClassicRandom &random, std::string_view timeText);

} // namespace bd
