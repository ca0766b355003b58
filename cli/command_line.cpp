#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "printable.h"
#include "progress_options.h"
#include "terminal.h"

namespace {

const OptionHelp standard_options[] = {
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
    {"--stats [--csv]", "report the answers recorded so far, or write them all\nas CSV, and exit"},
};

void append_option(std::string& out, const OptionHelp& option, std::size_t column) {
    const std::size_t used = 2 + std::strlen(option.term);
    out += "  ";
    out += option.term;
    // At least two blanks between a term and its text.
    if (used + 2 > column) {
        out += '\n';
        out.append(column, ' ');
    } else {
        out.append(column - used, ' ');
    }
    for (const char* p = option.text; *p; ++p) {
        out += *p;
        if (*p == '\n') out.append(column, ' ');
    }
    out += '\n';
}

bool has_argument(int argc, const char* const* argv, const char* wanted) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0) return true;
    return false;
}

int report_write_error(const char* program) {
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 errno != 0 ? std::strerror(errno) : "write error");
    return EXIT_ERROR;
}

}  // namespace

std::string help_text(const ProgramHelp& help) {
    std::string out;
    const char* lead = "Usage: ";
    for (const char* line : help.synopsis) {
        out += lead;
        out += help.program;
        out += ' ';
        out += line;
        out += '\n';
        lead = "       ";
    }
    out += '\n';
    out += help.about;
    out += '\n';
    out += help.options_title;
    out += ":\n";
    for (const OptionHelp& option : help.options) append_option(out, option, help.column);
    for (const OptionHelp& option : standard_options) append_option(out, option, help.column);
    out += "\nEnvironment:\n";
    out += sound_help_text;
    out += '\n';
    out += progress_help_text;
    out += '\n';
    return out;
}

std::string version_line(const char* program) {
    return std::string(program) + " " DRILLS_VERSION "\n";
}

std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramHelp& help) {
    if (has_argument(argc, argv, "--help")) return write_output(help.program, help_text(help));
    if (has_argument(argc, argv, "--version"))
        return write_output(help.program, version_line(help.program));
    return std::nullopt;
}

int write_output(const char* program, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        return report_write_error(program);
    return finish_output(program);
}

int finish_output(const char* program) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return report_write_error(program);
    return EXIT_DONE;
}

int usage_error(const char* program, std::string_view arg) {
    std::fprintf(stderr, "%s: %s '%s' (try '%s --help')\n", program,
                 arg.starts_with('-') ? "unknown option" : "unexpected argument",
                 printable(arg, SHOWN_ARGUMENT_CHARS).c_str(), program);
    return EXIT_USAGE;
}

int missing_argument(const char* program, const char* option, const char* what) {
    std::fprintf(stderr, "%s: %s needs at least one %s (try '%s --help')\n", program, option,
                 what, program);
    return EXIT_USAGE;
}

int run_plain_program(int argc, const char* const* argv, const ProgramHelp& help,
                      const StatsGrouping& grouping, const RecordedSession& session) {
    if (auto status = answer_help_or_version(argc, argv, help)) return *status;
    if (asks_for_stats(argc, argv)) return run_stats(help.program, argc, argv, grouping);
    if (argc > 1) return usage_error(help.program, argv[1]);
    return run_recorded(help.program, session);
}
