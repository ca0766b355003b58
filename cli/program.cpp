/*
 * Turns a program's table of options into its help text, its version line and a parsed Request.
 * The rows that all programs share stand here; all_options joins them to the program's own, and
 * both help_text and parse_request walk that list, so a new row reaches the help and the parser
 * together. parse_request prints nothing and ends nothing: its answer is in Request::ask, with the
 * message in Request::error, and the caller acts on it.
 */
#include "program.h"

#include <algorithm>
#include <cstring>

#include "printable.h"

namespace {

// The help lists these in this order. A mode is matched by its text, so the `mode` of --csv must
// be spelled exactly as the name of the --stats row.
const Option standard_option_rows[] = {
    {.name = "--stats",
     .kind = OptionKind::MODE,
     .help = "report the answers recorded so far (see DRILL_PROGRESS)\nwithout using the terminal, and exit",
     .runs = Mode::STATS,
     .page = true},
    {.name = "--csv",
     .kind = OptionKind::OF_MODE,
     .help = "with --stats: write every recorded answer as CSV",
     .mode = "--stats",
     .sets = &Request::csv,
     .page = true},
    {.name = "--merge",
     .kind = OptionKind::MODE,
     .help = "add to the history what each FILE (another device's\n"
             "history) has and it lacks, all four programs' answers\n"
             "and sessions, and exit; FILE is only read",
     .operands = "FILE...",
     .operand = "FILE",
     .runs = Mode::MERGE},
    {.name = "--help", .kind = OptionKind::ANSWER, .help = "show this help and exit"},
    {.name = "--version", .kind = OptionKind::ANSWER, .help = "show the version and exit"},
};

const HelpRow standard_environment_rows[] = {
    {"DRILL_SOUND",
     "where tones go: unset, empty or \"on\" the audio output\n"
     "(silent when there is none), \"off\" nowhere, or a path\n"
     "(containing \"/\" or ending in \".wav\") to record a WAV file"},
    {"DRILL_PROGRESS",
     "\"off\": keep no history; unset, empty or \"on\": every\n"
     "scored answer is kept in\n"
     "$XDG_DATA_HOME/spanish-drills/progress.sqlite"},
    {"DRILL_DEVICE_NAME",
     "the name a new history gives this device (the host name\n"
     "when not set), shown where answers of several devices meet"},
    {"DRILL_SYNC_DIR",
     "a folder a file-sync tool carries: the history is kept\n"
     "there as DEVICE-ID.sqlite, and the other devices' files\n"
     "there are read into it, never written"},
    {"XDG_DATA_HOME", "the folder of the history (~/.local/share when not set)"},
};

// A term of up to 16 characters shares a line with its text: DRILL_PROGRESS (14) uses 16 columns
// and gets 4 blanks, while DRILL_DEVICE_NAME (17) uses 19, leaves no room for two blanks, and gets
// a line of its own.
void append_row(std::string& out, std::string_view term, const char* text) {
    out += "  ";
    out += term;
    const std::size_t used = 2 + term.size();
    // At least two blanks between a term and its text.
    if (used + 2 > HELP_COLUMN) {
        out += '\n';
        out.append(HELP_COLUMN, ' ');
    } else {
        out.append(HELP_COLUMN - used, ' ');
    }
    // Each '\n' in the text is followed by the indent, so a text must not end in one: that would
    // leave a line of blanks.
    for (const char* p = text; *p; ++p) {
        out += *p;
        if (*p == '\n') out.append(HELP_COLUMN, ' ');
    }
    out += '\n';
}

void append_section(std::string& out, const char* title, std::span<const HelpRow> rows) {
    if (rows.empty()) return;
    out += '\n';
    out += title;
    out += ":\n";
    for (const HelpRow& row : rows) append_row(out, row.term, row.help);
}

// Option::mode is null in rows that go with no mode; the test of a keeps null from reaching the
// comparison, which would read through it.
bool is(const char* a, std::string_view b) { return a && b == a; }

// The synopsis line of a mode: "--conjugate [--vos] VERB...".
std::string mode_synopsis(const Program& program, const Option& mode) {
    std::string line = mode.name;
    for (const Option* o : all_options(program))
        if (o->kind == OptionKind::OF_MODE && is(o->mode, mode.name))
            line += std::string(" [") + o->name + "]";
    if (mode.operands) line += std::string(" ") + mode.operands;
    return line;
}

std::string quoted(std::string_view arg) { return "'" + printable(arg, SHOWN_ARGUMENT_CHARS) + "'"; }

}  // namespace

