// The command line read by a program's table into a request, run by the
// one path, the help layout, and how arguments are shown in messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "memory_device.h"
#include "printable.h"
#include "program_run.h"

namespace {

// A table of every kind of row; --here is a test-only option the page
// does not take.
constexpr std::string_view test_levels[] = {"1", "2"};
// The rows borrow Request fields whose names differ from the options: --late sets review, --here
// sets vos, --fast sets explain and --level stores its value in common. The expected strings below
// use the field names, so "review vos" stands for --late with --here. Only --late and --level have
// page set, which is why --here and --go are refused there. The order of the rows counts too, as
// the help lists the options in it.
const Option test_options[] = {
    {.name = "--late",
     .kind = OptionKind::OF_SESSION,
     .help = "a session option",
     .sets = &Request::review,
     .page = true},
    {.name = "--go",
     .kind = OptionKind::MODE,
     .help = "go to each N",
     .operands = "N...",
     .operand = "number",
     .runs = Mode::SPELL,
     .negative_numbers = true},
    {.name = "--fast",
     .kind = OptionKind::OF_MODE,
     .help = "with --go: fast",
     .mode = "--go",
     .sets = &Request::explain},
    {.name = "--here", .kind = OptionKind::OF_SESSION, .help = "on the terminal only", .sets = &Request::vos},
    {.name = "--level",
     .kind = OptionKind::OF_SESSION,
     .help = "a session option with a value",
     .page = true,
     .value = "N",
     .values = test_levels,
     .holds = &Request::common},
};
// The term has 21 characters and an indent of 2, so it runs past column 20, where descriptions
// start, and the description has to move to the next line. The newline inside it checks that a
// second line is indented to the same column.
const HelpRow test_arguments[] = {
    {"any word at all, long", "a term too long for the column,\nand a second line"}};
// One row of the test's own and the shared signal row, so the help test sees both under one
// heading.
const HelpRow test_statuses[] = {{"0", "done"}, signal_exit_status};
// The operand name WORD is what lets a session of this program take words; the usage line shows it
// as [WORD...].
const Program prog = {"prog",         "What it does.\n",    test_options, "WORD",
                      test_arguments, standard_environment, test_statuses};
// With a null operand name and no options, "vos" is an unexpected argument here and --go an
// unknown option, though prog accepts both.
const Program plain = {"plain", "Plain.\n", {}, nullptr, {}, standard_environment, test_statuses};

// The rows from --stats to -- have no entry in test_options: help_text adds them itself, after the
// program's own options.
TEST(HelpText, OneLayoutFromTheTable) {
    std::string expected =
        "Usage: prog [--late] [--here] [--level N] [WORD...]\n"
        "       prog --go [--fast] N...\n"
        "       prog --stats [--csv]\n"
        "       prog --merge FILE...\n"
        "       prog --help | --version\n"
        "\n"
        "What it does.\n"
        "\n"
        "Options:\n"
        "  --late            a session option\n"
        "  --go N...         go to each N\n"
        "  --fast            with --go: fast\n"
        "  --here            on the terminal only\n"
        "  --level N         a session option with a value\n"
        "  --stats           report the answers recorded so far (see DRILL_PROGRESS)\n"
        "                    without using the terminal, and exit\n"
        "  --csv             with --stats: write every recorded answer as CSV\n"
        "  --merge FILE...   add to the history what each FILE (another device's\n"
        "                    history) has and it lacks, all four programs' answers\n"
        "                    and sessions, and exit; FILE is only read\n"
        "  --help            show this help and exit\n"
        "  --version         show the version and exit\n"
        "  --                the end of the options: no argument after it is one\n"
        "\n"
        "Arguments:\n"
        "  any word at all, long\n"
        "                    a term too long for the column,\n"
        "                    and a second line\n"
        "\n"
        "Environment:\n";
    // The comparison stops at the Environment heading, so the shared rows under it can be reworded
    // without touching this text. If the help is shorter than expected, substr returns what there
    // is and the test fails on the difference.
    EXPECT_EQ(help_text(prog).substr(0, expected.size()), expected);
    // Heading and rows are looked for as one string, so they must follow each other directly, with
    // both descriptions starting at column 20.
    EXPECT_NE(help_text(prog).find(
                  "\nExit status:\n  0                 done\n  128+n             ended by signal n"),
              std::string::npos);
    // A program without words or modes of its own: the same sections but Arguments.
    const std::string p = help_text(plain);
    // rfind from position 0 can match only at the very start, so this is a test for a prefix. The
    // first usage line is the bare name, as there are no options or words to show.
    EXPECT_EQ(
        p.rfind(
            "Usage: plain\n       plain --stats [--csv]\n       plain --merge FILE...\n       plain --help | "
            "--version\n\nPlain.\n",
            0),
        0u);
    // With no argument rows the heading must go too, not stand over an empty section.
    EXPECT_EQ(p.find("Arguments:"), std::string::npos);
    // The newline before each name ties the match to the start of a line, so a mention inside a
    // sentence does not count.
    for (const char* section : {"\nOptions:\n", "\nEnvironment:\n  DRILL_SOUND", "\n  DRILL_PROGRESS",
                                "\n  XDG_DATA_HOME", "\nExit status:\n"})
        EXPECT_NE(p.find(section), std::string::npos) << section;
}

// The fields the rows set, by name: "review vos".
std::string flags(const Request& r) {
    // The order is fixed here and not by the arguments: --here before --late still gives "review
    // vos". A value comes last, as in "common=2".
    std::string out;
    for (auto [set, name] :
         {std::pair{r.review, "review"}, {r.vos, "vos"}, {r.explain, "explain"}, {r.csv, "csv"}})
        if (set) out += std::string(out.empty() ? "" : " ") + name;
    // An empty string means that no --level was given.
    if (!r.common.empty()) out += std::string(out.empty() ? "" : " ") + "common=" + r.common;
    return out;
}

// Several rows settle which rule wins. After --go, -1 is a number, but before it, an unknown
// option. --level takes the next argument even if it looks like an option, so --late is then a bad
// value, while -- leaves it with none. --fast may stand before --go, so whether it fits the mode
// can be judged only once the whole line is known.
TEST(ParseRequest, WhatEachLineAsks) {
    using Ask = Request::Ask;
    // flags_or_error is read according to ask: the text of flags() for RUN, the exact message for
    // USAGE_ERROR, and not at all for HELP and VERSION. The defaults describe a session on the
    // terminal without words, so a row spells out only what differs.
    struct Case {
        const Program& program;
        std::vector<const char*> args;
        Ask ask;
        const char* flags_or_error = "";  // the fields set, or the usage error
        Mode mode = Mode::SESSION;
        std::vector<std::string> words = {};
        Where place = Where::TERMINAL;
    } cases[] = {
        {prog, {}, Ask::RUN},
        {prog, {"x", "vos"}, Ask::RUN, "", Mode::SESSION, {"x", "vos"}},
        {prog, {"vos", "--late", "y", "--here"}, Ask::RUN, "review vos", Mode::SESSION, {"vos", "y"}},
        {prog, {"--go", "1", "2"}, Ask::RUN, "", Mode::SPELL, {"1", "2"}},
        {prog, {"1", "--fast", "--go"}, Ask::RUN, "explain", Mode::SPELL, {"1"}},
        {prog, {"--stats", "--csv"}, Ask::RUN, "csv", Mode::STATS},
        // An option's value is the argument after it, one of its values.
        {prog, {"x", "--level", "2", "y"}, Ask::RUN, "common=2", Mode::SESSION, {"x", "y"}},
        {prog, {"--level"}, Ask::USAGE_ERROR, "--level needs a value: 1 or 2"},
        {prog, {"--level", "--", "1"}, Ask::USAGE_ERROR, "--level needs a value: 1 or 2"},
        {prog, {"--level", "3"}, Ask::USAGE_ERROR, "--level takes 1 or 2, not '3'"},
        {prog, {"--level", "--late"}, Ask::USAGE_ERROR, "--level takes 1 or 2, not '--late'"},
        {prog, {"--level", "1", "--level", "1"}, Ask::USAGE_ERROR, "'--level' given twice"},
        {prog, {"--stats", "--level", "1"}, Ask::USAGE_ERROR, "--level cannot be used with --stats"},
        {prog, {"--level", "1"}, Ask::RUN, "common=1", Mode::SESSION, {}, Where::PAGE},
        // "--" ends the options: what follows is a word, whatever it is.
        {prog, {"--"}, Ask::RUN},
        {prog, {"--", "vos"}, Ask::RUN, "", Mode::SESSION, {"vos"}},
        {prog,
         {"--late", "--", "--late", "-x", "--", "--help"},
         Ask::RUN,
         "review",
         Mode::SESSION,
         {"--late", "-x", "--", "--help"}},
        {prog, {"--go", "--", "-x", "--fast"}, Ask::RUN, "", Mode::SPELL, {"-x", "--fast"}},
        {prog, {"--", "--go", "1"}, Ask::RUN, "", Mode::SESSION, {"--go", "1"}},
        {plain, {"--"}, Ask::RUN},
        // After a mode that takes them, '-' and digits is a number.
        {prog, {"--go", "7", "-1", "-0", "--fast"}, Ask::RUN, "explain", Mode::SPELL, {"7", "-1", "-0"}},
        // --help wins anywhere before "--", then --version, over any error.
        {prog, {"-x", "--version", "--help"}, Ask::HELP},
        {prog, {"--stats", "--stats", "--version"}, Ask::VERSION},
        {prog, {"x", "--", "--help"}, Ask::RUN, "", Mode::SESSION, {"x", "--help"}},
        // Usage errors: the first argument in order that is wrong.
        {prog, {"--lat"}, Ask::USAGE_ERROR, "unknown option '--lat'"},
        {prog, {"x", "-h"}, Ask::USAGE_ERROR, "unknown option '-h'"},
        {prog, {"-"}, Ask::USAGE_ERROR, "unknown option '-'"},
        {prog, {"-1", "--go", "1"}, Ask::USAGE_ERROR, "unknown option '-1'"},
        {prog, {"--go", "-1x"}, Ask::USAGE_ERROR, "unknown option '-1x'"},
        {prog, {"--go", "7", "--x"}, Ask::USAGE_ERROR, "unknown option '--x'"},
        {prog, {"x", "-1"}, Ask::USAGE_ERROR, "unknown option '-1'"},
        {prog, {"--late", "--late"}, Ask::USAGE_ERROR, "'--late' given twice"},
        {prog, {"--stats", "--csv", "--csv"}, Ask::USAGE_ERROR, "'--csv' given twice"},
        {prog, {"--stats", "--late"}, Ask::USAGE_ERROR, "--late cannot be used with --stats"},
        {prog, {"--stats", "--here"}, Ask::USAGE_ERROR, "--here cannot be used with --stats"},
        {prog, {"--late", "--go", "1"}, Ask::USAGE_ERROR, "--late cannot be used with --go"},
        {prog, {"--go", "1", "--stats"}, Ask::USAGE_ERROR, "--stats cannot be used with --go"},
        {prog, {"--go", "1", "--csv"}, Ask::USAGE_ERROR, "--csv cannot be used with --go"},
        {prog, {"--fast", "x"}, Ask::USAGE_ERROR, "--fast can be used only with --go"},
        {prog, {"--stats", "vos"}, Ask::USAGE_ERROR, "unexpected argument 'vos'"},
        {prog, {"--stats", "--", "vos"}, Ask::USAGE_ERROR, "unexpected argument 'vos'"},
        {prog, {"--go", "--fast"}, Ask::USAGE_ERROR, "--go needs at least one number"},
        {prog, {"--go", "--"}, Ask::USAGE_ERROR, "--go needs at least one number"},
        {plain, {"vos"}, Ask::USAGE_ERROR, "unexpected argument 'vos'"},
        {plain, {"--", "-x"}, Ask::USAGE_ERROR, "unexpected argument '-x'"},
        {plain, {"--go"}, Ask::USAGE_ERROR, "unknown option '--go'"},
        {plain, {"\x1b[2J"}, Ask::USAGE_ERROR, "unexpected argument '\\x1b[2J'"},
        // The page takes only the rows that say so, and answers no --help.
        {prog,
         {"--late", "x", "--", "--here"},
         Ask::RUN,
         "review",
         Mode::SESSION,
         {"x", "--here"},
         Where::PAGE},
        {prog, {"--stats", "--csv"}, Ask::RUN, "csv", Mode::STATS, {}, Where::PAGE},
        {prog,
         {"--here"},
         Ask::USAGE_ERROR,
         "--here cannot be used in the page",
         Mode::SESSION,
         {},
         Where::PAGE},
        {prog,
         {"--go", "1"},
         Ask::USAGE_ERROR,
         "--go cannot be used in the page",
         Mode::SESSION,
         {},
         Where::PAGE},
        {prog,
         {"x", "--help"},
         Ask::USAGE_ERROR,
         "--help cannot be used in the page",
         Mode::SESSION,
         {},
         Where::PAGE},
        {plain,
         {"--version"},
         Ask::USAGE_ERROR,
         "--version cannot be used in the page",
         Mode::SESSION,
         {},
         Where::PAGE},
        {plain, {"-x"}, Ask::USAGE_ERROR, "unknown option '-x'", Mode::SESSION, {}, Where::PAGE},
    };
    for (const Case& c : cases) {
        std::string trace = std::string(c.place == Where::PAGE ? "page: " : "") + c.program.name;
        for (const char* a : c.args) trace += std::string(" ") + a;
        // The trace lasts to the end of this pass, so a failure below names its command line, such
        // as "page: prog --here".
        SCOPED_TRACE(trace);
        const Request r = parse_request(c.program, c.args, c.place);
        EXPECT_EQ(r.ask, c.ask);
        // After a usage error only the message is compared; mode, words and fields are left open.
        if (c.ask == Ask::USAGE_ERROR) {
            EXPECT_EQ(r.error, c.flags_or_error);
            continue;
        }
        // For HELP and VERSION the ask is the whole result, whatever else stood on the line.
        if (c.ask != Ask::RUN) continue;
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.words, c.words);
        EXPECT_EQ(flags(r), c.flags_or_error);
    }
}

