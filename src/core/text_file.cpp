#include "text_file.h"

#include "file_faults.h"
#include "strings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <random>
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
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr size_t CopyChunk = size_t(1) << 20;
constexpr size_t ReadChunk = size_t(1) << 16;
// Temporaries of the program's earlier builds carried no process number; one untouched this
// long belongs to a write that ended long ago.
constexpr auto OldStyleTemporaryAge = std::chrono::minutes(10);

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

    int fd() const { return m_fd; }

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

std::string temporaryBase(const std::string &target)
{
    std::string base = std::filesystem::path(target).filename().string();
    if (base.size() > TemporaryBaseLimit)
        base.resize(TemporaryBaseLimit);
    return "." + base + std::string(TemporaryMark);
}

bool isSuffixLetters(std::string_view text)
{
    return text.size() == TemporarySuffixLength
        && std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// A temporary of this program for the target that no running write owns: its name carries the
// number of a process that has ended (a write killed half-way), or it has the earlier builds'
// form and was left untouched for a while.
bool isLeftoverTemporary(const std::filesystem::directory_entry &entry, std::string_view base)
{
    const std::string name = entry.path().filename().string();
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
        return false;
    std::error_code ec;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec))
        return false;
    const std::string_view rest = std::string_view(name).substr(base.size());
    if (isSuffixLetters(rest)) {
        const auto changed = entry.last_write_time(ec);
        return !ec && std::filesystem::file_time_type::clock::now() - changed > OldStyleTemporaryAge;
    }
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || !isSuffixLetters(rest.substr(dash + 1)))
        return false;
    const std::string_view digits = rest.substr(0, dash);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 9)
        return false;
    const pid_t owner = pid_t(std::stol(std::string(digits)));
    return owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH;
}

void removeLeftoverTemporaries(const std::string &target)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    const std::string base = temporaryBase(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (isLeftoverTemporary(*it, base))
            ::unlink(it->path().c_str());
    }
}

// A new file beside the target under a name nobody can foresee, created exclusively: whatever
// already has the name (a link planted there included) makes the attempt fail, and the next
// attempt takes another name. The leading dot keeps half-written files out of folder listings;
// the process number tells a later write whether the writer still runs.
int createTemporaryBeside(const std::string &target, int &fd, std::string &temporary)
{
    const std::filesystem::path targetPath(target);
    const std::string base = temporaryBase(target);
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = (targetPath.parent_path() / (base + std::to_string(::getpid()) + "-" + randomSuffix())).string();
        if (const int err = fileFault(FileStep::CreateTemporary, target, temporary))
            return err;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
        if (fd >= 0)
            return 0;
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

// One read of up to want bytes at the descriptor's position, or -1 with errno set. The tests'
// read fault ends the file's bytes at its offset with its error.
ssize_t readSome(int fd, char *out, size_t want, uint64_t position, const std::optional<ReadFault> &fault)
{
    if (fault) {
        if (position >= fault->after) {
            errno = fault->error;
            return -1;
        }
        want = size_t(std::min<uint64_t>(want, fault->after - position));
    }
    ssize_t n;
    do
        n = ::read(fd, out, want);
    while (n < 0 && errno == EINTR);
    return n;
}

// Copies to the end of the source, inside the kernel where the file systems allow it, else
// through a buffer. An injected write fault stops the copy half-way through the expected size;
// a read fault goes through the buffer, where it can strike.
int copyAll(int in, int out, uint64_t expectedSize, int fault, const std::optional<ReadFault> &readFault)
{
    const uint64_t limit = fault ? expectedSize / 2 : std::numeric_limits<uint64_t>::max();
    uint64_t done = 0;
    bool inKernel = !readFault;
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
            if (n < 0 && errno == EINTR)
                continue;
        } else {
            buffer.resize(CopyChunk);
            n = readSome(in, buffer.data(), want, done, readFault);
            if (n > 0) {
                if (const int err = writeAll(out, std::string_view(buffer.data(), size_t(n)), 0))
                    return err;
            }
        }
        if (n < 0)
            return errno;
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

} // namespace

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

