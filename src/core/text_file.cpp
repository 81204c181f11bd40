#include "text_file.h"

#include "file_faults.h"
#include "strings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

Error fileError(std::string_view what, const std::string &path, int err)
{
    return makeError(ErrorKind::Io, std::string(what) + " \"" + path + "\": " + std::strerror(err));
}

// New files get what any new file gets: read and write for all, narrowed by the umask.
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;
constexpr int TemporaryNameAttempts = 100;
// Keeps the temporary name within the file system's 255-byte limit for long target names.
constexpr size_t TemporaryBaseLimit = 200;
constexpr size_t TemporarySuffixLength = 10;
constexpr size_t CopyChunk = size_t(1) << 20;

// Closes its descriptor when it goes, unless close() was called (and checked) before.
class FileHandle
{
public:
    explicit FileHandle(int fd = -1) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    FileHandle &operator=(FileHandle &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int fd() const { return m_fd; }
    // 0, or the error the close reports: some file systems report a failed write only here.
    int close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::string randomSuffix()
{
    static std::mt19937_64 generator{(uint64_t(std::random_device{}()) << 32) ^ uint64_t(::getpid())};
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    for (size_t i = 0; i < TemporarySuffixLength; ++i)
        out += Letters[generator() % Letters.size()];
    return out;
}

// A new file beside the target under a name nobody can foresee, created exclusively: whatever
// already has the name (a link planted there included) makes the attempt fail, and the next
// attempt takes another name. The leading dot keeps half-written files out of folder listings.
int createTemporaryBeside(const std::string &target, mode_t mode, FileHandle &handle, std::string &temporary)
{
    const std::filesystem::path targetPath(target);
    std::string base = targetPath.filename().string();
    if (base.size() > TemporaryBaseLimit)
        base.resize(TemporaryBaseLimit);
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = (targetPath.parent_path() / ("." + base + ".tmp-" + randomSuffix())).string();
        if (const int err = fileFault(FileStep::CreateTemporary, target, temporary))
            return err;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            handle = FileHandle(fd);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Writes every byte. An injected fault stops the write half-way, as a full disk does.
int writeAll(int fd, std::string_view bytes, int fault)
{
    const size_t limit = fault ? bytes.size() / 2 : bytes.size();
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += size_t(n);
    }
    return fault;
}

// Copies to the end of the source, inside the kernel where the file systems allow it, else
// through a buffer. An injected fault stops the copy half-way through the expected size.
int copyAll(int in, int out, uint64_t expectedSize, int fault)
{
    const uint64_t limit = fault ? expectedSize / 2 : std::numeric_limits<uint64_t>::max();
    uint64_t done = 0;
    bool inKernel = true;
    std::vector<char> buffer;
    while (done < limit) {
        const size_t want = size_t(std::min<uint64_t>(limit - done, CopyChunk));
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(CopyChunk);
            n = ::read(in, buffer.data(), want);
            if (n > 0) {
                if (const int err = writeAll(out, std::string_view(buffer.data(), size_t(n)), 0))
                    return err;
            }
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        done += uint64_t(n);
    }
    return fault;
}

// The new file takes the permissions of the file it replaces, and its owner where the system
// allows (only root may give a file away). A missing target, or a link in its place, leaves the
// new file as any new file is.
void keepPermissions(int fd, const std::string &target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            // Not allowed for an ordinary user: the file becomes theirs, as any rewrite makes it.
        }
    }
    ::fchmod(fd, info.st_mode & PermissionBits);
}