// run_program in a place made for the test: what it called, in order.
std::string calls;

// Each callback adds an entry to calls in place of real output, so a test can compare the order of
// events as one string. The lambdas capture nothing and reach the log as a namespace variable,
// which a test must clear before each run.
Host test_host(Where place) {
    return {
        .place = place,
        .write =
            [](const char*, const std::string& text) {
                // Only the first line is logged, so the help shows as its first usage line. Text
                // without a newline is logged whole, since find then returns npos.
                calls += "write " + text.substr(0, text.find('\n')) + ";";
                return 0;
            },
        .usage_error =
            [](const char* program, const std::string& message) {
                calls += std::string("usage ") + program + ": " + message + ";";
            },
        .settings = [](const char*, Request& request) -> std::optional<int> {
            calls += "settings;";
            // Changing the request here shows that the settings reach the later steps: sessions
            // must then log "unrecorded" and merges "merge unrecorded". The nullopt lets the run
            // go on.
            request.record = false;
            return std::nullopt;
        },
        .stats =
            [](const char*, bool csv, const StatsGrouping& grouping) {
                // The heading in the log shows that the program's grouping function was called and
                // its result passed on.
                calls += std::string("stats ") + grouping.heading + (csv ? " csv;" : ";");
                return 0;
            },
        .merge =
            [](const char*, bool record, const std::vector<std::string>& files) {
                calls += record ? "merge" : "merge unrecorded";
                for (const std::string& f : files) calls += " " + f;
                calls += ";";
                return 0;
            },
        .session =
            [](const char*, bool record, const HostedSession& session) {
                // The session needs a real Console, so it gets one on a device in memory. All
                // three objects end with this call, so a session must not keep references to them.
                MemoryDevice dev;
                Console con(dev);
                NullStore store;
                // Logged before the session starts, so that the session's own entry comes after
                // it.
                calls += record ? "recorded " : "unrecorded ";
                // The session's status is passed back as it is, which lets the test see its 7 come
                // out of run_program.
                return session(con, store);
            },
        .due_forms = {},
    };
}