std::string notRegularFileReason(unsigned mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string notRegularFileAt(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    const std::string why = notRegularFileReason(info.st_mode);
    return why.empty() ? why : "cannot read \"" + path + "\": " + why;
}

Result<int> openRegularFile(const std::string &path)
{
    // Not blocking on open: a named pipe would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fileError("cannot read", path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return fileError("cannot read", path, err);
    }
    if (const std::string why = notRegularFileReason(info.st_mode); !why.empty()) {
        ::close(fd);
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": " + why);
    }
    // A regular file never blocks; the flag only matters for what was refused above.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Result<std::string> readWholeFile(const std::string &path)
{
    auto opened = openRegularFile(path);
    if (!opened)
        return opened.error();
    const FileHandle file(*opened);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        return fileError("cannot read", path, errno);
    const std::optional<ReadFault> fault = readFault(path);
    try {
        std::string text;
        // Room for the last read too, which finds the end: growing past the reserve would double
        // the buffer and, for a large file, briefly need three times its size.
        text.reserve(size_t(info.st_size) + ReadChunk);
        // To the end of the file as it is now: it may have grown since it was measured.
        for (;;) {
            const size_t done = text.size();
            text.resize(done + ReadChunk);
            const ssize_t n = readSome(file.fd(), text.data() + done, ReadChunk, done, fault);
            if (n < 0)
                return fileError("cannot read", path, errno);
            text.resize(done + size_t(n));
            if (n == 0)
                return text;
        }
    } catch (const std::bad_alloc &) {
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": there is not enough memory to hold it ("
                                            + std::to_string(info.st_size) + " bytes)");
    } catch (const std::length_error &) {
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": it is too large to hold in memory");
    }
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

std::string crLfText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out.append(text.substr(start, i - start)).append(CrLf);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        out.append(text.substr(start)).append(CrLf);
    return out;
}

Result<std::string> readLinesAsCrLfText(const std::string &path)
{
    auto text = readWholeFile(path);
    if (!text)
        return text.error();
    try {
        return crLfText(*text);
    } catch (const std::bad_alloc &) {
        return makeError(ErrorKind::Io, "cannot read \"" + path + "\": there is not enough memory to hold it");
    }
}

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    if (!m_old.empty())
        ::unlink(m_old.c_str());
}

Status AtomicFile::keepOld()
{
    m_keptOld = true;
    struct stat info {};
    if (::lstat(m_target.c_str(), &info) != 0)
        return errno == ENOENT ? Status() : Status(fileError("cannot keep the old version of", m_target, errno));
    const std::string base = temporaryBase(m_target);
    const std::filesystem::path folder = std::filesystem::path(m_target).parent_path();
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        std::string name = (folder / (base + std::to_string(::getpid()) + "-" + randomSuffix())).string();
        // A second name for the same file (a link itself is linked, not followed).
        if (::link(m_target.c_str(), name.c_str()) == 0) {
            m_old = std::move(name);
            return {};
        }
        if (errno != EEXIST)
            return fileError("cannot keep the old version of", m_target, errno);
    }
    return fileError("cannot keep the old version of", m_target, EEXIST);
}

void AtomicFile::rollBack()
{
    if (!m_committed || !m_keptOld)
        return;
    if (!m_old.empty()) {
        if (::rename(m_old.c_str(), m_target.c_str()) == 0)
            m_old.clear();
    } else {
        ::unlink(m_target.c_str());
    }
    m_committed = false;
}

Status AtomicFile::fail(Error error)
{
    if (!m_failure)
        m_failure = std::move(error);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    return *m_failure;
}

Status AtomicFile::start()
{
    if (m_failure)
        return *m_failure;
    if (m_started)
        return {};
    m_started = true;
    removeLeftoverTemporaries(m_target);
    if (const int err = createTemporaryBeside(m_target, m_fd, m_temporary)) {
        m_temporary.clear();
        return fail(fileError("cannot write", m_target, err));
    }
    m_writeFault = fileFault(FileStep::Write, m_target, m_temporary);
    return {};
}

