#include "record_file.h"

#include <cmath>
#include <cstring>

namespace bd {

std::string recordAt(std::string_view data, int64_t n, size_t len)
{
    std::string rec(len, '\0');
    if (n < 1)
        return rec;
    const uint64_t start = uint64_t(n - 1) * len;
    if (start < data.size())
        rec.replace(0, std::min<size_t>(len, data.size() - start), data.substr(start, len));
    return rec;
}

int64_t wholeRecordCount(uint64_t fileSize, size_t len)
{
    return len == 0 ? 0 : int64_t(fileSize / len);
}

int64_t roundedRecordCount(uint64_t fileSize, size_t len)
{
    if (len == 0)
        return 0;
    const uint64_t whole = fileSize / len;
    const uint64_t rest = fileSize % len;
    if (rest * 2 > len || (rest * 2 == len && (whole % 2) == 1))
        return int64_t(whole + 1);
    return int64_t(whole);
}

std::string readTextField(std::string_view record, size_t offset, size_t width)
{
    if (offset >= record.size())
        return {};
    std::string_view field = record.substr(offset, width);
    while (!field.empty() && field.back() == '\0')
        field.remove_suffix(1);
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return std::string(field);
}

void writeTextField(std::string &record, size_t offset, size_t width, std::string_view text)
{
    if (record.size() < offset + width)
        record.resize(offset + width, '\0');
    const size_t n = std::min(width, text.size());
    record.replace(offset, n, text.substr(0, n));
    std::fill(record.begin() + long(offset + n), record.begin() + long(offset + width), ' ');
}

namespace {
template<typename T>
T readLE(std::string_view record, size_t offset)
{
    unsigned char bytes[sizeof(T)] = {};
    for (size_t i = 0; i < sizeof(T) && offset + i < record.size(); ++i)
        bytes[i] = static_cast<unsigned char>(record[offset + i]);
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= uint64_t(bytes[i]) << (8 * i);
    T out;
    if constexpr (sizeof(T) == 2) {
        uint16_t u = uint16_t(v);
        std::memcpy(&out, &u, sizeof out);
    } else {
        uint32_t u = uint32_t(v);
        std::memcpy(&out, &u, sizeof out);
    }
    return out;
}

template<typename T>
void writeLE(std::string &record, size_t offset, T value)
{
    if (record.size() < offset + sizeof(T))
        record.resize(offset + sizeof(T), '\0');
    uint32_t u = 0;
    std::memcpy(&u, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        record[offset + i] = char((u >> (8 * i)) & 0xFF);
}
} // namespace

int16_t readInt16(std::string_view record, size_t offset)
{
    return readLE<int16_t>(record, offset);
}
int32_t readInt32(std::string_view record, size_t offset)
{
    return readLE<int32_t>(record, offset);
}
float readSingle(std::string_view record, size_t offset)
{
    return readLE<float>(record, offset);
}
void writeInt16(std::string &record, size_t offset, int16_t value)
{
    writeLE(record, offset, value);
}
void writeInt32(std::string &record, size_t offset, int32_t value)
{
    writeLE(record, offset, value);
}
void writeSingle(std::string &record, size_t offset, float value)
{
    writeLE(record, offset, value);
}

} // namespace bd