// The session returns 7 and the mode 5, values that differ from each other, from the 0 of the
// host's callbacks and from the 2 of a usage error, so the status alone tells which function ran.
const ProgramActions prog_actions = {
    .program = prog,
    .session =
        [](Console&, ProgressStore&, const Request& request, const Host&) {
            // The words come after the semicolon, each with a space before it and no mark at the
            // end.
            calls += "session " + flags(request) + ";";
            for (const std::string& w : request.words) calls += " " + w;
            return 7;
        },
    .grouping =
        [] {
            StatsGrouping g;
            g.heading = "group";
            return g;
        },
    .mode =
        [](const Request& request) {
            // No "settings;" comes before this entry in the expected log: the program's own mode
            // runs without the settings being read.
            calls += "go " + flags(request) + ";";
            for (const std::string& w : request.words) calls += " " + w;
            return 5;
        },
};

// One path runs what the line asks, in the terminal and the page alike; a
// usage error is status 2 in both.
TEST(RunProgram, RunsWhatTheRequestAsks) {
    // In the first row the settings turn recording off, so the host logs "unrecorded "; the
    // session then adds "session review vos;" for --late and --here, and " x" for the word. The
    // rows with status 2 hold a single usage entry, so they also check that nothing else was
    // called, not even the settings.
    struct Case {
        std::vector<const char*> args;
        Where place;
        int status;
        const char* calls;
    } cases[] = {
        {{"--here", "--late", "x"}, Where::TERMINAL, 7, "settings;unrecorded session review vos; x"},
        {{"--late", "--", "--here"}, Where::PAGE, 7, "settings;unrecorded session review; --here"},
        {{"--here"}, Where::PAGE, 2, "usage prog: --here cannot be used in the page;"},
        {{"--stats", "--here"}, Where::TERMINAL, 2, "usage prog: --here cannot be used with --stats;"},
        {{"--stats", "--csv"}, Where::PAGE, 0, "settings;stats group csv;"},
        {{"--merge", "a.sqlite", "--", "-b"}, Where::TERMINAL, 0, "settings;merge unrecorded a.sqlite -b;"},
        {{"--merge", "a.sqlite"}, Where::PAGE, 2, "usage prog: --merge cannot be used in the page;"},
        {{"--merge"}, Where::TERMINAL, 2, "usage prog: --merge needs at least one FILE;"},
        {{"--merge", "a", "--stats"}, Where::TERMINAL, 2, "usage prog: --stats cannot be used with --merge;"},
        {{"--go", "7", "-1", "--fast"}, Where::TERMINAL, 5, "go explain; 7 -1"},
        {{"--go", "7"}, Where::PAGE, 2, "usage prog: --go cannot be used in the page;"},
        {{"--help"}, Where::TERMINAL, 0, "write Usage: prog [--late] [--here] [--level N] [WORD...];"},
        {{"--version"}, Where::TERMINAL, 0, "write prog 1.0.0;"},
        {{"--help"}, Where::PAGE, 2, "usage prog: --help cannot be used in the page;"},
        {{"-x"}, Where::PAGE, 2, "usage prog: unknown option '-x';"},
    };
    for (const Case& c : cases) {
        std::string trace = c.place == Where::PAGE ? "page:" : "terminal:";
        for (const char* a : c.args) trace += std::string(" ") + a;
        SCOPED_TRACE(trace);
        // The log is shared by all rows; without this a row would be compared with the calls of
        // those before it as well.
        calls.clear();
        EXPECT_EQ(run_program(prog_actions, c.args, test_host(c.place)), c.status);
        EXPECT_EQ(calls, c.calls);
    }
}

