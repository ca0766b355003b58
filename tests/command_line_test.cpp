// The command lines of the four programs: --help, --version, what they
// refuse, how they echo an argument, and the need for a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace {

// The output of a run, one line at a time.
int lines(const std::string& s) {
    // Counts newline characters, so text after the last one adds nothing: "a\n" and "a\nb" both
    // give 1, and a message without its newline gives 0.
    int n = 0;
    for (char ch : s) n += ch == '\n';
    return n;
}

TEST(CommandLine, EveryProgram) {
    struct Case {
        const char* program;
        const char* args;
        int status;
        const char* output;  // stdout and stderr, as they start
    } cases[] = {
        {"articles", "--version", 0, "articles 1.0.0\n"},
        {"serestar", "--version", 0, "serestar 1.0.0\n"},
        {"numbers", "--version", 0, "numbers 1.0.0\n"},
        {"dalvoren", "--version", 0, "dalvoren 1.0.0\n"},
        {"articles", "--help", 0,
         "Usage: articles\n       articles --stats [--csv]\n       articles --merge FILE...\n       articles "
         "--help | "
         "--version\n\n"},
        {"serestar", "--help", 0,
         "Usage: serestar\n       serestar --stats [--csv]\n       serestar --merge FILE...\n       serestar "
         "--help | "
         "--version\n\n"},
        {"numbers", "--help", 0,
         "Usage: numbers\n       numbers --spell N...\n       numbers --stats [--csv]\n"},
        {"dalvoren", "--help", 0,
         "Usage: dalvoren [--review] [--common N] [--shuffle] [ARGUMENT...]\n       dalvoren --conjugate"},
        // Without a terminal, one line and status 1.
        {"articles", "", 1, "articles: stdin: not a terminal\n"},
        {"serestar", "", 1, "serestar: stdin: not a terminal\n"},
        {"numbers", "", 1, "numbers: stdin: not a terminal\n"},
        // "--" ends the options in every program: what follows is a word, a
        // verb or a number, even when it starts with '-'.
        // A session still: it needs a terminal, so no usage error.
        {"dalvoren", "--", 1, "dalvoren: stdin: not a terminal\n"},
        {"dalvoren", "-- vos", 1, "dalvoren: stdin: not a terminal\n"},
        {"dalvoren", "--review -- -x", 1, "dalvoren: stdin: not a terminal\n"},
        {"articles", "--", 1, "articles: stdin: not a terminal\n"},
        {"dalvoren", "--conjugate -- tener", 0, "verb\ttener\nmeaning\thave\npresent\ttengo\t"},
        {"dalvoren", "--conjugate -- --help", 1, "dalvoren: --help: SELECTION NOT VALID\n"},
        {"numbers", "--spell -- 7", 0, "7\tsiete\n"},
        {"serestar", "--stats --", 0, "serestar: no answers recorded yet\n"},
    };
    TempDir home;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        ProgramRun r = run_command("XDG_DATA_HOME='" + home.path.string() + "' " + program_path(c.program) +
                                   " " + c.args + " </dev/null 2>&1");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output.substr(0, std::string(c.output).size()), c.output) << r.output;
    }
}

