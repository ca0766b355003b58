// serestar: the ser/estar quiz on the terminal.
#include <cstdio>
#include <cstring>

#include "serestar_quiz.h"
#include "terminal.h"

namespace {

const char* const usage_text =
    "Usage: serestar [--help | --version]\n"
    "\n"
    "A drill on ser and estar.  Many Spanish adjectives mean one thing after\n"
    "\"ser\" and another after \"estar\": the quiz shows such an adjective with\n"
    "one English meaning, and you answer with one key which verb gives it.\n"
    "Each answer is marked on its line; Esc ends the quiz with the score.\n"
    "\n"
    "Keys:\n"
    "  space       ser\n"
    "  any other   estar (a key that sends two codes, such as F1 or an arrow,\n"
    "              answers two words)\n"
    "  Esc         end the quiz and show the score\n"
    "\n"
    "Options:\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Environment:\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const char* arg = argv[1];
        if (argc == 2 && std::strcmp(arg, "--help") == 0) {
            std::fputs(usage_text, stdout);
            std::printf("%s\n", sound_help_text);
            return 0;
        }
        if (argc == 2 && std::strcmp(arg, "--version") == 0) {
            std::puts("serestar 1.0.0");
            return 0;
        }
        // The first argument that is not a lone known option.
        int bad = 1;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) bad = 2;
        if (argv[bad][0] == '-')
            std::fprintf(stderr, "serestar: unknown option '%s'\n", argv[bad]);
        else
            std::fprintf(stderr, "serestar: unexpected argument '%s'\n", argv[bad]);
        std::fputs("Try 'serestar --help' for more information.\n", stderr);
        return 1;
    }
    return run_on_terminal("serestar", run_serestar);
}
