// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <utility>
#include <vector>

namespace tallimer {
namespace {

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int MAX_LINKS = 40;
constexpr char TEMPORARY_SUFFIX[] = ".tmp";

ReplaceHook g_replaceHook = nullptr;

// A descriptor closed with its owner.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() { Reset(); }
  Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }
  int Release() { return std::exchange(m_fd, -1); }

 private:
  void Reset() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  int m_fd;
};

// Where a save goes: a folder, held open, every link on the way to it followed,
// and a name in it that is not a link (or is one that was not to be followed).
struct SavePlace {
  Fd folderFd;
  std::string folder;  // its path as it was walked: "/", or from "/" or "." through real folders
  std::string name;
};

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The folder above `folder`, whose parts are real folders (no links), so that
// ".." can be taken by the text.
std::string Parent(const std::string& folder) {
  if (folder == "/") return folder;
  if (folder == "." || (folder.size() >= 3 && folder.compare(folder.size() - 3, 3, "/..") == 0)) {
    return folder + "/..";
  }
  const size_t slash = folder.rfind('/');
  return slash == 0 ? "/" : folder.substr(0, slash);
}

// The names of a path, in order. A final slash stands for a folder: it becomes a
// last ".", after which no file name is left.
std::vector<std::string> Names(const std::string& path) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (!path.empty() && path.back() == '/') names.emplace_back(".");
  return names;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks), which a
// path resolved here by hand would otherwise escape: a link in a sticky
// world-writable folder is followed only by its owner, or when the folder's owner
// owns it too.
bool MayFollow(int folderFd, const struct stat& link) {
  if (link.st_uid == geteuid()) return true;
  struct stat dir {};
  if (fstat(folderFd, &dir) != 0) return false;
  constexpr mode_t SHARED = S_ISVTX | S_IWOTH;
  return (dir.st_mode & SHARED) != SHARED || dir.st_uid == link.st_uid;
}

// The target of the link that `linkFd` holds (opened with O_PATH), whose size
// its status gave.
bool ReadLink(int linkFd, size_t sizeHint, std::string& target) {
  std::string buffer(sizeHint + 1, '\0');
  for (;;) {
    const ssize_t n = readlinkat(linkFd, "", buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      target.assign(buffer, 0, static_cast<size_t>(n));
      return !target.empty();
    }
    if (buffer.size() > PATH_MAX) return false;
    buffer.resize(buffer.size() * 2);
  }
}

