// A history path of its own in a fresh folder under /tmp, for the fuzzers
// that write a file at each input; sink takes what they print.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct Scratch {
    std::string dir;
    std::string path;
    std::FILE* sink = nullptr;
    // pattern: a mkdtemp pattern, "/tmp/NAME-XXXXXX".
    explicit Scratch(const char* pattern) {
        std::string name = pattern;
        if (!mkdtemp(name.data())) std::abort();
        dir = name;
        path = dir + "/progress.sqlite";
        sink = std::fopen("/dev/null", "w");
        if (!sink) std::abort();
    }
    void clear() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
    }
    ~Scratch() {
        clear();
        rmdir(dir.c_str());
    }
};
