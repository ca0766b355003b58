// A history in a folder a file-sync tool carries (DRILL_SYNC_DIR): each
// device keeps its own history there, one file named by its device id,
// written as one whole file (no WAL beside it), and reads the other
// devices' files there into its own, never writing theirs.  Two devices
// then never write one file, and each sees every device's answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The history this device uses with sync folder `folder`: FOLDER/ID.sqlite.
// Made on first use, with the local history (local, the usual file) merged
// into it once, its device id kept; the id remembered beside local (in
// sync-device).  Then every other ID.sqlite in the folder that changed
// since it was last read (its inode, size and time remembered in
// sync-read) is merged into it, each read as it was at one moment; one
// that cannot be read is skipped, said in *notes, and read again next time.
// With !write (DRILL_PROGRESS=off) nothing is made or merged: the path of
// the file when there is one, else empty.  False with *error set when the
// folder's file cannot be made.
bool sync_history(const std::string& local, const std::string& folder, std::int64_t now_ms, bool write,
                  std::string* path, std::vector<std::string>* notes, std::string* error);
