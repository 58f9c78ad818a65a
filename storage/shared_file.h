// SPDX-License-Identifier: GPL-3.0-or-later
// The shared rate file, read as a download is fetched: off the thread that waits
// for it, within the download's bounds, and cancelled at once. It lies on a
// network mount, which may not answer at all.
#pragma once

#include <ctime>
#include <string>

#include "http_page.h"
#include "transfer.h"

namespace tallimer {

enum class SharedFileResult {
  READ,        // the file's text is there, empty for an empty file
  UNREADABLE,  // missing, not allowed, or neither a regular file nor a pipe
  TOO_LARGE,   // more than the limit's bytes on disk
  NO_ANSWER,   // nothing came within the stall time, or the whole took too long
  CANCELLED,   // by the transfer
};

struct SharedFileText {
  std::string strText;      // as CTextFile::ReadFile reads the file (text mode)
  std::time_t modified{0};  // the file's modification time
};

// Reads the file at `path` on a thread of its own and waits for it. The file may
// be a regular file or a pipe, which is read until its writer closes it; the
// download's limits bound it: nMaxBodyBytes on disk, no byte for
// nStallTimeoutSec, nTotalTimeoutMs in all. The bytes read are reported to
// `transfer`, whose Cancel ends the wait at once. A reading thread that the
// kernel itself holds up (a hung mount) is left to end on its own: it owns all
// it writes into, and never keeps the program from ending.
SharedFileResult ReadSharedFile(const std::string& path, const HttpLimits& limits,
                                Transfer& transfer, SharedFileText& file);

}  // namespace tallimer
