// conjugate_driver [--vos] VERB...: the --conjugate mode alone, for timing
// the whole process without the drill's program around it.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "conjugate_command.h"

int main(int argc, char** argv) {
    int first = 1;
    bool vos = false;
    if (first < argc && std::strcmp(argv[first], "--vos") == 0) {
        vos = true;
        ++first;
    }
    const std::vector<std::string_view> verbs(argv + first, argv + argc);
    return conjugate_command(verbs, vos, stdout, stderr);
}
