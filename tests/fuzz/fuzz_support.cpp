/*
 * Helpers the fuzz targets share. check reports a broken property with an escaped dump of its
 * detail, then aborts. The scratch folder is made once per process on first use, and
 * emptyScratchFolder clears its entries between runs, so every path a target writes should sit
 * below scratchFolder(). Files are written and read as raw bytes. parts and lines cut one input
 * into the pieces a target needs.
 */
#include "fuzz_support.h"

#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bd::fuzz {

void check(bool cond, std::string_view property, std::string_view detail)
{
    if (cond)
        return;
    std::fprintf(stderr, "\nFUZZ PROPERTY VIOLATED: %.*s\n", int(property.size()), property.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "detail (%zu bytes): ", detail.size());
        for (unsigned char c : detail)
            std::fprintf(stderr, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
        std::fprintf(stderr, "\n");
    }
    // Never returns on a failed condition, so callers may use a checked value on the next line.
    std::abort();
}

const std::string &scratchFolder()
{
    // Removed when the process ends normally; a crash leaves it for a look.
    static const bd::test::TempDir dir;
    // The folder text is taken once, so the returned reference stays valid for the whole process.
    static const std::string folder = dir.folder();
    return folder;
}

void emptyScratchFolder()
{
    // Errors go into ec and are ignored: an entry that cannot be removed stays, and a folder that
    // cannot be listed is left as it is.
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(scratchFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void writeFile(const std::string &path, std::string_view bytes)
{
    std::error_code ec;
    // Parent folders such as "1/" or "play/" are made first; a failure here surfaces as the stream
    // check below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    check(bool(out), "the fuzz target can write its scratch files", path);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, not a failure.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> parts(const uint8_t *data, size_t size, size_t count)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> out;
    size_t start = 0;
    // Stops one part short of count, so the last part keeps the rest: with count 3,
    // "a\n@@\nb\n@@\nc\n@@\nd" gives "a", "b" and "c\n@@\nd".
    while (out.size() + 1 < count) {
        const size_t at = input.find(PartSeparator, start);
        if (at == std::string_view::npos)
            break;
        out.emplace_back(input.substr(start, at - start));
        start = at + PartSeparator.size();
    }
    // When the input ends with a separator, start equals the size and the last part is empty.
    out.emplace_back(start <= input.size() ? input.substr(start) : std::string_view());
    // Pads with empty strings when the input had fewer separators; the loop never yields more than
    // count parts.
    out.resize(count);
    return out;
}

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // An empty text gives no lines, and a final "\n" adds no empty line: "a\nb\n" gives "a" and
    // "b".
    while (start < text.size()) {
        const size_t at = text.find('\n', start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

} // namespace bd::fuzz
