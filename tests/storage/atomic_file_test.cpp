// SPDX-License-Identifier: GPL-3.0-or-later
// What a save may replace, what the new file keeps of the old one, and the
// temporary files that interrupted saves leave behind.
#include "atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "child_process.h"
#include "scoped_temp_dir.h"
#include "stored_files.h"

namespace tallimer {
namespace {

using test::NO_GROUP;
using test::NOBODY;
using test::ReadBytes;
using test::WriteBytes;
using test::WriteText;

// A user that is neither root nor nobody, and needs no entry in the user list.
constexpr uid_t STRANGER = 65533;

bool IsRoot() { return geteuid() == 0; }

struct stat LinkStatus(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

std::string LinkTarget(const std::string& path) {
  std::error_code error;
  return std::filesystem::read_symlink(path, error).string();
}

// ------------------------------------------------------------------ what is replaced

// A socket file bound for the life of the object.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~BoundSocket() { close(m_fd); }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int m_fd;
};

TEST(AtomicFileTest, ASpecialFileAtThePathOrAtTheEndOfALinkStaysWhatItWas) {
  struct Case {
    const char* what;
    mode_t type;
    bool bRootOnly;
  };
  // The device is a node of the test's own, with the numbers of the null device:
  // never one of the system's, which a faulty save would replace.
  const Case cases[] = {
      {"FIFO", S_IFIFO, false},
      {"character device", S_IFCHR, true},
      {"socket", S_IFSOCK, false},
      {"folder", S_IFDIR, false},
  };
  const dev_t DEVICE = makedev(1, 3);
  for (const Case& c : cases) {
    for (const bool bThroughLink : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bThroughLink ? " at the end of a link" : " at the path"));
      if (c.bRootOnly && !IsRoot()) continue;  // only root may make a device node
      test::ScopedTempDir dir;
      std::unique_ptr<BoundSocket> socketFile;
      if (c.type == S_IFSOCK) {
        socketFile = std::make_unique<BoundSocket>("node");
      } else if (c.type == S_IFDIR) {
        ASSERT_EQ(mkdir("node", 0755), 0);
      } else {
        ASSERT_EQ(mknod("node", c.type | 0666, c.type == S_IFCHR ? DEVICE : 0), 0);
      }
      std::vector<std::string> names = {"node"};
      std::string path = "node";
      if (bThroughLink) {
        std::filesystem::create_symlink("node", "Euro.cfg");
        names.insert(names.begin(), "Euro.cfg");
        path = "Euro.cfg";
      }

      EXPECT_EQ(WriteText(path, "BGCOLOR=2\r\n"), -1);
      const struct stat node = LinkStatus("node");
      EXPECT_EQ(node.st_mode & S_IFMT, c.type);
      if (c.type == S_IFCHR) {
        EXPECT_EQ(node.st_rdev, DEVICE);
      }
      if (bThroughLink) {
        EXPECT_EQ(LinkTarget("Euro.cfg"), "node");
      }
      EXPECT_EQ(dir.Names(), names) << "nothing new beside it";
    }
  }
}