Status replaceWith(const std::string &temporary, const std::string &target)
{
    int err = fileFault(FileStep::Rename, target, temporary);
    if (!err && ::rename(temporary.c_str(), target.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(temporary.c_str());
        return fileError("cannot replace", target, err);
    }
    return {};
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
    // A folder opens like a file here and reads as nothing, which would pass for an empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": it is a folder");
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

Result<std::string> readLinesAsCrLfText(const std::string &path)
{
    auto lines = readLines(path);
    if (!lines)
        return lines.error();
    std::string text;
    for (const std::string &line : *lines) {
        text += line;
        text += CrLf;
    }
    return text;
}

Status writeFileAtomic(const std::string &path, std::string_view bytes)
{
    FileHandle file;
    std::string temporary;
    if (const int err = createTemporaryBeside(path, NewFileMode, file, temporary))
        return fileError("cannot write", path, err);
    int err = writeAll(file.fd(), bytes, fileFault(FileStep::Write, path, temporary));
    if (!err)
        keepPermissions(file.fd(), path);
    if (const int closeErr = file.close(); !err)
        err = closeErr;
    if (err) {
        ::unlink(temporary.c_str());
        return fileError("cannot write", path, err);
    }
    return replaceWith(temporary, path);
}

Status writeFileAtomicKeepingTail(const std::string &path, std::string_view head)
{
    // Whatever lies at the path and is no plain file (a pipe, a folder) has no tail to keep.
    FileHandle old(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    const bool hasTail = old.fd() >= 0 && ::fstat(old.fd(), &info) == 0 && S_ISREG(info.st_mode)
                         && uint64_t(info.st_size) > head.size();
    if (!hasTail)
        return writeFileAtomic(path, head);
    if (::lseek(old.fd(), off_t(head.size()), SEEK_SET) < 0)
        return fileError("cannot read", path, errno);

    FileHandle file;
    std::string temporary;
    if (const int err = createTemporaryBeside(path, NewFileMode, file, temporary))
        return fileError("cannot write", path, err);
    const int fault = fileFault(FileStep::Write, path, temporary);
    int err = writeAll(file.fd(), head, fault);
    if (!err)
        err = copyAll(old.fd(), file.fd(), uint64_t(info.st_size) - head.size(), fault);
    if (!err)
        keepPermissions(file.fd(), path);
    if (const int closeErr = file.close(); !err)
        err = closeErr;
    if (err) {
        ::unlink(temporary.c_str());
        return fileError("cannot write", path, err);
    }
    return replaceWith(temporary, path);
}

Status copyFileAtomic(const std::string &from, const std::string &to)
{
    // Not blocking on open: a pipe put where a data file should be must not hang the launcher.
    FileHandle source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (source.fd() < 0)
        return fileError("cannot read", from, errno);
    struct stat info {};
    if (::fstat(source.fd(), &info) != 0)
        return fileError("cannot read", from, errno);
    if (!S_ISREG(info.st_mode))
        return makeError(ErrorKind::Io, "cannot copy \"" + from + "\": it is not a plain file");

    FileHandle file;
    std::string temporary;
    if (const int err = createTemporaryBeside(to, S_IRUSR | S_IWUSR, file, temporary))
        return fileError("cannot write", to, err);
    int err = copyAll(source.fd(), file.fd(), uint64_t(info.st_size), fileFault(FileStep::Write, to, temporary));
    if (!err)
        ::fchmod(file.fd(), info.st_mode & PermissionBits);
    if (const int closeErr = file.close(); !err)
        err = closeErr;
    if (err) {
        ::unlink(temporary.c_str());
        return makeError(ErrorKind::Io, "cannot copy \"" + from + "\" to \"" + to + "\": " + std::strerror(err));
    }
    return replaceWith(temporary, to);
}

Status removeFile(const std::string &path)
{
    int err = fileFault(FileStep::Remove, path);
    if (!err && ::unlink(path.c_str()) != 0)
        err = errno;
    if (err && err != ENOENT)
        return fileError("cannot delete", path, err);
    return {};
}

Status ensureFileExists(const std::string &path)
{
    // Exclusive: whatever has the name already, a dangling link included, counts as there, so
    // nothing is ever created at the far end of a link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
    if (fd < 0) {
        const int err = errno;
        return err == EEXIST ? Status() : Status(fileError("cannot create", path, err));
    }
    ::close(fd);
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
