// A scratch directory for one test, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <string>

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "drills_test.XXXXXX").string();
        // mkdtemp overwrites the X's in the string it is given, so tmpl must be writable, and path
        // can be set only after the call.
        if (!mkdtemp(tmpl.data()))
            throw std::filesystem::filesystem_error("mkdtemp",
                                                    std::error_code(errno, std::generic_category()));
        path = tmpl;
    }
    ~TempDir() {
        // With an error_code, a failed removal is dropped instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy's destructor would remove the directory while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};
