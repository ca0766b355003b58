#include "program.h"

#include <cstdio>
#include <cstring>

#include "terminal.h"

void usage_error(const char* program, const char* arg) {
    std::fprintf(stderr, "%s: %s '%s' (try '%s --help')\n", program,
                 arg[0] == '-' ? "unknown option" : "unexpected argument", arg, program);
}

int run_plain_program(int argc, char** argv, const char* program, const char* about,
                      int (*session)(Console&)) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            help = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            version = true;
        } else {
            usage_error(program, argv[i]);
            return 1;
        }
    }
    if (help) {
        std::printf("Usage: %s [--help | --version]\n\n%s\n", program, about);
        std::printf("Options:\n"
                    "  --help      show this help and exit\n"
                    "  --version   show the version and exit\n"
                    "\n"
                    "Environment:\n%s\n",
                    sound_help_text);
        return 0;
    }
    if (version) {
        std::printf("%s %s\n", program, DRILLS_VERSION);
        return 0;
    }
    return run_on_terminal(program, session);
}