const std::span<const Option> standard_options = standard_option_rows;
const std::span<const HelpRow> standard_environment = standard_environment_rows;
// The shell's convention, with the signals' numbers: SIGINT 2 gives 130, SIGHUP 1 gives 129,
// SIGTERM 15 gives 143.
const HelpRow signal_exit_status = {
    "128+n", "ended by signal n: 130 for Ctrl-C, 129 when the terminal\nhangs up, 143 for SIGTERM"};

namespace {
// The last row is a copy of signal_exit_status, so that has to be defined above this array.
const HelpRow session_exit_status_rows[] = {
    {"0", "ended with Esc; --help, --version, --stats or --merge\nanswered"},
    {"1",
     "a run-time error or a bad value: no terminal, a bad\n"
     "DRILL_SOUND or DRILL_PROGRESS, a write error, a FILE of\n"
     "--merge refused (nothing merged)"},
    {"2", "a usage error: an unknown option or argument"},
    signal_exit_status,
};
}  // namespace

const std::span<const HelpRow> session_exit_statuses = session_exit_status_rows;

// The pointers lead to the table rows themselves, not to copies: they are valid as long as the
// program's table is, and parse_request compares them to tell whether two arguments are the same
// option.
std::vector<const Option*> all_options(const Program& program) {
    std::vector<const Option*> all;
    for (const Option& o : program.options) all.push_back(&o);
    for (const Option& o : standard_options) all.push_back(&o);
    return all;
}

std::string help_text(const Program& program) {
    std::vector<std::string> usage;
    std::string session;
    // Each piece brings its own leading blank, because the line is put straight after the
    // program's name; with no session options and no words it stays empty.
    for (const Option* o : all_options(program))
        if (o->kind == OptionKind::OF_SESSION)
            session += std::string(" [") + o->name + (o->value ? std::string(" ") + o->value : "") + "]";
    if (program.words) session += std::string(" [") + program.words + "...]";
    usage.push_back(session);
    for (const Option* o : all_options(program))
        if (o->kind == OptionKind::MODE) usage.push_back(" " + mode_synopsis(program, *o));
    usage.push_back(" --help | --version");

    std::string out;
    // Seven characters, like the blanks that replace it after the first line, so the program names
    // stand in one column.
    const char* lead = "Usage: ";
    for (const std::string& line : usage) {
        out += lead;
        out += program.name;
        out += line;
        out += '\n';
        lead = "       ";
    }
    out += '\n';
    out += program.about;
    out += "\nOptions:\n";
    for (const Option* o : all_options(program)) {
        std::string term = o->name;
        if (o->operands) term += std::string(" ") + o->operands;
        if (o->value) term += std::string(" ") + o->value;
        append_row(out, term, o->help);
    }
    // Added by hand, since parse_request handles "--" itself and no table has a row for it.
    append_row(out, "--", "the end of the options: no argument after it is one");
    if (program.words) append_section(out, "Arguments", program.arguments);
    append_section(out, "Environment", program.environment);
    append_section(out, "Exit status", program.exit_statuses);
    return out;
}

std::string version_line(const char* program) { return std::string(program) + " " DRILLS_VERSION "\n"; }