TEST(AtomicFileTest, ALinkInASharedFolderIsFollowedOnlyWhereTheKernelWouldLetTheUserFollowIt) {
  if (!IsRoot()) GTEST_SKIP() << "links of other users are made as root";
  struct Case {
    const char* what;
    std::string path;  // written by nobody
    bool bFollowed;
  };
  // own/Euro.cfg is nobody's file; links to it in a sticky world-writable folder
  // (as /tmp is), owned by various users, and one in a world-writable folder
  // without the sticky bit.
  const Case cases[] = {
      {"another user's link in a sticky world-writable folder", "shared/stranger.cfg", false},
      {"the user's own link there", "shared/nobody.cfg", true},
      {"a link of the folder's owner there", "shared/root.cfg", true},
      {"another user's link in a folder without the sticky bit", "open/stranger.cfg", true},
      {"another user's link to a folder, on the way", "shared/folder/Euro.cfg", false},
      {"the user's own link through another user's link", "own/via.cfg", false},
  };
  test::ScopedTempDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(mkdir("own", 0755), 0);
  ASSERT_EQ(chown("own", NOBODY, NO_GROUP), 0);
  ASSERT_EQ(mkdir("shared", 01777), 0);
  ASSERT_EQ(chmod("shared", 01777), 0);  // whatever the umask
  ASSERT_EQ(mkdir("open", 0777), 0);
  ASSERT_EQ(chmod("open", 0777), 0);
  const auto makeLink = [](const char* target, const char* link, uid_t owner) {
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(lchown(link, owner, owner), 0) << link;
  };
  makeLink("../own/Euro.cfg", "shared/stranger.cfg", STRANGER);
  makeLink("../own/Euro.cfg", "shared/nobody.cfg", NOBODY);
  makeLink("../own/Euro.cfg", "shared/root.cfg", 0);
  makeLink("../own/Euro.cfg", "open/stranger.cfg", STRANGER);
  makeLink("../own", "shared/folder", STRANGER);
  makeLink("../shared/stranger.cfg", "own/via.cfg", NOBODY);
  const std::vector<std::string> sharedNames = test::ScopedTempDir::NamesIn("shared");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("own/Euro.cfg", "old\r\n");
    ASSERT_EQ(chown("own/Euro.cfg", NOBODY, NO_GROUP), 0);
    const std::string path = c.path;
    const int result = test::RunInChild([&path] {
      if (!test::BecomeOrdinaryUser()) return 10;
      const int written = WriteText(path, "new\n");
      return written == 4 ? 1 : written == -1 ? 0 : 11;
    });
    EXPECT_EQ(result, c.bFollowed ? 1 : 0);
    EXPECT_EQ(ReadBytes("own/Euro.cfg"), c.bFollowed ? "new\r\n" : "old\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(c.path) || !c.bFollowed);
    EXPECT_EQ(test::ScopedTempDir::NamesIn("shared"), sharedNames);
    EXPECT_EQ(test::ScopedTempDir::NamesIn("own"),
              (std::vector<std::string>{"Euro.cfg", "via.cfg"}));
  }
  ASSERT_EQ(chmod(".", 0700), 0);
}

// ------------------------------------------------------------------ what the new file keeps

TEST(AtomicFileTest, TheNewFileKeepsTheOwnerAndThePermissionsButNeverSetId) {
  struct Case {
    mode_t before;
    mode_t after;
  };
  const Case cases[] = {
      {0640, 0640}, {0604, 0604}, {04755, 0755}, {02750, 0750}, {06711, 0711},
  };
  test::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before));
    WriteBytes("out.txt", "old\r\n");
    // Root writes a file of another user's: it stays his.
    if (IsRoot()) {
      ASSERT_EQ(chown("out.txt", NOBODY, NO_GROUP), 0);
    }
    ASSERT_EQ(chmod("out.txt", c.before), 0);
    EXPECT_EQ(WriteText("out.txt", "new\n"), 4);
    EXPECT_EQ(ReadBytes("out.txt"), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat("out.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    EXPECT_EQ(st.st_uid, IsRoot() ? NOBODY : geteuid());
    EXPECT_EQ(st.st_gid, IsRoot() ? NO_GROUP : getegid());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
  }
}

// ------------------------------------------------------------------ left-over temporaries

