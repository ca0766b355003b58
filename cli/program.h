// A program described once: its options, the words it takes, its
// environment and its exit statuses.  The parser, --help, the usage errors
// and the web page's arguments all read this table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class OptionKind {
    MODE,        // runs in place of the session (--conjugate, --spell, --stats)
    OF_MODE,     // only beside its mode (--vos with --conjugate, --csv with --stats)
    OF_SESSION,  // an option of the session (--review)
    ANSWER,      // --help, --version: answered before anything else is read
};

struct Option {
    const char* name;  // "--conjugate"
    OptionKind kind;
    const char* help;                // its lines, '\n' between them
    const char* mode = nullptr;      // OF_MODE: the mode it goes with
    const char* operands = nullptr;  // MODE: the words it takes, "VERB..."; nullptr: none
    const char* operand = nullptr;   // the word a missing operand is called: "VERB", "number"
};

// A row of a help section: an argument word, a variable, an exit status.
struct HelpRow {
    const char* term;
    const char* help;
};

struct Program {
    const char* name;
    const char* about;                   // what it does and its keys; ends in '\n'
    std::span<const Option> options;     // its own; --stats, --csv, --help, --version follow
    const char* words;                   // what the session's plain words are called; nullptr: none
    std::span<const HelpRow> arguments;  // what those words mean
    std::span<const HelpRow> environment;
    std::span<const HelpRow> exit_statuses;
};

// The options every program has after its own: --stats [--csv], --help,
// --version.
extern const std::span<const Option> standard_options;
// The variables every program reads: DRILL_SOUND, DRILL_PROGRESS,
// XDG_DATA_HOME.
extern const std::span<const HelpRow> standard_environment;
// The 128+n row of every program's exit statuses.
extern const HelpRow signal_exit_status;
// The exit statuses of a program with no mode of its own.
extern const std::span<const HelpRow> session_exit_statuses;

// Every option of the program, its own first.
std::vector<const Option*> all_options(const Program& program);

// The help: usage lines, about, then the sections Options, Arguments (when
// the session takes words), Environment and Exit status, every term at
// two blanks and every text at HELP_COLUMN (a term too long for it has a
// line of its own).
inline constexpr std::size_t HELP_COLUMN = 20;
std::string help_text(const Program& program);

// "program 1.0.0\n".
std::string version_line(const char* program);

// What a command line asks for.
// clang-format off
struct CommandLine {
    enum class Ask { RUN, HELP, VERSION, USAGE_ERROR };
    Ask ask = Ask::RUN;
    const Option* mode = nullptr;          // RUN: the mode; nullptr for the session
    std::vector<std::string_view> given;   // the options given, as named
    std::vector<std::string_view> words;   // the mode's operands, or the session's words
    std::string error;                     // USAGE_ERROR: the message, without the program's name

    bool has(std::string_view option) const;
};
// clang-format on

// Reads args (the arguments after the program's name).  --help anywhere
// wins, then --version anywhere.  Otherwise a usage error is the first
// argument in order that is: an argument starting with '-' that is no
// option of the program, an option given twice, a second mode, an option
// beside a mode it does not go with, or a plain word where none is taken;
// then a mode that takes operands and has none.
CommandLine parse_command_line(const Program& program, std::span<const char* const> args);
