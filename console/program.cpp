/*
 * Answers a lone --help or --version on stdout, hands a call without arguments to the terminal
 * session, and reports anything else on stderr. Each branch returns the exit status, so the caller
 * only passes it on.
 */
#include "program.h"

#include <cstdio>
#include <cstring>

#include "terminal.h"

int run_plain_program(int argc, char** argv, const char* program, const char* about,
                      int (*session)(Console&)) {
    if (argc == 1) return run_on_terminal(program, session);
    const char* arg = argv[1];
    if (argc == 2 && std::strcmp(arg, "--help") == 0) {
        std::printf("Usage: %s [--help | --version]\n\n%s\n", program, about);
        std::printf("Options:\n"
                    "  --help      show this help and exit\n"
                    "  --version   show the version and exit\n"
                    "\n"
                    "Environment:\n%s\n",
                    sound_help_text);
        return 0;
    }
    if (argc == 2 && std::strcmp(arg, "--version") == 0) {
        std::printf("%s %s\n", program, DRILLS_VERSION);
        return 0;
    }
    // The first argument that is not a lone known option.
    int bad = (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) ? 2 : 1;
    // A known option gets here only with something after it, so argv[2] exists: "--help x" blames
    // x, while "x --help" blames x as argv[1].
    if (argv[bad][0] == '-')
        std::fprintf(stderr, "%s: unknown option '%s'\n", program, argv[bad]);
    else
        std::fprintf(stderr, "%s: unexpected argument '%s'\n", program, argv[bad]);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    return 1;
}