TEST(AtomicFileTest, TemporariesOfEndedProcessesAreRemovedAndNothingElse) {
  test::ScopedTempDir dir;
  const std::string dead = std::to_string(test::EndedProcess());
  const std::string alive = std::to_string(getpid());
  const std::string other = std::to_string(getppid());  // runs, and may be another user's
  const std::vector<std::string> removed = {
      "Euro.cfg." + dead + "-0.tmp",
      "Euro.cfg." + dead + "-17.tmp",
      "Euro.htm." + dead + "-3.tmp",
      "results.txt." + dead + "-1.tmp",
      "Euro.cfg." + dead + "-0123456789abcdef.tmp",  // as saves name them now
      "Euro.htm." + dead + "-f00dfeedc0ffee42.tmp",
  };
  const std::vector<std::string> kept = {
      "Euro.cfg",
      "Euro.cfg." + alive + "-0.tmp",  // a save of this process
      "Euro.cfg." + other + "-2.tmp",
      "Euro.cfg.tmp",
      "Euro.cfg." + dead + ".tmp",
      "Euro.cfg." + dead + "-.tmp",
      "Euro.cfg.-1.tmp",
      "Euro.cfg.0-1.tmp",
      "Euro.cfg.x" + dead + "-1.tmp",
      "Euro.cfg." + dead + "-1.tmp.old",
      "Euro.cfg.99999999999-1.tmp",
      "Euro.cfgx." + dead + "-1.tmp",
      "other.cfg." + dead + "-1.tmp",
      "Euro.cfg." + dead + "-2.tmp.d",
      "Euro.cfg." + dead + "-0123456789ABCDEF.tmp",
      "Euro.cfg." + dead + "-0123456789abcdeg.tmp",
      "Euro.cfg.f" + dead + "-0123456789abcdef.tmp",
  };
  for (const std::string& name : removed) WriteBytes(name, "partial");
  WriteBytes(removed[0], "");
  for (const std::string& name : kept) WriteBytes(name, "x");
  // Not a file of a save: a folder and a link with such names stay.
  const std::string folder = "Euro.cfg." + dead + "-5.tmp";
  const std::string link = "Euro.cfg." + dead + "-6.tmp";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::filesystem::create_symlink("Euro.cfg", link);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {folder, link});
  if (IsRoot()) {
    // Another user's file is not ours to remove.
    const std::string foreign = "Euro.htm." + dead + "-9.tmp";
    WriteBytes(foreign, "x");
    ASSERT_EQ(chown(foreign.c_str(), NOBODY, NO_GROUP), 0);
    expected.push_back(foreign);
  }
  std::sort(expected.begin(), expected.end());

  for (const char* path : {"Euro.cfg", "Euro.htm", "results.txt", "missing/Euro.cfg", ""}) {
    RemoveStaleTemporaries(path);
  }
  EXPECT_EQ(dir.Names(), expected);
}

TEST(AtomicFileTest, TemporariesAreRemovedBesideALinkAndBesideItsEnd) {
  test::ScopedTempDir dir;
  const std::string dead = std::to_string(test::EndedProcess());
  ASSERT_EQ(mkdir("real", 0755), 0);
  WriteBytes("real/target.cfg", "x");
  WriteBytes("real/target.cfg." + dead + "-0.tmp", "partial");
  WriteBytes("real/other.cfg." + dead + "-0.tmp", "partial");
  WriteBytes("Euro.cfg." + dead + "-0.tmp", "partial");  // from when it was a file
  std::filesystem::create_symlink("real/target.cfg", "Euro.cfg");
  RemoveStaleTemporaries("Euro.cfg");
  EXPECT_EQ(test::ScopedTempDir::NamesIn("real"),
            (std::vector<std::string>{"other.cfg." + dead + "-0.tmp", "target.cfg"}));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Euro.cfg", "real"}));
}

// The temporary file of a save killed before its rename, as the next start of the
// program finds it.
bool KillBeforeTheRename(const std::string&, const std::string&) {
  kill(getpid(), SIGKILL);
  return false;
}

// The temporary name of the next save.
std::string g_tempName;
bool NoteTheTemporary(const std::string& tempPath, const std::string&) {
  g_tempName = tempPath.substr(tempPath.rfind('/') + 1);
  return true;
}

TEST(AtomicFileTest, ATemporaryNameHoldsTheProcessAndAPartNobodyCanForesee) {
  test::ScopedTempDir dir;
  const std::string pid = std::to_string(getpid());
  std::vector<std::string> names;
  const ReplaceHook previous = SetReplaceHook(NoteTheTemporary);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(WriteText("Euro.cfg", "BGCOLOR=2\n"), 10);
    names.push_back(g_tempName);
  }
  SetReplaceHook(previous);
  for (const std::string& name : names) {
    const std::string head = "Euro.cfg." + pid + "-";
    ASSERT_EQ(name.rfind(head, 0), 0u) << name;
    const std::string random = name.substr(head.size(), name.size() - head.size() - 4);
    EXPECT_EQ(random.size(), 16u) << name;
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);

  // A save killed before its rename leaves its temporary file; once its process
  // has ended, the next start removes it.
  const int code = test::RunInChild([] {
    SetReplaceHook(KillBeforeTheRename);
    WriteText("Euro.cfg", "BGCOLOR=1\n");
    return 0;
  });
  ASSERT_EQ(code, -SIGKILL);
  ASSERT_EQ(dir.Names().size(), 2u);
  RemoveStaleTemporaries("Euro.cfg");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Euro.cfg"});
  EXPECT_EQ(ReadBytes("Euro.cfg"), "BGCOLOR=2\r\n");
}