namespace {

// '-' and digits: a number, after a mode that takes negative ones.
bool negative_number(std::string_view arg) {
    // "-12" passes; "-" alone, "--5" and "-1a" do not.
    return arg.size() > 1 && arg[0] == '-' &&
           arg.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

// First finds where the options end, then looks ahead for --help, --version and the mode, and last
// walks the arguments in order, stopping at the first error. Knowing the mode beforehand lets
// "--csv --stats" parse like "--stats --csv".
Request parse_request(const Program& program, std::span<const char* const> args, Where place) {
    Request request;
    // The options are the arguments before "--".
    std::size_t end = 0;
    while (end < args.size() && std::strcmp(args[end], "--") != 0) ++end;
    const std::span<const char* const> options_part = args.first(end);
    auto anywhere = [&](const char* name) {
        for (const char* a : options_part)
            if (std::strcmp(a, name) == 0) return true;
        return false;
    };
    // Returns before the walk, so errors elsewhere on the line go unreported. In the page this is
    // skipped, and --help is refused below because its row does not set `page`.
    if (place == Where::TERMINAL && (anywhere("--help") || anywhere("--version"))) {
        request.ask = anywhere("--help") ? Request::Ask::HELP : Request::Ask::VERSION;
        return request;
    }

    const std::vector<const Option*> options = all_options(program);
    auto find = [&](std::string_view name) -> const Option* {
        for (const Option* o : options)
            if (name == o->name) return o;
        return nullptr;
    };
    const Option* mode = nullptr;
    for (const char* a : options_part)
        if (const Option* o = find(a); o && o->kind == OptionKind::MODE) {
            mode = o;
            break;
        }

    // Returns a copy that may already hold words and flags of earlier arguments; run_program looks
    // at ask first and does not act on them.
    auto fail = [&](std::string message) {
        request.ask = Request::Ask::USAGE_ERROR;
        request.error = std::move(message);
        return request;
    };
    std::vector<const Option*> given;
    // Unlike `mode`, which is known from the start, this turns true only when the walk passes the
    // mode: a "-1" before it is still an unknown option.
    bool mode_seen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i == end) continue;  // the "--" itself
        const std::string_view arg = args[i];
        // After "--" nothing is looked up, so in "-- --stats" the second argument is a plain word.
        const Option* o = i < end ? find(arg) : nullptr;
        if (!o) {
            const bool number = mode_seen && mode->negative_numbers && negative_number(arg);
            if (i < end && arg.starts_with('-') && !number) return fail("unknown option " + quoted(arg));
            if (mode ? !mode->operands : !program.words) return fail("unexpected argument " + quoted(arg));
            request.words.emplace_back(arg);
            continue;
        }
        if (place == Where::PAGE && !o->page)
            return fail(std::string(o->name) + " cannot be used in the page");
        for (const Option* g : given)
            if (g == o) return fail(quoted(arg) + " given twice");
        if (o->kind == OptionKind::MODE && o != mode)
            return fail(std::string(o->name) + " cannot be used with " + mode->name);
        if (o->kind == OptionKind::OF_SESSION && mode)
            return fail(std::string(o->name) + " cannot be used with " + mode->name);
        // --csv beside --merge "cannot be used with --merge"; --csv with no mode "can be used only
        // with --stats".
        if (o->kind == OptionKind::OF_MODE && !(mode && is(o->mode, mode->name)))
            return fail(mode ? std::string(o->name) + " cannot be used with " + mode->name
                             : std::string(o->name) + " can be used only with " + o->mode);
        given.push_back(o);
        if (o == mode) mode_seen = true;
        if (o->sets) request.*(o->sets) = true;
        if (o->value) {  // the next argument, one of its values
            std::string allowed;
            // Joins the values for the messages: 10, 20 and 50 become "10, 20 or 50", two values
            // just "10 or 20".
            for (std::size_t v = 0; v < o->values.size(); ++v)
                allowed += (v == 0                      ? ""
                            : v + 1 == o->values.size() ? " or "
                                                        : ", ") +
                           std::string(o->values[v]);
            // The value must come before "--". Stepping i past it below keeps it from being read
            // again as an argument.
            if (i + 1 >= end) return fail(std::string(o->name) + " needs a value: " + allowed);
            const std::string_view value = args[++i];
            if (std::find(o->values.begin(), o->values.end(), value) == o->values.end())
                return fail(std::string(o->name) + " takes " + allowed + ", not " + quoted(value));
            // A row with a `value` must also name its field in `holds`, which is used here without
            // a test for null.
            request.*(o->holds) = value;
        }
    }
    // Checked after the walk, since operands may stand before or after the mode. A row with
    // `operands` needs `operand` too, for this message.
    if (mode && mode->operands && request.words.empty())
        return fail(std::string(mode->name) + " needs at least one " + mode->operand);
    if (mode) request.mode = mode->runs;
    return request;
}
