// dalvoren: the Spanish verb drill on the terminal, or a conjugation table
// on standard output (--conjugate).
#include <cstdio>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "conjugate_command.h"
#include "dalvoren_program.h"

int main(int argc, char** argv) {
    ProgramActions dalvoren = dalvoren_actions;
    dalvoren.mode = [](const Request& request) {
        const std::vector<std::string_view> verbs(request.words.begin(), request.words.end());
        return conjugate_command(verbs, request.vos, stdout, stderr, request.explain);
    };
    return run_terminal_program(dalvoren, argc, argv);
}
