// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file whole: the new contents go to a temporary file beside it,
// which is renamed over it once complete, so that a crash, a kill or a full disk
// leaves either the old or the new file and never a part of one.
#pragma once

#include <string>

namespace tallimer {

// Replaces the regular file at `path` with `bytes`, or creates it where nothing
// is. Every folder of the path is opened from the one before without following
// a link, and a link is followed only by this walk, after the check below, so
// that a link put in place of a folder meanwhile is never followed unchecked.
// Returns false, with nothing at the path touched, when that cannot be done:
// a folder, device, pipe or socket at the path or at the end of its links, a link
// the kernel's rule for links in shared folders would not let this user follow,
// a file this user may not write, or any failure before the rename (full disk,
// file-size limit). The new file keeps the old one's owner and group where this
// process may set them, and its permission bits without set-user-id and
// set-group-id.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Removes the temporary files that saves of `path` by processes that are no
// longer running left beside it (`<name>.<pid>-<random>.tmp`, and the
// `<name>.<pid>-<n>.tmp` of earlier versions: regular files of this user).
// Those of a process still running are left alone.
void RemoveStaleTemporaries(const std::string& path);

// Test seam: called by ReplaceFile once the temporary file is complete and synced,
// just before it is renamed over the file at `path` (the end of its links).
// Returning false makes ReplaceFile act as if the rename had failed. nullptr (the
// default) renames at once.
using ReplaceHook = bool (*)(const std::string& tempPath, const std::string& path);
ReplaceHook SetReplaceHook(ReplaceHook hook);

}  // namespace tallimer
