/*
 * Reads and writes the exam product's fixed-length record files. The free functions work on a
 * record already in memory: recordAt cuts one out of a file's bytes, the text and number helpers
 * read or write fields inside it, and the count functions turn a file length into a record count.
 * RecordReader instead keeps a descriptor open and reads with positioned reads; readField and
 * record map record coordinates onto readAt, and forEachField walks many records. Both ways give
 * zero bytes for whatever lies past the end of the data.
 */
#include "record_file.h"

#include "file_faults.h"
#include "text_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bd {

std::string recordAt(std::string_view data, int64_t n, size_t len)
{
    // The record starts all zero, so a number below 1 or past the data gives zeros. Example: 250
    // bytes of data, len 100, n 3: start is 200, 50 bytes are copied and the last 50 stay zero.
    std::string rec(len, '\0');
    if (n < 1)
        return rec;
    const uint64_t start = uint64_t(n - 1) * len;
    if (start < data.size())
        rec.replace(0, std::min<size_t>(len, data.size() - start), data.substr(start, len));
    return rec;
}

Result<RecordReader> RecordReader::open(const std::string &path)
{
    auto opened = openRegularFile(path);
    if (!opened)
        return opened.error();
    const int fd = *opened;
    struct stat st = {};
    // The size is taken once here, and the descriptor is closed before the error is returned,
    // since no reader will own it.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": " + std::strerror(error));
    }
    return RecordReader(fd, uint64_t(st.st_size), path);
}

// The source's descriptor becomes -1 so its destructor does not close the one now owned here.
RecordReader::RecordReader(RecordReader &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_size(other.m_size)
    , m_path(std::move(other.m_path))
    , m_fault(other.m_fault)
    , m_failure(std::move(other.m_failure))
{
}

RecordReader &RecordReader::operator=(RecordReader &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
        m_path = std::move(other.m_path);
        m_fault = other.m_fault;
        m_failure = std::move(other.m_failure);
    }
    return *this;
}

RecordReader::~RecordReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RecordReader::readAt(uint64_t offset, size_t width, char *out) const
{
    // Zeroing first leaves zeros wherever the file ends before width bytes.
    std::memset(out, 0, width);
    size_t done = 0;
    while (done < width) {
        size_t want = width - done;
        // With a read fault set, bytes before its offset are read normally and the first read
        // reaching it fails with the fault's error.
        if (m_fault) {
            if (offset + done >= m_fault->after) {
                m_failure = "cannot read \"" + m_path + "\": " + std::strerror(m_fault->error);
                return false;
            }
            want = size_t(std::min<uint64_t>(want, m_fault->after - (offset + done)));
        }
        // pread may return fewer bytes than asked, so the loop resumes where it stopped; an
        // interrupted call is retried.
        const ssize_t got = ::pread(m_fd, out + done, want, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_failure = "cannot read \"" + m_path + "\": " + std::strerror(errno);
            return false;
        }
        if (got == 0)
            break; // the end of the file: the rest stays zero
        done += size_t(got);
    }
    return true;
}

bool RecordReader::readField(int64_t n, size_t len, size_t offset, size_t width, char *out) const
{
    if (n < 1 || offset >= len) {
        std::memset(out, 0, width);
        return true;
    }
    // The field is clipped to its record so it never reads into the next one. Example: len 10,
    // offset 8, width 4: 2 bytes are read and the last 2 are zeroed.
    const size_t inside = std::min(width, len - offset);
    if (inside < width)
        std::memset(out + inside, 0, width - inside);
    return readAt(uint64_t(n - 1) * len + offset, inside, out);
}

std::string RecordReader::record(int64_t n, size_t len) const
{
    std::string rec(len, '\0');
    // A failed read may leave some bytes filled, so the record is cleared to look like one past
    // the end.
    if (!readField(n, len, 0, len, rec.data()))
        std::fill(rec.begin(), rec.end(), '\0');
    return rec;
}

int64_t RecordReader::forEachField(int64_t count, size_t len, size_t offset, size_t width,
                                   const std::function<void(std::string_view)> &visit) const
{
    if (len == 0 || offset >= len || count < 1)
        return 0;
    width = std::min(width, len - offset);
    constexpr size_t BlockBytes = 64 * 1024;
    int64_t n = 1;
    // Records up to 8192 bytes are read as blocks of whole records: with len 100 a block holds 655
    // records, 65500 bytes, and each field is cut from memory.
    if (len <= BlockBytes / 8) {
        const int64_t perBlock = int64_t(BlockBytes / len);
        std::vector<char> block(size_t(perBlock) * len);
        while (n <= count) {
            const int64_t records = std::min(perBlock, count - n + 1);
            // A failed block stops before any of its records are visited, so n - 1 counts only
            // fields handed to visit.
            if (!readAt(uint64_t(n - 1) * len, size_t(records) * len, block.data()))
                break;
            for (int64_t i = 0; i < records; ++i, ++n)
                visit(std::string_view(block.data() + size_t(i) * len + offset, width));
        }
    } else {
        // Fields of long records lie pages apart: read-ahead would bring in (and, for a sparse
        // file, zero-fill) every page between them.
        (void)::posix_fadvise(m_fd, 0, 0, POSIX_FADV_RANDOM);
        std::vector<char> field(width);
        for (; n <= count; ++n) {
            if (!readAt(uint64_t(n - 1) * len + offset, width, field.data()))
                break;
            visit(std::string_view(field.data(), width));
        }
    }
    return n - 1;
}

int64_t wholeRecordCount(uint64_t fileSize, size_t len)
{
    // 250 bytes of 100-byte records count 2.
    return len == 0 ? 0 : int64_t(fileSize / len);
}

int64_t roundedRecordCount(uint64_t fileSize, size_t len)
{
    if (len == 0)
        return 0;
    const uint64_t whole = fileSize / len;
    const uint64_t rest = fileSize % len;
    // Ties go to the even count. With len 100: 160 bytes give 2 (rest over half), 150 give 2 (tie,
    // whole 1 is odd), 250 give 2 (tie, whole 2 is even).
    if (rest * 2 > len || (rest * 2 == len && (whole % 2) == 1))
        return int64_t(whole + 1);
    return int64_t(whole);
}

std::string readTextField(std::string_view record, size_t offset, size_t width)
{
    if (offset >= record.size())
        return {};
    std::string_view field = record.substr(offset, width);
    // Zeros are removed before spaces, so "AB  " followed by zero bytes still trims to "AB".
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
    // A short record grows with zero bytes first. Example: width 5 with "ABCDEFG" stores "ABCDE";
    // with "AB" it stores "AB" and three spaces.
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
    // Bytes past the record stay zero. The value is built low byte first, whatever the host's byte
    // order, and its bits are then copied into T, so a float is read from its raw 32 bits.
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
    // The record grows with zero bytes when too short; the value's bytes are stored low byte
    // first.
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
