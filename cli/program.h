// A program described once: its options, the words it takes, its
// environment and its exit statuses.  The parser, --help, the usage errors
// and the web page's arguments all read this table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a program runs: its session, or one of the modes run in its place.
enum class Mode { SESSION, STATS, MERGE, CONJUGATE, SPELL };

// Where a command line is read: the terminal, or the web page (which takes
// only the options whose rows say so).
enum class Where { TERMINAL, PAGE };

// What a command line asks for, read once by the program's table
// (parse_request) and handed to whatever runs it (run_program in
// program_run.h): the mode, its operands or the session's words, and a
// field for each option.
// clang-format off
struct Request {
    enum class Ask { RUN, HELP, VERSION, USAGE_ERROR };
    Ask ask = Ask::RUN;
    std::string error;                // USAGE_ERROR: the message, without the program's name
    Mode mode = Mode::SESSION;
    std::vector<std::string> words;   // the mode's operands (--merge's files), or the session's words
    // Set by the options' rows (Option::sets).
    bool review = false;              // dalvoren --review: ask the forms due
    bool vos = false;                 // dalvoren --conjugate --vos
    bool explain = false;             // dalvoren --conjugate --explain
    bool csv = false;                 // --stats --csv
    bool shuffle = false;             // dalvoren --shuffle: the persons asked in a shuffled order
    // Set by the options with a value (Option::holds), as given.
    std::string common;               // dalvoren --common N: draw from the N commonest verbs
    // Set by the place the program runs in: false when the history keeps
    // nothing (DRILL_PROGRESS=off on the terminal).
    bool record = true;
};
// clang-format on

enum class OptionKind {
    MODE,        // runs in place of the session (--conjugate, --spell, --stats)
    OF_MODE,     // only beside its mode (--vos with --conjugate, --csv with --stats)
    OF_SESSION,  // an option of the session (--review)
    ANSWER,      // --help, --version: answered before anything else is read
};

// An option's row.  How to add an option:
//  1. its row: in the program's table (the *_program.cpp beside its
//     session), or in standard_option_rows (program.cpp) for all four;
//     a flag gets a bool field of Request and names it in `sets`, a mode a
//     Mode and names it in `runs`; `page` says whether the web page takes
//     it (never an option that names a file, nor one that writes to
//     standard output);
//  2. its effect, in one place: a mode of all four programs a case in
//     run_program (program_run.cpp), with a Host member where the terminal
//     and the page do it differently (--merge FILE... would be one); a
//     program's own mode the function its main gives (ProgramActions::mode);
//     a session option's where the session's options are made from the
//     Request (drill_options for dalvoren), or run_program for all four;
//  3. its lines in the program's man page (OPTIONS, and SYNOPSIS as
//     --help's usage lines show it: tests/program_tables_test.cpp checks
//     both against the table) and the README;
//  4. its test: parsed and refused where it does not belong
//     (cli/command_line_test.cpp), and its effect.
// --help, the usage errors and the page's refusals follow from the row.
// The parser takes flags, a mode's operands, and an option with a value of
// its own (--common N): the next argument, one of `values`, kept as given in
// the std::string field of Request it names in `holds`.
struct Option {
    const char* name;  // "--conjugate"
    OptionKind kind;
    const char* help;                               // its lines, '\n' between them
    const char* mode = nullptr;                     // OF_MODE: the mode it goes with
    const char* operands = nullptr;                 // MODE: the words it takes, "VERB..."; nullptr: none
    const char* operand = nullptr;                  // the word a missing operand is called: "VERB", "number"
    bool Request::*sets = nullptr;                  // the field it sets to true when given
    Mode runs = Mode::SESSION;                      // MODE: what it runs
    bool page = false;                              // the web page takes it
    bool negative_numbers = false;                  // MODE: after it, '-' and digits is an operand (-0, -1)
    const char* value = nullptr;                    // an option with a value: the value's name, "N"
    std::span<const std::string_view> values = {};  // the values it takes
    std::string Request::*holds = nullptr;          // the field the value goes to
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

// The options every program has after its own: --stats [--csv],
// --merge FILE..., --help, --version.
extern const std::span<const Option> standard_options;
// The variables every program reads: DRILL_SOUND, DRILL_PROGRESS,
// DRILL_DEVICE_NAME, DRILL_SYNC_DIR, XDG_DATA_HOME.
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

// Reads args (the arguments after the program's name) at place.  "--"
// ends the options: every argument after it is a word.  On the terminal
// --help anywhere before it wins, then --version.  Otherwise a usage error
// is the first argument in order that is: an option the page does not take
// (in the page), an argument starting with '-' that is no option of the
// program, an option given twice, a second mode, an option beside a mode it
// does not go with, or a plain word where none is taken; then a mode that
// takes operands and has none.
Request parse_request(const Program& program, std::span<const char* const> args,
                      Where place = Where::TERMINAL);
