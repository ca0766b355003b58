/*
 * Keeps one history database per device in a shared folder and merges the other devices' files
 * into this device's own. sync_history finds its file through the id in sync-device, or builds it
 * with make_folder_history, then compares each other file's inode, size and time with the record
 * in sync-read and merges those that differ. That record is rewritten only after the merge
 * succeeds, so after a failure the same files count as changed again. Trouble making the own file
 * fails the call; trouble with the others' files becomes a note.
 */
#include "sync.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "history_db.h"
#include "merge.h"
#include "progress.h"

namespace {

// An id that passes holds no slash or dot, so it can be put straight into a file name. The empty
// string fails on its length.
bool is_device_id(std::string_view id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// "a/b.sqlite" gives "a"; a bare "b.sqlite" gives ".".
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A small file's text, written whole or not at all (a temporary file renamed).
bool write_whole(const std::string& path, const std::string& text) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out a full disk before the rename, while the old file is still in place;
        // leaving the block closes the stream.
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// A missing file reads as empty text, and anything past 1 MiB (1 << 20 bytes) is dropped.
std::string read_small(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str().substr(0, 1 << 20);
}

// A file of the folder as it was last read: "inode size mtime_ns".
std::string state_of(const struct stat& st) {
    // Must have the same three fields and single spaces as the state rebuilt from sync-read, or
    // every file would look changed. A time of 5 s and 7 ns becomes 5000000007.
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
           std::to_string(static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
}

// The own device's id of the open history db.
std::string own_id(sqlite3* db) {
    Statement s;
    if (!s.prepare(db, "SELECT uuid FROM device WHERE own = 1 ORDER BY id LIMIT 1") ||
        sqlite3_step(s.stmt) != SQLITE_ROW)
        return {};
    return s.column_text(0);
}

// A new history file in the folder with the local history merged into it,
// its device the local one's: *id.
bool make_folder_history(const std::string& local, const std::string& folder, std::int64_t now_ms,
                         std::string* id, std::string* error) {
    // Made in the sync folder itself because link() cannot cross file systems. The name does not
    // end in .sqlite, so a device listing the folder passes over it.
    std::string temp = folder + "/.new-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = folder + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    auto failed = [&](const std::string& why) {
        *error = why;
        for (const char* suffix : {"", "-journal"}) unlink((temp + suffix).c_str());
        return false;
    };
    MergeSource source;
    bool have_local = false;
    // Without a local file the folder's history simply starts with no old answers.
    if (struct stat st{}; stat(local.c_str(), &st) == 0) {
        if (!read_merge_source(local, false, now_ms, &source, error)) return failed(*error);
        have_local = true;
    }
    sqlite3* db = nullptr;
    std::int64_t device = 0;
    std::string why;
    if (!open_history_for_writing(temp, now_ms, "; nothing recorded", &db, &device, &why)) {
        sqlite3_close_v2(db);
        return failed(temp + ": " + why);
    }
    // The local history's device goes on in the folder: its answers are this device's own.
    if (have_local) {
        sqlite3* src = nullptr;
        std::string uuid, name;
        if (sqlite3_open_v2(source.copy.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            Statement s;
            if (s.prepare(src, "SELECT uuid, name FROM device WHERE own = 1 ORDER BY id LIMIT 1") &&
                sqlite3_step(s.stmt) == SQLITE_ROW) {
                uuid = s.column_text(0);
                name = s.column_text(1);
            }
        }
        sqlite3_close_v2(src);
        Statement set;
        // Must come before own_id reads the id back, so that the file is named after the local
        // device. With no valid uuid the new database keeps the id it has.
        if (is_device_id(uuid) && set.prepare(db, "UPDATE device SET uuid = ?1, name = ?2 WHERE own = 1")) {
            set.text(1, uuid);
            set.text(2, name);
            sqlite3_step(set.stmt);
        }
    }
    *id = own_id(db);
    // Closed here because merge_into_history is given the path and not this connection.
    sqlite3_close_v2(db);
    if (!is_device_id(*id)) return failed(temp + ": no device id in it");
    if (have_local) {
        std::vector<MergeCounts> counts;
        if (!merge_into_history(temp, {&source}, now_ms, &counts, error)) return failed(*error);
    }
    const std::string file = folder + "/" + *id + ".sqlite";
    // link fails when the name exists, where rename would replace it, so a history already stored
    // under this id is not overwritten. The name also appears only once the database is complete.
    if (link(temp.c_str(), file.c_str()) != 0) return failed(file + ": " + std::strerror(errno));
    unlink(temp.c_str());
    return true;
}

}  // namespace

bool sync_history(const std::string& local, const std::string& folder, std::int64_t now_ms, bool write,
                  std::string* path, std::vector<std::string>* notes, std::string* error) {
    path->clear();
    const std::string data = folder_of(local);
    const std::string id_file = data + "/sync-device", read_file = data + "/sync-read";
    std::string id = read_small(id_file);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    struct stat st {};
    // An id whose file is gone, or is a symbolic link, counts as not having one, and a new file is
    // made.
    const bool have =
        is_device_id(id) && lstat((folder + "/" + id + ".sqlite").c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!have) {
        if (!write) return true;
        struct stat f {};
        if (stat(folder.c_str(), &f) != 0 || !S_ISDIR(f.st_mode)) {
            *error = "DRILL_SYNC_DIR " + folder + ": not a folder";
            return false;
        }
        if (mkdir(data.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = data + ": " + std::strerror(errno);
            return false;
        }
        if (!make_folder_history(local, folder, now_ms, &id, error)) return false;
        if (!write_whole(id_file, id + "\n")) {
            *error = id_file + ": " + std::strerror(errno);
            return false;
        }
    }
    *path = folder + "/" + id + ".sqlite";
    if (!write) return true;

    // The other devices' files that changed since they were read, and the
    // last answer read from each: "NAME INODE SIZE MTIME [ANSWER MARK]".
    struct Read {
        std::string state;
        std::int64_t answer = 0;
        std::string mark;
    };
    std::map<std::string, Read> seen;
    if (have) {  // a new file reads every other file whole
        std::istringstream lines(read_small(read_file));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string name, ino, size, mtime;
            Read r;
            // A line with fewer than four fields is dropped, so its file counts as changed.
            if (!(fields >> name >> ino >> size >> mtime)) continue;
            r.state = ino + " " + size + " " + mtime;
            // A failed read can leave half a result in r, so it is rebuilt with answer 0 and no
            // mark; only the state is kept.
            if (!(fields >> r.answer >> r.mark)) r = {r.state, 0, {}};
            seen[name] = r;
        }
    }
    DIR* dir = opendir(folder.c_str());
    // The own history is still usable, with *path already set, so this is a note and not an error.
    if (!dir) {
        notes->push_back(folder + ": " + std::strerror(errno));
        return true;
    }
    std::vector<std::pair<std::string, std::string>> changed;  // name, state
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // ends_with is tested first, so taking off the 7 characters of ".sqlite" cannot go below
        // zero.
        if (!name.ends_with(".sqlite") || !is_device_id(name.substr(0, name.size() - 7)) ||
            name == id + ".sqlite")
            continue;
        struct stat f {};
        if (lstat((folder + "/" + name).c_str(), &f) != 0 || !S_ISREG(f.st_mode)) continue;
        const std::string state = state_of(f);
        // A name not seen before gets an entry with an empty state, which differs from any real
        // one.
        if (seen[name].state != state) changed.emplace_back(name, state);
    }
    closedir(dir);
    if (changed.empty()) return true;
    // Sized once and never grown, because read holds pointers to its elements.
    std::vector<MergeSource> sources(changed.size());
    std::vector<const MergeSource*> read;
    std::vector<std::string> merged;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        std::string why;
        Read& r = seen[changed[i].first];
        sources[i].read_id = r.answer;
        sources[i].read_mark = r.mark;
        if (!read_merge_source(folder + "/" + changed[i].first, true, now_ms, &sources[i], &why)) {
            // When the phrase is absent rfind gives npos, and the whole message is kept.
            notes->push_back(why.substr(0, why.rfind("; nothing merged")) +
                             "; skipped, read again next time");
            continue;
        }
        // The state was taken before the file was read, so a change made during the reading shows
        // as a difference next time.
        Read now{changed[i].second, 0, {}};
        if (!last_answer_of(sources[i], &now.answer, &now.mark, &why)) {
            notes->push_back(why + "; skipped, read again next time");
            continue;
        }
        read.push_back(&sources[i]);
        merged.push_back(changed[i].first);
        r = now;
    }
    if (read.empty()) return true;
    std::vector<MergeCounts> counts;
    std::string why;
    if (!merge_into_history(*path, read, now_ms, &counts, &why)) {
        notes->push_back(why);
        return true;
    }
    std::string text;
    // Skipped files keep their old state and so still differ next time; those never read have an
    // empty state and are left out.
    for (const auto& [name, r] : seen)
        if (!r.state.empty())
            text += name + " " + r.state +
                    (r.mark.empty() ? "" : " " + std::to_string(r.answer) + " " + r.mark) + "\n";
    write_whole(read_file, text);
    return true;
}
