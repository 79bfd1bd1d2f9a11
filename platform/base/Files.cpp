/*
 * Reads whole files into strings, answers questions about paths, and replaces files by way of a
 * temporary. WriteTemporary puts the bytes in a uniquely named file beside the target; WriteAtomic
 * then renames it over the target, while PutInPlace removes the target first. Most failures come
 * back as return values, some with an optional message, and a temporary whose writing or renaming
 * fails is unlinked.
 */
#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine::files {

std::optional<std::string> ReadAll(const std::string& path) {
    // One read into a buffer sized from the file (saves are megabytes; a stream copy doubles the work).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // open() accepts a directory for reading, so directories are turned away here and count as
    // unreadable.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // A file that grows while it is read (or reports no size, as some special files do) is read to its end.
    std::size_t want = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
    std::size_t done = 0;
    while (true) {
        // The one byte beyond the reported size leaves room for the read that returns 0: a 10-byte
        // file gets an 11-byte buffer, the first read fills 10 and the second finds the end
        // without growing it. With no reported size, a full 4096 bytes double to 8192.
        if (out.size() < done + 1) out.resize(std::max(want, out.size() * 2));
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return out;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::int64_t Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(s);
}

bool CreateDirectories(const std::string& dir, std::string* error) {
    // DirectoryOf gives an empty string for a bare name such as save.dat; that is the current
    // folder, which needs no creating.
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

// False both when the removal failed and when there was nothing to remove.
bool Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

// Holds the whole source in memory and flushes the result, as WriteAtomic does by default. A
// failed read leaves the target as it was.
bool Copy(const std::string& from, const std::string& to, std::string* error) {
    auto bytes = ReadAll(from);
    if (!bytes) {
        if (error) *error = "cannot read " + from;
        return false;
    }
    return WriteAtomic(to, *bytes, error);
}

std::string DirectoryOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::int64_t LastWriteMs(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return -1;
    // The file clock's own conversion: measuring its offset with two readings of now() moved the answer by
    // the time between them, so one file's time changed from call to call on a busy machine.
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
}

namespace {

// Writes `bytes` to a new temporary file beside `path` (flushed when `durable`) and gives its name.
std::optional<std::string> WriteTemporary(const std::string& path, std::string_view bytes, bool durable,
                                          std::string& error) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(path);
    if (!CreateDirectories(dir, &error)) return std::nullopt;
    // The process id keeps processes apart and the atomic counter keeps threads and repeated calls
    // apart: the first call in process 42, for a/save, writes a/save.tmp42_0. The shared folder
    // matters because rename() cannot move a file between file systems.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Takes the message first, because close() and unlink() may overwrite errno.
    auto fail = [&] {
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return std::nullopt;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        done += static_cast<std::size_t>(n);
    }
    if (durable && ::fsync(fd) != 0) return fail();
    // A failed close() does not go through fail(), which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return std::nullopt;
    }
    return tmp;
}

// Opens without O_CREAT, since the caller has just seen the node. Bytes accepted before a failure
// cannot be taken back.
bool WriteInto(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a lack of space.
            error = std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool RenameInto(const std::string& tmp, const std::string& path, std::string& error) {
    if (::rename(tmp.c_str(), path.c_str()) == 0) return true;
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace

bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error, bool durable) {
    std::string why;
    // A device or a pipe is written into, never renamed over: a temporary beside it would replace the node.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        if (WriteInto(path, bytes, why)) return true;
        if (error) *error = why;
        return false;
    }
    const auto tmp = WriteTemporary(path, bytes, durable, why);
    // A directory as target gets this far and fails in the rename, which also unlinks the
    // temporary.
    if (!tmp || !RenameInto(*tmp, path, why)) {
        if (error) *error = why;
        return false;
    }
    // The new name is recorded in the folder, so the folder is flushed too. This is best effort:
    // its outcome does not change the result.
    if (durable) {
        const std::string dir = DirectoryOf(path);
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

std::optional<std::string> WriteUnflushedTemporary(const std::string& path, std::string_view bytes,
                                                   std::string* error) {
    std::string why;
    auto tmp = WriteTemporary(path, bytes, false, why);
    if (!tmp && error) *error = why;
    return tmp;
}

bool PutInPlace(const std::string& temporary, const std::string& path, std::string* error) {
    std::string why;
    // A missing target is fine, since a first copy has nothing to replace. The temporary is gone
    // on return in either case: renamed, or unlinked after a failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        why = std::strerror(errno);
        ::unlink(temporary.c_str());
        if (error) *error = why;
        return false;
    }
    if (!RenameInto(temporary, path, why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

bool WriteUnflushedCopy(const std::string& path, std::string_view bytes, std::string* error) {
    const auto tmp = WriteUnflushedTemporary(path, bytes, error);
    return tmp && PutInPlace(*tmp, path, error);
}

}  // namespace engine::files
