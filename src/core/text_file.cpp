#include "text_file.h"

#include "strings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace bd {

namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes, which map to the C1 controls.
constexpr char32_t HighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

Error ioError(const std::string &what, const std::string &path)
{
    return makeError(ErrorKind::Io, what + " \"" + path + "\": " + std::strerror(errno));
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0 && HighTable[b - 0x80] != 0)
            cp = HighTable[b - 0x80];
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = utf8[i];
        char32_t cp = 0;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            len = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < utf8.size()) {
            cp = 0x10000; // outside the code page
            len = 4;
        } else {
            cp = '?';
        }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (cp >= 0x80 && cp < 0xA0 && HighTable[cp - 0x80] == 0)) {
            out += char(cp);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (HighTable[k] == cp) {
                mapped = char(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

Result<std::string> readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ioError("cannot open", path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return ioError("cannot read", path);
    return buffer.str();
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

Result<std::vector<std::string>> readLines(const std::string &path)
{
    auto text = readWholeFile(path);
    if (!text)
        return text.error();
    return splitLines(*text);
}

Status writeFileAtomic(const std::string &path, std::string_view bytes)
{
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return ioError("cannot create", temp);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return ioError("cannot write", temp);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return makeError(ErrorKind::Io, "cannot replace \"" + path + "\": " + ec.message());
    }
    return {};
}

Status ensureFileExists(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return {};
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return ioError("cannot create", path);
    return {};
}

Status rewriteTextFile(const std::string &path, std::string_view from, std::string_view to)
{
    auto text = readWholeFile(path);
    if (!text)
        return text.error();
    return writeFileAtomic(path, replaceAll(*text, from, to) + std::string(CrLf));
}

} // namespace bd
