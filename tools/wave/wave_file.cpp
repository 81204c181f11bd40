/*
 * Synthesizes the interface sounds as floating-point signals, normalizes them into 16-bit samples
 * and wraps those in a 44-byte RIFF/WAVE header, and parses such a file back to check it. Each
 * sound starts from a zeroed buffer of fixed length, adds its voices, fades its edges, then
 * quantizes to a fraction of full scale. The reader walks chunks after the 12-byte RIFF header and
 * needs the fmt chunk before the data chunk.
 */
#include "wave_file.h"

#include "core/text_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bd::wave {

namespace {

// Writes the low 16 bits least significant byte first; higher bits are dropped.
void putU16(std::string &out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void putU32(std::string &out, uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// Little-endian read; the caller must ensure at + 4 <= in.size().
uint32_t getU32(const std::string &in, size_t at)
{
    return uint32_t(uint8_t(in[at])) | uint32_t(uint8_t(in[at + 1])) << 8 | uint32_t(uint8_t(in[at + 2])) << 16
           | uint32_t(uint8_t(in[at + 3])) << 24;
}

uint32_t getU16(const std::string &in, size_t at)
{
    return uint32_t(uint8_t(in[at])) | uint32_t(uint8_t(in[at + 1])) << 8;
}

int16_t toSample(double v)
{
    // Clamping first keeps the result within ±32767, so -1.0 maps to -32767 and -32768 is never
    // produced.
    return int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Short linear ramps at both ends keep the speaker from popping when a sound starts or stops.
void fadeEdges(std::vector<double> &signal, size_t fadeIn, size_t fadeOut)
{
    // Clamping lets a signal shorter than the ramp be faded over its whole length without indexing
    // past it.
    fadeIn = std::min(fadeIn, signal.size());
    fadeOut = std::min(fadeOut, signal.size());
    // With fadeIn 4 the first samples are scaled by 0, 0.25, 0.5, 0.75; a length of 0 skips the
    // loop and so never divides by zero.
    for (size_t i = 0; i < fadeIn; ++i)
        signal[i] *= double(i) / double(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        signal[signal.size() - 1 - i] *= double(i) / double(fadeOut);
}

std::vector<int16_t> quantize(const std::vector<double> &signal, double peak)
{
    double loudest = 0;
    for (double v : signal)
        loudest = std::max(loudest, std::abs(v));
    // The loudest sample lands exactly on peak: loudest 2.0 with peak 0.6 gives gain 0.3; an
    // all-zero signal stays silent.
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> out;
    out.reserve(signal.size());
    for (double v : signal)
        out.push_back(toSample(v * gain));
    return out;
}

// A struck bell: a fundamental with a few quieter partials, each dying away faster than the one
// below it, so the note starts bright and ends mellow.
void addBell(std::vector<double> &signal, int sampleRate, double startSeconds, double frequency, double level)
{
    struct Partial
    {
        double ratio, level, decay;
    };
    // Each partial sounds at ratio times the fundamental and decays as exp(-decay * t), so higher
    // partials fade sooner.
    constexpr Partial partials[] = {{1.0, 1.0, 7.0}, {2.0, 0.35, 11.0}, {3.0, 0.12, 16.0}, {4.2, 0.05, 24.0}};
    // The start is truncated to a whole sample, and the buffer is never extended, so a note is cut
    // off at the end of the signal.
    const size_t start = size_t(startSeconds * sampleRate);
    for (size_t i = start; i < signal.size(); ++i) {
        const double t = double(i - start) / sampleRate;
        double v = 0;
        for (const Partial &p : partials)
            v += p.level * std::exp(-p.decay * t) * std::sin(2 * std::numbers::pi * frequency * p.ratio * t);
        // A 4 ms attack: struck, but without a click of its own.
        v *= std::min(1.0, t / 0.004);
        signal[i] += level * v;
    }
}

} // namespace

std::string encodeMonoPcm(const std::vector<int16_t> &samples, int sampleRate)
{
    // 36 is the header after the RIFF size field: 4 for WAVE, 24 for the fmt chunk, 8 for the data
    // chunk header.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putU32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, uint32_t(sampleRate));
    putU32(out, uint32_t(sampleRate) * 2); // bytes per second
    putU16(out, 2);                        // bytes per sample frame
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    for (int16_t s : samples)
        putU16(out, uint16_t(s));
    return out;
}

Status writeMonoPcm(const std::string &path, const std::vector<int16_t> &samples, int sampleRate)
{
    return writeFileAtomic(path, encodeMonoPcm(samples, sampleRate));
}

std::vector<int16_t> startChime(int sampleRate)
{
    // At 22050 Hz this is 8820 samples; the second note starts at sample 2425, and only the end is
    // faded because the bell has its own attack.
    std::vector<double> signal(size_t(0.4 * sampleRate), 0.0);
    // G5 then C6: a rising fourth sounds like "ready".
    addBell(signal, sampleRate, 0.0, 783.99, 0.8);
    addBell(signal, sampleRate, 0.11, 1046.50, 1.0);
    fadeEdges(signal, 0, size_t(0.04 * sampleRate));
    return quantize(signal, 0.6);
}

std::vector<int16_t> click(int sampleRate)
{
    std::vector<double> signal(size_t(0.03 * sampleRate), 0.0);
    // A fixed noise sequence, so every build writes the same file.
    uint32_t noise = 0x2545F491u;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits of the generator state are mapped to [-1, 1).
        const double grain = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double body = std::sin(2 * std::numbers::pi * 1800.0 * t) + 0.5 * std::sin(2 * std::numbers::pi * 3100.0 * t);
        // Everything decays with a 4 ms time constant, so the tick is mostly gone after a few
        // milliseconds.
        signal[i] = std::exp(-t / 0.004) * (0.7 * body + 0.3 * grain);
    }
    // At 22050 Hz the 661-sample tick fades in over 11 samples and out over 110.
    fadeEdges(signal, size_t(0.0005 * sampleRate), size_t(0.005 * sampleRate));
    return quantize(signal, 0.35);
}

Result<WaveInfo> inspect(const std::string &bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return makeError(ErrorKind::BadValue, "not a RIFF/WAVE file");
    // The RIFF size counts every byte after the first 8, and the check is exact, so trailing bytes
    // are rejected too.
    if (getU32(bytes, 4) != bytes.size() - 8)
        return makeError(ErrorKind::BadValue, "the RIFF size does not match the file");
    WaveInfo info;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = getU32(bytes, at + 4);
        if (at + 8 + size > bytes.size())
            return makeError(ErrorKind::BadValue, "chunk " + id + " runs past the end");
        if (id == "fmt ") {
            if (size < 16 || getU16(bytes, at + 8) != 1)
                return makeError(ErrorKind::BadValue, "not PCM");
            info.channels = int(getU16(bytes, at + 10));
            info.sampleRate = int(getU32(bytes, at + 12));
            // Bits per sample sits 14 bytes into the chunk body.
            info.bitsPerSample = int(getU16(bytes, at + 22));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || info.channels == 0 || info.bitsPerSample == 0)
                return makeError(ErrorKind::BadValue, "data before the format");
            // Counts sample frames: 1764 data bytes of mono 16-bit is 882; the first data chunk
            // ends the scan.
            info.sampleCount = size / size_t(info.channels * info.bitsPerSample / 8);
            return info;
        }
        // Chunks of odd size are followed by a pad byte that their size does not count.
        at += 8 + size + (size & 1);
    }
    return makeError(ErrorKind::BadValue, "no data chunk");
}

} // namespace bd::wave