Status AtomicFile::write(std::string_view bytes)
{
    if (Status started = start(); !started)
        return started;
    if (const int err = writeAll(m_fd, bytes, m_writeFault))
        return fail(fileError("cannot write", m_target, err));
    return {};
}

Status AtomicFile::copyFrom(const std::string &source, uint64_t offset, bool takePermissions)
{
    if (Status started = start(); !started)
        return started;
    auto opened = openRegularFile(source);
    if (!opened)
        return fail(makeError(ErrorKind::Io, "cannot copy \"" + source + "\" to \"" + m_target
                                                 + "\": " + opened.error().message));
    const FileHandle in(*opened);
    struct stat info {};
    if (::fstat(in.fd(), &info) != 0)
        return fail(fileError("cannot read", source, errno));
    if (offset > 0 && ::lseek(in.fd(), off_t(offset), SEEK_SET) < 0)
        return fail(fileError("cannot read", source, errno));
    const uint64_t size = uint64_t(info.st_size) > offset ? uint64_t(info.st_size) - offset : 0;
    std::optional<ReadFault> fault = readFault(source);
    if (fault)
        fault->after = fault->after > offset ? fault->after - offset : 0;
    if (const int err = copyAll(in.fd(), m_fd, size, m_writeFault, fault))
        return fail(makeError(ErrorKind::Io,
                              "cannot copy \"" + source + "\" to \"" + m_target + "\": " + std::strerror(err)));
    if (takePermissions) {
        m_takePermissionsFromSource = true;
        m_sourcePermissions = info.st_mode & PermissionBits;
    }
    return {};
}

Status AtomicFile::commit()
{
    // A file nothing was written to is still a (now empty) new version.
    if (Status started = start(); !started)
        return started;
    if (m_takePermissionsFromSource)
        ::fchmod(m_fd, mode_t(m_sourcePermissions));
    else
        keepPermissions(m_fd, m_target);
    const int fd = std::exchange(m_fd, -1);
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0)
        return fail(fileError("cannot write", m_target, errno));
    int err = fileFault(FileStep::Rename, m_target, m_temporary);
    if (!err && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        err = errno;
    if (err)
        return fail(fileError("cannot replace", m_target, err));
    m_temporary.clear();
    m_committed = true;
    return {};
}

Status writeFileAtomic(const std::string &path, std::string_view bytes)
{
    AtomicFile file(path);
    (void)file.write(bytes);
    return file.commit();
}

Status writeFileAtomicKeepingTail(const std::string &path, std::string_view head)
{
    // Whatever lies at the path and is no regular file (a pipe, a folder) has no tail to keep.
    struct stat info {};
    const bool hasTail = ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
                         && uint64_t(info.st_size) > head.size();
    AtomicFile file(path);
    (void)file.write(head);
    if (hasTail)
        (void)file.copyFrom(path, head.size());
    return file.commit();
}

Status copyFileAtomic(const std::string &from, const std::string &to)
{
    AtomicFile file(to);
    (void)file.copyFrom(from, 0, true);
    return file.commit();
}

Status refuseFolderLinks(const std::string &base, std::string_view below)
{
    std::filesystem::path folder(base);
    for (const auto &part : std::filesystem::path(below)) {
        if (part.empty() || part == ".")
            continue;
        folder /= part;
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return {};
            return fileError("cannot use the folder", folder.string(), errno);
        }
        if (S_ISLNK(info.st_mode))
            return makeError(ErrorKind::Io, "the folder \"" + folder.string()
                                                + "\" is a link to another place; nothing is written through it");
        if (!S_ISDIR(info.st_mode))
            return makeError(ErrorKind::Io, "\"" + folder.string() + "\" is not a folder");
    }
    return {};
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