// A folder held for the names in it, as the kernel holds the folders of a path
// it looks up: searching it is all it takes, as with a path.
Fd OpenFolder(int at, const char* name) {
  return Fd(openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder itself, to be read or synced.
Fd OpenContents(const Fd& folder) {
  return Fd(openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Follows the link `name` of the folder `at` (`folderFd`, walked as `folder`):
// its target's names go before the `rest` of the path, from the root for an
// absolute one. The link is opened itself, so that the owner MayFollow judges
// and the target read are those of one link. A folder found there instead (put
// back since it was looked at) goes before the rest, to be walked as one.
bool FollowLink(int at, const std::string& name, Fd& folderFd, std::string& folder,
                std::deque<std::string>& rest) {
  const Fd link(openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!link.IsOpen() || fstat(link.Get(), &st) != 0) return false;
  if (!S_ISLNK(st.st_mode)) {
    if (!rest.empty() && !S_ISDIR(st.st_mode)) return false;
    rest.push_front(name);
    return true;
  }
  std::string target;
  if (!MayFollow(at, st) || !ReadLink(link.Get(), static_cast<size_t>(st.st_size), target)) {
    return false;
  }
  if (target[0] == '/') {
    folderFd = OpenFolder(AT_FDCWD, "/");
    folder = "/";
  }
  const std::vector<std::string> targetNames = Names(target);
  rest.insert(rest.begin(), targetNames.begin(), targetNames.end());
  return true;
}

// Follows the path name by name as the kernel would, links included (each one
// under MayFollow; the last name's only with `bFollowLast`), to the folder and
// name a save replaces or creates. Each folder is opened relative to the one
// before and never through a link: a name is looked at and then used by one
// descriptor, so that a link put in place of a folder between the two is not
// followed unchecked. False when the path leads nowhere a file could be: a
// missing folder, a file used as a folder, a refused link, too many links, or a
// folder at its end.
bool FindSavePlace(const std::string& path, bool bFollowLast, SavePlace& place) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::vector<std::string> names = Names(path);
  std::deque<std::string> rest(names.begin(), names.end());
  std::string folder = path[0] == '/' ? "/" : ".";
  Fd folderFd = OpenFolder(AT_FDCWD, folder.c_str());
  int nLinks = 0;
  while (folderFd.IsOpen() && !rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      folderFd = OpenFolder(folderFd.Get(), "..");
      folder = Parent(folder);
      continue;
    }
    const int at = folderFd.Get();
    if (rest.empty()) {
      struct stat st {};
      if (fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // Nothing there yet: the save creates the file.
        if (errno != ENOENT) return false;
      } else if (S_ISLNK(st.st_mode) && bFollowLast) {
        if (++nLinks > MAX_LINKS || !FollowLink(at, name, folderFd, folder, rest)) return false;
        continue;
      }
      place.folderFd = std::move(folderFd);
      place.folder = folder;
      place.name = name;
      return true;
    }
    Fd next = OpenFolder(at, name.c_str());
    if (next.IsOpen()) {
      folderFd = std::move(next);
      folder = Join(folder, name);
      continue;
    }
    // ENOTDIR is also what a link gives here.
    if (errno != ENOTDIR) return false;
    if (++nLinks > MAX_LINKS || !FollowLink(at, name, folderFd, folder, rest)) return false;
  }
  return false;  // the path names a folder, or a folder on the way could not be opened
}

// Under a file-size limit the kernel ends a process that writes past it with
// SIGXFSZ. Held back while a save writes, the signal leaves a failed write
// (EFBIG), as a full disk does, and is then dropped. A signal that was already
// waiting is not ours to drop.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&m_signal);
    sigaddset(&m_signal, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &m_signal, &m_previous);
    sigset_t pending;
    m_bWasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }
  ~FileSizeSignalHeld() {
    if (!m_bWasPending) {
      const timespec none{0, 0};
      while (sigtimedwait(&m_signal, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t m_signal;
  sigset_t m_previous;
  bool m_bWasPending = false;
};

bool WriteAll(int fd, const std::string& bytes) {
  const FileSizeSignalHeld held;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// The new file takes over the old one's owner and group where this process may
// set them (root may; another user may keep the group where he belongs to it),
// then its permission bits, but never set-user-id or set-group-id: those must not
// reach a file that root has just written.
bool TakeOver(int fd, const struct stat& old) {
  const auto notAllowed = [] { return errno == EPERM || errno == EINVAL; };
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (!notAllowed()) return false;
    if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && !notAllowed()) return false;
  }
  return fchmod(fd, old.st_mode & 01777) == 0;
}

// The part of a temporary file's name that nobody can foresee: 16 hex digits
// from the kernel's random source. A name made of the process number and a count
// could be taken in advance by another user of a shared folder, and the save
// would find every name it tries taken.
bool RandomPart(std::string& part) {
  unsigned char bytes[8];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  static const char HEX[] = "0123456789abcdef";
  part.clear();
  for (const unsigned char b : bytes) {
    part += HEX[b >> 4];
    part += HEX[b & 0x0f];
  }
  return true;
}

// Creates a new, empty file beside `name` for the next contents,
// `<name>.<pid>-<random>.tmp`; -1 on failure.
int CreateTemporary(int dirFd, const std::string& name, mode_t mode, std::string& tempName) {
  std::string random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!RandomPart(random)) return -1;
    tempName = name + "." + std::to_string(getpid()) + "-" + random + TEMPORARY_SUFFIX;
    const int fd = openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool ReplaceIn(const SavePlace& place, const std::string& bytes) {
  const Fd contents = OpenContents(place.folderFd);
  if (!contents.IsOpen()) return false;
  const int dirFd = contents.Get();
  const char* const name = place.name.c_str();
  struct stat old {};
  bool bHasOld = false;
  if (fstatat(dirFd, name, &old, AT_SYMLINK_NOFOLLOW) == 0) {
    // Only a regular file is replaced. A link found here now was put in since the
    // path was followed, and is not followed.
    if (!S_ISREG(old.st_mode)) return false;
    bHasOld = true;
    // A file the user made read-only is not replaced, as it could not be rewritten.
    if (faccessat(dirFd, name, W_OK, 0) != 0) return false;
  } else if (errno != ENOENT) {
    return false;
  }

  std::string tempName;
  // Nobody else may read the new contents before they have the old file's bits.
  const int fd = CreateTemporary(dirFd, place.name, bHasOld ? 0600 : 0666, tempName);
  if (fd < 0) return false;
  bool ok = (!bHasOld || TakeOver(fd, old)) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && g_replaceHook != nullptr) {
    ok = g_replaceHook(Join(place.folder, tempName), Join(place.folder, place.name));
  }
  if (ok) ok = renameat(dirFd, tempName.c_str(), dirFd, name) == 0;
  if (!ok) {
    unlinkat(dirFd, tempName.c_str(), 0);
    return false;
  }
  // Makes the rename itself durable; a failure only loses that guarantee.
  fsync(dirFd);
  return true;
}

// Whether `entry` is the name of a temporary file of a save of `name`; `pid` is
// then the process that made it.
bool IsTemporaryOf(const std::string& entry, const std::string& name, pid_t& pid) {
  const std::string suffix = TEMPORARY_SUFFIX;
  if (entry.size() <= name.size() + 1 + suffix.size() || entry.compare(0, name.size(), name) != 0 ||
      entry[name.size()] != '.' ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string middle =
      entry.substr(name.size() + 1, entry.size() - name.size() - 1 - suffix.size());
  const size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 10) {
    return false;
  }
  // The process number, then the count of earlier versions or the random part.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    if (i != dash && !isDigit(c) && (i < dash || c < 'a' || c > 'f')) return false;
  }
  const long long number = std::stoll(middle.substr(0, dash));
  if (number <= 0 || number > INT_MAX) return false;
  pid = static_cast<pid_t>(number);
  return true;
}

// A process that may still write its temporary file: any process of that number
// that exists, whoever it belongs to.
bool IsRunning(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

void RemoveStaleTemporariesIn(const SavePlace& place) {
  Fd contents = OpenContents(place.folderFd);
  DIR* const dir = contents.IsOpen() ? fdopendir(contents.Get()) : nullptr;
  if (dir == nullptr) return;
  contents.Release();  // the listing's now
  // Listed first: what happens to a folder's entries while it is being read is
  // left open.
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    pid_t pid = 0;
    if (IsTemporaryOf(entry->d_name, place.name, pid) && !IsRunning(pid)) {
      stale.emplace_back(entry->d_name);
    }
  }
  const int dirFd = place.folderFd.Get();
  for (const std::string& entry : stale) {
    struct stat st {};
    if (fstatat(dirFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid()) {
      unlinkat(dirFd, entry.c_str(), 0);
    }
  }
  closedir(dir);
}

}  // namespace

ReplaceHook SetReplaceHook(ReplaceHook hook) { return std::exchange(g_replaceHook, hook); }

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  SavePlace place;
  return FindSavePlace(path, true, place) && ReplaceIn(place, bytes);
}

void RemoveStaleTemporaries(const std::string& path) {
  // Beside the path itself, where saves made them while it was a file, and beside
  // the end of its links, where saves make them now.
  for (const bool bFollowLast : {false, true}) {
    SavePlace place;
    if (FindSavePlace(path, bFollowLast, place)) RemoveStaleTemporariesIn(place);
  }
}

}  // namespace tallimer
