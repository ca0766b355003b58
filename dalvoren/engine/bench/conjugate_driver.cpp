// conjugate_driver [--vos] VERB...: the --conjugate mode alone, for timing
// the whole process without the drill's program around it.
#include <cstdio>
#include <cstring>

#include "conjugate.h"

int main(int argc, char** argv) {
    int first = 1;
    bool vos = false;
    if (first < argc && std::strcmp(argv[first], "--vos") == 0) {
        vos = true;
        ++first;
    }
    return run_conjugate(argc - first, argv + first, vos, stdout, stderr);
}
