#pragma once

#include "core/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bd::wave {

// The interface sounds are the classic mono 16-bit PCM wave files every player accepts.
inline constexpr int SampleRate = 22050;

// The bytes of a complete RIFF/WAVE file holding the samples as mono 16-bit PCM.
std::string encodeMonoPcm(const std::vector<int16_t> &samples, int sampleRate = SampleRate);
Status writeMonoPcm(const std::string &path, const std::vector<int16_t> &samples, int sampleRate = SampleRate);

// A soft two-note bell that rises a fourth, about 0.4 s.
std::vector<int16_t> startChime(int sampleRate = SampleRate);
// A short dry tick, about 30 ms, quiet enough to hear on every click without annoying.
std::vector<int16_t> click(int sampleRate = SampleRate);

// What a reader finds in the header; for checks of written files.
struct WaveInfo
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    size_t sampleCount = 0;
};
Result<WaveInfo> inspect(const std::string &bytes);

} // namespace bd::wave
