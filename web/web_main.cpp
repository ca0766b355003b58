// The web module's entry points: the page runs one program's session by
// name, with its arguments, as the terminal programs' mains do.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "article_quiz.h"
#include "article_report.h"
#include "articles_program.h"
#include "browser_device.h"
#include "cp437.h"
#include "dalvoren_program.h"
#include "drill.h"
#include "number_quiz.h"
#include "number_report.h"
#include "numbers_program.h"
#include "printable.h"
#include "report_groups.h"
#include "serestar_program.h"
#include "serestar_quiz.h"
#include "serestar_report.h"
#include "web_store.h"

extern "C" void web_message(const char* text);

namespace {

// The drill with the forms due from the page's history, as dalvoren's main
// takes them from its file: all of them asked with --review, their count
// shown without.
int run_dalvoren(Console& con, ProgressStore& store, bool review, int argc, const char* const* argv) {
    DrillOptions options = drill_options(argc, argv);
    add_due_forms(options, web_due_forms("dalvoren", session_mode(options)), review);
    return run_drill(con, store, options);
}

struct WebProgram {
    const Program& program;
    int (*run)(Console&, ProgressStore&, bool review, int, const char* const*);
    StatsGrouping (*grouping)();
};

const WebProgram programs[] = {
    {dalvoren_program, run_dalvoren, dalvoren_report_grouping},
    {articles_program,
     [](Console& c, ProgressStore& s, bool, int, const char* const*) { return run_articles(c, s); },
     articles_report_grouping},
    {numbers_program,
     [](Console& c, ProgressStore& s, bool, int, const char* const*) { return run_numbers(c, s); },
     numbers_report_grouping},
    {serestar_program,
     [](Console& c, ProgressStore& s, bool, int, const char* const*) { return run_serestar(c, s); },
     serestar_report_grouping},
};

// The grouping of the report being made, for the history module's questions.
StatsGrouping report_grouping;

void message(const std::string& text) { web_message(text.c_str()); }

// Words of args, split at spaces and tabs.
std::vector<std::string> split_words(const char* args) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = args; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

// Runs one session of program with args (words split at spaces) on the
// page and returns its exit status; the last screen stays on the page.
// Every scored answer goes to the page's history; --stats [--csv] shows
// the report beside the screen instead, and dalvoren takes --review.  An
// unknown program, arguments its table refuses, or an option the page has
// no use for (--help, --version, another mode): a message on the page and
// EXIT_ERROR.
extern "C" int web_run(const char* program, const char* args) {
    const WebProgram* chosen = nullptr;
    for (const WebProgram& p : programs)
        if (std::strcmp(p.program.name, program) == 0) chosen = &p;
    if (!chosen) {
        message("unknown program '" + printable(program) + "'");
        return EXIT_ERROR;
    }
    const char* name = chosen->program.name;
    const std::vector<std::string> words = split_words(args);
    std::vector<const char*> given;
    for (const std::string& w : words) given.push_back(w.c_str());
    const CommandLine line = parse_command_line(chosen->program, given);
    if (line.ask == CommandLine::Ask::USAGE_ERROR) {
        message(std::string(name) + ": " + line.error);
        return EXIT_ERROR;
    }
    if (line.ask == CommandLine::Ask::RUN && line.has("--stats")) {
        report_grouping = chosen->grouping();
        return web_show_report(name, line.has("--csv"), report_grouping) ? EXIT_DONE : EXIT_ERROR;
    }
    const bool review = line.has("--review");
    if (line.ask != CommandLine::Ask::RUN || line.mode || line.given.size() != (review ? 1u : 0u)) {
        message(std::string(name) +
                ": the page takes no options but --stats [--csv] (and dalvoren's --review)");
        return EXIT_ERROR;
    }
    std::vector<const char*> argv{name};
    for (std::string_view w : line.words) argv.push_back(w.data());

    BrowserDevice dev;
    Console con{dev, MODE_C80, 0x07};
    WebStore store(name);
    int status;
    try {
        status = chosen->run(con, store, review, static_cast<int>(argv.size()), argv.data());
    } catch (const ProgramEnd& end) { status = end.status; } catch (const std::exception& e) {
        message(std::string(name) + ": internal error: " + printable(e.what()));
        status = EXIT_ERROR;
    }
    dev.present(con.screen);  // the closing screen (score) stays
    return status;
}

// The report's name for a group (UTF-8), while the history module makes it.
extern "C" const char* web_report_label(const char* group) {
    static std::string name;
    name = report_grouping.label ? report_grouping.label(group) : std::string(group);
    return name.c_str();
}

// Whether the drill would draw verb (UTF-8) for review, for the report.
extern "C" int web_report_drawable(const char* verb) {
    return report_grouping.drawable && report_grouping.drawable(verb) ? 1 : 0;
}

// The kinds of change of a missed form (UTF-8, each ended by '\n'), for the report.
extern "C" const char* web_report_change_kinds(const char* item, const char* tense, int person,
                                               const char* mode, const char* form) {
    static std::string kinds;
    kinds.clear();
    if (report_grouping.change_kinds)
        for (const std::string& kind : report_grouping.change_kinds(item, tense, person, mode, form))
            kinds += kind + '\n';
    return kinds.c_str();
}

// The code page 437 byte of a Unicode code point, or -1.
extern "C" int web_cp437_of(unsigned code_point) {
    return unicode_to_cp437(static_cast<char32_t>(code_point));
}
