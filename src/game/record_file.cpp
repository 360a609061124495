// The record file's system calls: the check of its name, exclusive
// creation, whole-game writes, the cut back after a failed write, the sync,
// and removal when empty.
#include "game/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "screen/escaped.h"

namespace {

std::string failure(const char* what, const std::string& path, int error)
{
    return std::string("velk: ") + what + " the record " + escaped(path) + ": " + std::strerror(error);
}

std::string directory_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The directory that holds the file's name, synced so that a new file's
// name survives a crash as well as its contents.
void sync_directory(const record_file& f)
{
    const int fd = open(f.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Writes all of `text` at `at`, taken up again after a short write.
bool write_all_at(int fd, std::string_view text, off_t at, int& error)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void cut_back(const record_file& f, off_t length)
{
    while (ftruncate(f.fd, length) != 0 && errno == EINTR) {
    }
}

// True when `path` still names the open file (nobody has put another file
// in its place).
bool names_the_file(const record_file& f)
{
    struct stat opened {};
    struct stat named {};
    return fstat(f.fd, &opened) == 0 && lstat(f.path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The end of a record: an empty one still named by its path is removed, one
// with games in it is synced. False when the sync fails, errno saying why.
// Safe in a signal handler.
bool remove_empty_or_sync(const record_file& f, bool empty)
{
    if (empty) {
        if (names_the_file(f))
            unlink(f.path.c_str());
        return true;
    }
    return fsync(f.fd) == 0;
}

// Why no file could be made at `f.path`, as the errno that creating it
// would give; 0 when nothing speaks against it. The name is looked at
// first (a missing directory on the way, a name too long), then the
// directory that would hold it.
int why_not_creatable(const record_file& f)
{
    if (f.path.empty())
        return ENOENT;
    struct stat named {};
    if (lstat(f.path.c_str(), &named) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    if (f.path.back() == '/')
        return EISDIR;  // a name for a directory: open would refuse it so
    if (faccessat(AT_FDCWD, f.directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

}  // namespace

std::string match_file_path(const std::string& path, int k)
{
    if (k <= 1)
        return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const bool extension = dot != std::string::npos && dot > name;
    const std::size_t at = extension ? dot : path.size();
    return path.substr(0, at) + "-" + std::to_string(k) + path.substr(at);
}

// Nothing is created here, not even for a moment: a file made and removed
// at once to try the name would be left behind by a signal or a kill -9
// between the two, which is the empty file a run that records nothing must
// not leave. What this check cannot foresee (the file made by someone
// meanwhile, no room for a new file, a name the file system refuses) comes
// out when the file is created, as a failed write.
record_check check_record_file(const char* path, record_file& f, std::string& message)
{
    f = record_file{};
    f.path = path;
    f.directory = directory_of(f.path);
    const int error = why_not_creatable(f);
    if (error == 0)
        return record_check::can_create;
    if (error == EEXIST) {
        message = "velk: the record " + escaped(f.path) + " already exists; velk does not write over it or add to it";
        return record_check::exists;
    }
    message = failure("cannot create", f.path, error);
    return record_check::cannot_create;
}

bool create_record_file(record_file& f, std::string& message)
{
    f.fd = open(f.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f.fd >= 0)
        return true;
    message = failure("cannot write", f.path, errno);
    return false;
}

bool reopen_record_file(record_file& f, const std::string& path, off_t whole, std::string_view tail,
                        std::string& message)
{
    f = record_file{};
    f.path = path;
    f.directory = directory_of(f.path);
    f.whole = whole;
    f.tail = tail;
    f.fd = open(f.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (f.fd >= 0)
        return true;
    message = failure("cannot write", f.path, errno);
    return false;
}

bool append_record(record_file& f, const std::string& text, std::string& message)
{
    int error = 0;
    if (!write_all_at(f.fd, text, f.whole, error)) {
        cut_back(f, f.whole);  // no part of a game stays: back to the last whole one
        int ignored = 0;
        if (!f.tail.empty() && !write_all_at(f.fd, f.tail, f.whole, ignored))
            cut_back(f, f.whole);
        message = failure("cannot write", f.path, error);
        return false;
    }
    f.whole += static_cast<off_t>(text.size());
    if (text.size() < f.tail.size())
        cut_back(f, f.whole);  // the end of the longer text that an earlier run left
    f.tail.clear();
    return true;
}

bool close_record_file(record_file& f, std::string& message)
{
    if (f.fd < 0)
        return true;
    const bool ok = remove_empty_or_sync(f, f.whole == 0);
    if (!ok)
        message = failure("cannot write", f.path, errno);
    close(f.fd);
    f.fd = -1;
    sync_directory(f);
    return ok;
}

void write_record_at_signal(const record_file& f, off_t at, std::string_view text, bool newline)
{
    if (f.fd < 0)
        return;
    const int saved = errno;
    cut_back(f, at);
    int error = 0;
    if (!write_all_at(f.fd, text, at, error) ||
        (newline && !write_all_at(f.fd, "\n", at + static_cast<off_t>(text.size()), error)))
        cut_back(f, at);
    struct stat now {};
    remove_empty_or_sync(f, fstat(f.fd, &now) == 0 && now.st_size == 0);
    sync_directory(f);
    errno = saved;
}
