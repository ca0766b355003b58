// The word list the engine's tests and benchmarks run over: the file named
// by DRILL_WORD_LIST in the environment, else the one the build was
// configured with (the CMake cache variable of the same name, by default
// data/infinitives.txt) -- the rule the tools follow too (tools/word_list.py).
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline const char* word_list_path() {
    if (const char* path = std::getenv("DRILL_WORD_LIST"); path && *path) return path;
#ifdef DRILL_WORD_LIST
    return DRILL_WORD_LIST;
#else
    return "";
#endif
}

// The list's lines (UTF-8 infinitives), empty lines left out; empty when
// the file cannot be read, which the callers report as a failure.
inline std::vector<std::string> read_word_list() {
    std::vector<std::string> words;
    std::ifstream in(word_list_path());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.push_back(line);
    return words;
}
