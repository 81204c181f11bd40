#pragma once

#include "file_faults.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bd {

// Helpers for the exam product's record files: fixed-length records without a header, text
// fields space-filled to their width, numbers little-endian, fields packed without gaps.

// Record n (1-based) of length len. Bytes past the end of the data read as zero, as a random
// access read past the end of file gives them.
std::string recordAt(std::string_view data, int64_t n, size_t len);
// Number of whole records; a trailing partial record is not counted.
int64_t wholeRecordCount(uint64_t fileSize, size_t len);
// The file length divided by the record length to the nearest whole number, halves to even.
int64_t roundedRecordCount(uint64_t fileSize, size_t len);

// A text field with the spaces trimmed off both ends. Zero bytes at its end are bytes read past
// the end of the file, not text, and are dropped first: a missing file gives empty texts.
std::string readTextField(std::string_view record, size_t offset, size_t width);
// Space-fills the field; a longer text is cut to the width.
void writeTextField(std::string &record, size_t offset, size_t width, std::string_view text);

// A record file opened for positioned reads: a record or a field is read where it lies, so a file
// of any length (a sparse one of several gigabytes included) costs only the bytes asked for.
class RecordReader
{
public:
    static Result<RecordReader> open(const std::string &path);
    RecordReader(RecordReader &&other) noexcept;
    RecordReader &operator=(RecordReader &&other) noexcept;
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;
    ~RecordReader();

    // The length when the file was opened; the record counts are taken from it.
    uint64_t size() const { return m_size; }

    // Fills out with the width bytes at the file offset. Bytes past the end of the file read as
    // zero, as recordAt gives them. False when the read itself fails; failure() then says why.
    bool readAt(uint64_t offset, size_t width, char *out) const;
    // The same for the width bytes at offset of record n (1-based) of length len.
    bool readField(int64_t n, size_t len, size_t offset, size_t width, char *out) const;
    // Record n whole; a failed read gives zero bytes, like a record past the end.
    std::string record(int64_t n, size_t len) const;
    // Hands visit the field of records 1..count in order; returns how many it was given, which is
    // fewer when a read fails. Short records are read in blocks (few calls), long ones a field at
    // a time (few bytes).
    int64_t forEachField(int64_t count, size_t len, size_t offset, size_t width,
                         const std::function<void(std::string_view)> &visit) const;

    // Why the last read failed (the path and the system's reason); empty while none has.
    const std::string &failure() const { return m_failure; }

private:
    RecordReader(int fd, uint64_t size, std::string path)
        : m_fd(fd), m_size(size), m_path(std::move(path)), m_fault(readFault(m_path))
    {
    }
    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_path;
    std::optional<ReadFault> m_fault;
    mutable std::string m_failure;
};

int16_t readInt16(std::string_view record, size_t offset);
int32_t readInt32(std::string_view record, size_t offset);
float readSingle(std::string_view record, size_t offset);
void writeInt16(std::string &record, size_t offset, int16_t value);
void writeInt32(std::string &record, size_t offset, int32_t value);
void writeSingle(std::string &record, size_t offset, float value);

} // namespace bd