// Names made of the process number and a count could all be taken in advance by
// another user of a shared folder: the save would find none free.
TEST(AtomicFileTest, NamesTakenInAdvanceDoNotStopASave) {
  test::ScopedTempDir dir;
  const int result = test::RunInChild([] {
    const std::string pid = std::to_string(getpid());
    for (int n = 0; n < 1000; ++n) {
      const std::string taken = "Euro.htm." + pid + "-" + std::to_string(n) + ".tmp";
      const int fd = open(taken.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) return 10;
      close(fd);
      if (IsRoot() && chown(taken.c_str(), STRANGER, STRANGER) != 0) return 11;
    }
    return WriteText("Euro.htm", "currencyDate='05/02/2001';\n") == 27 ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes("Euro.htm"), "currencyDate='05/02/2001';\r\n");
  EXPECT_EQ(dir.Names().size(), 1001u) << "the names taken stay, and nothing else is left";
}

// ------------------------------------------------------------------ a raced walk

// A folder of another user in a shared folder, swapped again and again with that
// user's link to a folder of the saving user (a RENAME_EXCHANGE: at every moment
// the name is the one or the other). A save through the folder's name writes into
// the folder or fails at the link, which the rule for links in shared folders
// refuses; it never writes through the link, whenever the swap comes.
TEST(AtomicFileTest, AFolderSwappedForALinkWhileTheSaveWalksIsNeverFollowed) {
  if (!IsRoot()) GTEST_SKIP() << "the swapping user is another user, made as root";
  using Clock = std::chrono::steady_clock;
  test::ScopedTempDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(mkdir("victim", 0755), 0);
  WriteBytes("victim/Euro.cfg", "old\r\n");
  ASSERT_EQ(mkdir("shared", 01777), 0);
  ASSERT_EQ(chmod("shared", 01777), 0);
  ASSERT_EQ(mkdir("shared/own", 0777), 0);
  ASSERT_EQ(chown("shared/own", STRANGER, STRANGER), 0);
  std::filesystem::create_symlink("../victim", "shared/link");
  ASSERT_EQ(lchown("shared/link", STRANGER, STRANGER), 0);

  // The swapper counts its swaps where the test sees them, and stops when told
  // or after ten seconds.
  struct Shared {
    std::atomic<long> nSwaps{0};
    std::atomic<bool> bStop{false};
  };
  void* const memory =
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  Shared* const shared = new (memory) Shared;
  const pid_t swapper = fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(STRANGER) != 0 || setuid(STRANGER) != 0) _exit(10);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (!shared->bStop && Clock::now() < end) {
      if (renameat2(AT_FDCWD, "shared/own", AT_FDCWD, "shared/link", RENAME_EXCHANGE) != 0) {
        _exit(11);
      }
      ++shared->nSwaps;
    }
    _exit(0);
  }

  // A save that wrote through the link is counted, and the file put back.
  int nSaves = 0, nWritten = 0, nRefused = 0, nThrough = 0;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1500);
  while (Clock::now() < end && nSaves < 50000) {
    ++nSaves;
    const int written = WriteText("shared/own/Euro.cfg", "new\n");
    if (written == -1) ++nRefused;
    if (written != 4) continue;
    ++nWritten;
    if (ReadBytes("victim/Euro.cfg") != "old\r\n") {
      ++nThrough;
      WriteBytes("victim/Euro.cfg", "old\r\n");
    }
  }
  shared->bStop = true;
  int status = 0;
  ASSERT_EQ(waitpid(swapper, &status, 0), swapper);
  const long nSwaps = shared->nSwaps;
  munmap(memory, sizeof(Shared));
  std::cout << "[ figures  ] " << nSaves << " saves during " << nSwaps
            << " swaps: " << nWritten - nThrough << " into the other user's folder, " << nRefused
            << " refused at the link, " << nThrough << " through it\n";

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(nThrough, 0);
  EXPECT_EQ(test::ScopedTempDir::NamesIn("victim"), std::vector<std::string>{"Euro.cfg"});
  EXPECT_EQ(nWritten + nRefused, nSaves);
  // The race was run: both outcomes came up.
  EXPECT_GT(nSwaps, 1000);
  EXPECT_GT(nWritten - nThrough, 0);
  EXPECT_GT(nRefused, 0);
  ASSERT_EQ(chmod(".", 0700), 0);
}

}  // namespace
}  // namespace tallimer
