#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "progress_options.h"
#include "terminal.h"

namespace {

int report_write_error(const char* program) {
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 errno != 0 ? std::strerror(errno) : "write error");
    return EXIT_ERROR;
}

}  // namespace

std::optional<int> read_command_line(const Program& program, int argc, const char* const* argv,
                                     CommandLine* line) {
    *line = parse_command_line(program, std::span(argv + 1, argc > 1 ? argc - 1 : 0));
    switch (line->ask) {
    case CommandLine::Ask::HELP: return write_output(program.name, help_text(program));
    case CommandLine::Ask::VERSION: return write_output(program.name, version_line(program.name));
    case CommandLine::Ask::USAGE_ERROR:
        std::fprintf(stderr, "%s: %s (try '%s --help')\n", program.name, line->error.c_str(), program.name);
        return EXIT_USAGE;
    case CommandLine::Ask::RUN: break;
    }
    return std::nullopt;
}

int write_output(const char* program, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return report_write_error(program);
    return finish_output(program);
}

int finish_output(const char* program) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return report_write_error(program);
    return EXIT_DONE;
}

int run_plain_program(int argc, const char* const* argv, const Program& program,
                      const StatsGrouping& grouping, const RecordedSession& session) {
    CommandLine line;
    if (auto status = read_command_line(program, argc, argv, &line)) return *status;
    if (line.mode) return run_stats(program.name, line.has("--csv"), grouping);
    return run_recorded(program.name, session);
}
