/*
 * Runs a program on the terminal by handing its arguments and one shared Host to run_program,
 * which calls back for output, settings, reports and sessions. The Host is built on first use and
 * kept until exit. Text goes out through write_output and finish_output, so a failed write or
 * flush ends as a message and EXIT_ERROR.
 */
#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "progress_options.h"
#include "review.h"
#include "terminal.h"

namespace {

int report_write_error(const char* program) {
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 errno != 0 ? std::strerror(errno) : "write error");
    return EXIT_ERROR;
}

}  // namespace

int write_output(const char* program, std::string_view text) {
    // Cleared so that an errno left by earlier work is not given as the reason.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return report_write_error(program);
    return finish_output(program);
}

int finish_output(const char* program) {
    // ferror also catches a write that failed earlier, even if this flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return report_write_error(program);
    return EXIT_DONE;
}

const Host& terminal_host() {
    static const Host host = {
        .place = Where::TERMINAL,
        .write = [](const char* program, const std::string& text) { return write_output(program, text); },
        .usage_error =
            [](const char* program, const std::string& message) {
                std::fprintf(stderr, "%s: %s (try '%s --help')\n", program, message.c_str(), program);
            },
        .settings = read_progress_setting,
        .stats = run_stats,
        .merge = run_merge,
        .session = run_recorded,
        .due_forms =
            [](const char* program, const char* mode) {
                std::vector<DueForm> due;
                std::string error;
                // On failure the list is emptied and the error text dropped, so the caller just
                // sees no forms due.
                if (!due_forms(history_path(program, true, false), program, mode, progress_system_now(), &due,
                               &error))
                    due.clear();
                return due;
            },
    };
    return host;
}

int run_terminal_program(const ProgramActions& program, int argc, const char* const* argv) {
    return run_program(program, std::span(argv + 1, argc > 1 ? argc - 1 : 0), terminal_host());
}
