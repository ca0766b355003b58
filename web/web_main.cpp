// The web module's entry points: the page runs one program's session by
// name, with its arguments, as the terminal programs' mains do.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "articles_program.h"
#include "browser_device.h"
#include "cp437.h"
#include "dalvoren_program.h"
#include "numbers_program.h"
#include "printable.h"
#include "program_run.h"
#include "serestar_program.h"
#include "web_store.h"

extern "C" void web_message(const char* text);

namespace {

const ProgramActions* const programs[] = {&dalvoren_actions, &articles_actions, &numbers_actions,
                                          &serestar_actions};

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

// The page's place for run_program: the session on the page's screen,
// recording to the page's history; --stats [--csv] beside the screen; a
// usage error as a message on the page.
const Host page_host = {
    .place = Where::PAGE,
    .write =
        [](const char*, const std::string& text) {
            message(text);
            return EXIT_DONE;
        },
    .usage_error = [](const char* program,
                      const std::string& text) { message(std::string(program) + ": " + text); },
    .settings = {},
    .stats =
        [](const char* program, bool csv, const StatsGrouping& grouping) {
            report_grouping = grouping;
            return web_show_report(program, csv, report_grouping) ? EXIT_DONE : EXIT_ERROR;
        },
    .session =
        [](const char* program, bool, const HostedSession& session) {
            BrowserDevice dev;
            Console con{dev, MODE_C80, 0x07};
            WebStore store(program);
            int status;
            try {
                status = session(con, store);
            } catch (const ProgramEnd& end) { status = end.status; } catch (const std::exception& e) {
                message(std::string(program) + ": internal error: " + printable(e.what()));
                status = EXIT_ERROR;
            }
            dev.present(con.screen);  // the closing screen (score) stays
            return status;
        },
    .due_forms = [](const char* program, const char* mode) { return web_due_forms(program, mode); },
};

}  // namespace

// Runs one session of program with args (words split at spaces) on the
// page and returns its exit status, as the terminal program would with
// those arguments; the last screen stays on the page.  The options the
// page takes are those whose rows say so (program.h); --help, --version,
// the modes without a terminal and the rest are usage errors, EXIT_USAGE.
// An unknown program: a message on the page and EXIT_ERROR.
extern "C" int web_run(const char* program, const char* args) {
    const ProgramActions* chosen = nullptr;
    for (const ProgramActions* p : programs)
        if (std::strcmp(p->program.name, program) == 0) chosen = p;
    if (!chosen) {
        message("unknown program '" + printable(program, SHOWN_ARGUMENT_CHARS) + "'");
        return EXIT_ERROR;
    }
    const std::vector<std::string> words = split_words(args);
    std::vector<const char*> given;
    for (const std::string& w : words) given.push_back(w.c_str());
    return run_program(*chosen, given, page_host);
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