// --help anywhere on the line wins over everything, then --version; any
// other argument keeps the meaning it has.
TEST(CommandLine, HelpThenVersionWinAnywhere) {
    // Several of these lines are errors without their last word: "-x" alone is refused with status
    // 2 by the next test, yet "-x --help" must print the usage. "--version --help" shows that help
    // wins even when it comes second, so the whole line has to be searched for it before --version
    // is acted on.
    struct Case {
        const char* program;
        const char* args;
        const char* output;  // as it starts
    } cases[] = {
        {"dalvoren", "vos --help", "Usage: dalvoren "},
        {"dalvoren", "x y --help", "Usage: dalvoren "},
        {"dalvoren", "--conjugate hablar --help", "Usage: dalvoren "},
        {"dalvoren", "--version --help", "Usage: dalvoren "},
        {"articles", "--version --help", "Usage: articles\n"},
        {"serestar", "--version --help", "Usage: serestar\n"},
        {"numbers", "--version --help", "Usage: numbers\n"},
        {"serestar", "--help extra", "Usage: serestar\n"},
        {"articles", "-x --help", "Usage: articles\n"},
        {"numbers", "--spell 1 x --help", "Usage: numbers\n"},
        {"dalvoren", "vos --version", "dalvoren 1.0.0\n"},
        {"dalvoren", "--conjugate hablar --version", "dalvoren 1.0.0\n"},
        {"articles", "x --version", "articles 1.0.0\n"},
        {"numbers", "--spell 1 --version", "numbers 1.0.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        // The split run keeps stdout in output and stderr in errors, so the checks can tell which
        // stream a text went to.
        ProgramRun r = run_program_split(c.program, c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.output.substr(0, std::string(c.output).size()), c.output) << r.output;
        // A bad argument that --help or --version overrides must leave no complaint behind, not
        // merely a status of 0.
        EXPECT_EQ(r.errors, "");
    }
}

// A usage error is one line on stderr and status 2, in every program.
TEST(CommandLine, UsageErrorsAreStatusTwo) {
    struct Case {
        const char* program;
        const char* args;
        const char* error;
    } cases[] = {
        {"articles", "-x", "articles: unknown option '-x' (try 'articles --help')\n"},
        {"serestar", "--helpx", "serestar: unknown option '--helpx' (try 'serestar --help')\n"},
        {"numbers", "-x --spell 1", "numbers: unknown option '-x' (try 'numbers --help')\n"},
        {"numbers", "12", "numbers: unexpected argument '12' (try 'numbers --help')\n"},
        {"articles", "vos", "articles: unexpected argument 'vos' (try 'articles --help')\n"},
        {"numbers", "--spell", "numbers: --spell needs at least one number (try 'numbers --help')\n"},
        {"dalvoren", "--conjugate",
         "dalvoren: --conjugate needs at least one VERB (try 'dalvoren --help')\n"},
        {"dalvoren", "--conjugate --vos",
         "dalvoren: --conjugate needs at least one VERB (try 'dalvoren --help')\n"},
        // An argument starting with '-' is an option of the program or an error.
        {"dalvoren", "--revieww", "dalvoren: unknown option '--revieww' (try 'dalvoren --help')\n"},
        {"dalvoren", "vos -h", "dalvoren: unknown option '-h' (try 'dalvoren --help')\n"},
        {"articles", "--bogus", "articles: unknown option '--bogus' (try 'articles --help')\n"},
        {"dalvoren", "--conjugate hablar -x", "dalvoren: unknown option '-x' (try 'dalvoren --help')\n"},
        {"numbers", "--spell 1 -x", "numbers: unknown option '-x' (try 'numbers --help')\n"},
        {"numbers", "-1 --spell 1", "numbers: unknown option '-1' (try 'numbers --help')\n"},
        {"articles", "-- x", "articles: unexpected argument 'x' (try 'articles --help')\n"},
        {"serestar", "-- --help", "serestar: unexpected argument '--help' (try 'serestar --help')\n"},
        {"dalvoren", "x --vos",
         "dalvoren: --vos can be used only with --conjugate (try 'dalvoren --help')\n"},
        {"dalvoren", "--stats --vos",
         "dalvoren: --vos cannot be used with --stats (try 'dalvoren --help')\n"},
        {"dalvoren", "--review --review", "dalvoren: '--review' given twice (try 'dalvoren --help')\n"},
        {"dalvoren", "--stats --review",
         "dalvoren: --review cannot be used with --stats (try 'dalvoren --help')\n"},
        {"dalvoren", "--conjugate hablar --stats",
         "dalvoren: --stats cannot be used with --conjugate (try 'dalvoren --help')\n"},
        {"serestar", "--stats --csv --csv", "serestar: '--csv' given twice (try 'serestar --help')\n"},
        {"numbers", "--csv", "numbers: --csv can be used only with --stats (try 'numbers --help')\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        ProgramRun r = run_program_split(c.program, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.errors, c.error);
    }
}

// Control bytes and invalid UTF-8 in an echoed argument are escaped, and a
// long one is cut, so that the message stays one line of text.
TEST(CommandLine, EchoedArgumentsArePrintableAndShort) {
    // The cut keeps the first 40 characters of the argument, its dashes included: 2 + 38 here,
    // then three dots. The argument without dashes in the last case keeps 40 letters for the same
    // reason.
    const std::string long_option = "--" + std::string(38, 'y') + "...";
    // The shell expands args, so the doubled backslashes reach printf as octal escapes: \233 is
    // the byte 9b and \351 is e9, both invalid UTF-8 where they stand and so shown as \x9b and
    // \xe9, while \303\251 is a valid character and is echoed unchanged. printf takes at most
    // three octal digits, so '1\0332' is 1, the escape byte, 2. Status is 2 for an argument the
    // command line refuses and 1 for a number or verb that is not valid; --spell reports each bad
    // number on its own line.
    struct Case {
        const char* program;
        const char* args;
        int status;
        std::string error;
    } cases[] = {
        {"articles", "\"$(printf '\\033]0;x\\007\\033[2J')\"", 2,
         "articles: unexpected argument '\\x1b]0;x\\x07\\x1b[2J' (try 'articles --help')\n"},
        {"serestar", "\"--$(head -c 100000 /dev/zero | tr '\\0' y)\"", 2,
         "serestar: unknown option '" + long_option + "' (try 'serestar --help')\n"},
        {"numbers", "\"$(printf 'x\\233')\"", 2,
         "numbers: unexpected argument 'x\\x9b' (try 'numbers --help')\n"},
        {"numbers", "--spell \"$(printf '1\\0332')\" \"$(printf '\\303\\251')\"", 1,
         "numbers: 1\\x1b2: not a number from 0 to 32767\n"
         "numbers: \xc3\xa9: not a number from 0 to 32767\n"},
        {"dalvoren", "--conjugate \"$(printf 'com\\351r')\"", 1,
         "dalvoren: com\\xe9r: SELECTION NOT VALID\n"},
        {"dalvoren", "--conjugate \"$(head -c 100000 /dev/zero | tr '\\0' a)\"", 1,
         "dalvoren: " + std::string(40, 'a') + "...: SELECTION NOT VALID\n"},
    };
    for (const Case& c : cases) {
        // This is the command text before the shell expands it, so the trace stays short even
        // where the argument itself has 100000 bytes.
        SCOPED_TRACE(std::string(c.program) + " " + std::string(c.args).substr(0, 60));
        ProgramRun r = run_program_split(c.program, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.errors, c.error);
    }
}

// --help and --version say when their text could not be written.
TEST(CommandLine, HelpAndVersionReportWriteErrors) {
    for (const char* program : {"dalvoren", "articles", "numbers", "serestar"}) {
        for (const char* args : {"--help", "--version"}) {
            for (const char* redirect : {"2>&1 >/dev/full", "2>&1 >&-"}) {
                SCOPED_TRACE(std::string(program) + " " + args + " " + redirect);
                ProgramRun r = run_program(program, args, redirect);
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.output.rfind(std::string(program) + ": standard output: ", 0), 0u) << r.output;
                EXPECT_EQ(lines(r.output), 1) << r.output;
            }
        }
    }
}

TEST(CommandLine, HelpNamesTheKeysAndTheSoundSetting) {
    struct Case {
        const char* program;
        const char* key;
    } cases[] = {{"articles", "Esc"},
                 {"serestar", "space"},
                 {"numbers", "--spell"},
                 {"numbers", "'a"},
                 {"dalvoren", "F1"},
                 // what a wrong answer shows beside the tone
                 {"articles", "(wrong: you chose los)"},
                 {"numbers", "a one-line hint"}};
    for (const Case& c : cases) {
        ProgramRun r = run_program(c.program, "--help");
        EXPECT_NE(r.output.find("DRILL_SOUND"), std::string::npos) << c.program;
        EXPECT_NE(r.output.find(c.key), std::string::npos) << c.program;
    }
}

// --stats needs no terminal: the report of an empty history, CSV, and
// what it refuses; a DRILL_PROGRESS value that is neither on nor off.
TEST(CommandLine, Stats) {
    TempDir home;
    const std::string env = "XDG_DATA_HOME='" + home.path.string() + "' ";
    struct Case {
        const char* program;
        const char* args;
        int status;
        const char* output;        // as it starts
        const char* setting = "";  // DRILL_PROGRESS, before the command
    } cases[] = {
        {"dalvoren", "--stats", 0, "dalvoren: no answers recorded yet\n"},
        {"numbers", "--stats", 0, "numbers: no answers recorded yet\n"},
        {"articles", "--stats --csv", 0,
         "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip,"
         "device\n"},
        {"serestar", "--stats --csv --csv", 2, "serestar: '--csv' given twice"},
        {"dalvoren", "--stats vos", 2, "dalvoren: unexpected argument 'vos'"},
        // "off" stops recording, not the report.
        {"serestar", "--stats", 0, "serestar: no answers recorded yet\n", "DRILL_PROGRESS=off "},
        {"articles", "--stats --csv", 0, "time,program,", "DRILL_PROGRESS=on "},
        // A setting it does not know: one line, status 1, as for a session.
        {"numbers", "--stats", 1, "numbers: DRILL_PROGRESS must be 'on' or 'off'\n",
         "DRILL_PROGRESS=sometimes "},
        {"dalvoren", "--stats --csv", 1, "dalvoren: DRILL_PROGRESS must be 'on' or 'off'\n",
         "DRILL_PROGRESS=ON "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + c.program + " " + c.args);
        ProgramRun r = run_command(std::string(c.setting) + env + program_path(c.program) + " " + c.args +
                                   " </dev/null 2>&1");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output.substr(0, std::string(c.output).size()), c.output) << r.output;
        if (c.status == 1) { EXPECT_EQ(lines(r.output), 1) << r.output; }
    }
    // A missing history is an empty one: reading it created nothing.
    EXPECT_FALSE(std::filesystem::exists(home.path / "spanish-drills"));

    // A history that cannot be read: one line, status 1, the file as it was
    // and nothing left beside it.
    std::filesystem::create_directories(home.path / "spanish-drills");
    const std::string garbage(4096, 'x');
    std::ofstream(home / "spanish-drills/progress.sqlite") << garbage;
    ProgramRun r = run_command(env + program_path("numbers") + " --stats 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("numbers: progress: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("not a database"), std::string::npos) << r.output;
    EXPECT_EQ(lines(r.output), 1) << r.output;
    std::ifstream in(home / "spanish-drills/progress.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    for (const char* beside : {"progress.sqlite-wal", "progress.sqlite-shm", "progress.sqlite-journal"})
        EXPECT_FALSE(std::filesystem::exists(home.path / "spanish-drills" / beside)) << beside;

    r = run_command("DRILL_PROGRESS=sometimes " + program_path("serestar") + " </dev/null 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "serestar: DRILL_PROGRESS must be 'on' or 'off'\n");
}

}  // namespace