// Escaping goes byte by byte: each byte of a control or a malformed sequence becomes \x and two
// lower-case hex digits, while well-formed printable characters such as the euro sign keep their
// bytes.
TEST(Printable, ShowsControlsAndBadUtf8Escaped) {
    // The C1 row splits its literal before "2J" because a hex escape in C++ takes every hex digit
    // that follows; unsplit, the 2 would be read as part of \x9b.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hablar -x --vos", "hablar -x --vos"},
        {"est\xc3\xa1 \xc3\xb1o\xc3\xb1o \xe2\x82\xac", "est\xc3\xa1 \xc3\xb1o\xc3\xb1o \xe2\x82\xac"},
        {"\x1b]0;x\a\x1b[2J", "\\x1b]0;x\\x07\\x1b[2J"},  // title and clear-screen sequences
        {"a\tb\nc\rd\x7f", "a\\x09b\\x0ac\\x0dd\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                              // C1 CSI, valid UTF-8 but a control
        {"com\xe9r", "com\\xe9r"},                     // Latin-1, not UTF-8
        {"\xe2\x82", "\\xe2\\x82"},                    // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(printable(std::string(c.in)), c.out) << c.in;
}

// The limit counts characters as shown, and the dots come on top of it. 39 x's and an é make 40
// characters in 41 bytes and stay whole. An escape counts as 4, so after 39 x's it no longer fits
// and is dropped entirely, and of twenty \x01 bytes ten are shown, which is exactly 40.
TEST(Printable, ShortensToWholeCharacters) {
    const std::string x39(39, 'x'), x40(40, 'x');
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {x40, x40},
        {x40 + "y", x40 + "..."},
        {x39 + "\xc3\xa9", x39 + "\xc3\xa9"},  // é is one character
        {x39 + "\xc3\xa9!", x39 + "\xc3\xa9..."},
        {x39 + "\x1b", x39 + "..."},  // an escape is not cut
        {std::string(100000, 'z'), std::string(40, 'z') + "..."},
        {std::string(20, '\x01'), "\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01..."},
    };
    // The expected strings are built for a limit of 40, so a change to SHOWN_ARGUMENT_CHARS means
    // rewriting the cases.
    for (const Case& c : cases) EXPECT_EQ(printable(c.in, SHOWN_ARGUMENT_CHARS), c.out);
}

}  // namespace
