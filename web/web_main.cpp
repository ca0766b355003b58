// The web module's entry points: the page runs one program's session by
// name, with its arguments, as the terminal programs' mains do.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "article_quiz.h"
#include "articles_program.h"
#include "browser_device.h"
#include "cp437.h"
#include "dalvoren_program.h"
#include "drill.h"
#include "number_quiz.h"
#include "numbers_program.h"
#include "printable.h"
#include "serestar_program.h"
#include "serestar_quiz.h"

extern "C" void web_message(const char* text);

namespace {

int run_dalvoren(Console& con, int argc, const char* const* argv) {
    const DrillOptions options = drill_options(argc, argv);
    return run_drill(con, options);
}

struct WebProgram {
    const Program& program;
    int (*run)(Console&, int, const char* const*);
};

const WebProgram programs[] = {
    {dalvoren_program, run_dalvoren},
    // The page keeps no history (it says so): these sessions record nothing.
    {articles_program, [](Console& c, int, const char* const*) { return run_articles(c); }},
    {numbers_program, [](Console& c, int, const char* const*) { return run_numbers(c); }},
    {serestar_program, [](Console& c, int, const char* const*) { return run_serestar(c); }},
};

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
// An unknown program, arguments its table refuses, or an option the page
// has no use for (--help, a mode, --review): a message on the page and
// status 1.
extern "C" int web_run(const char* program, const char* args) {
    const WebProgram* chosen = nullptr;
    for (const WebProgram& p : programs)
        if (std::strcmp(p.program.name, program) == 0) chosen = &p;
    if (!chosen) {
        message("unknown program '" + printable(program) + "'");
        return 1;
    }
    const char* name = chosen->program.name;
    const std::vector<std::string> words = split_words(args);
    std::vector<const char*> given;
    for (const std::string& w : words) given.push_back(w.c_str());
    const CommandLine line = parse_command_line(chosen->program, given);
    if (line.ask == CommandLine::Ask::USAGE_ERROR) {
        message(std::string(name) + ": " + line.error);
        return 1;
    }
    if (line.ask != CommandLine::Ask::RUN || !line.given.empty()) {
        message(std::string(name) + ": the page takes no options");
        return 1;
    }
    std::vector<const char*> argv{name};
    for (std::string_view w : line.words) argv.push_back(w.data());

    BrowserDevice dev;
    Console con{dev, MODE_C80, 0x07};
    int status;
    try {
        status = chosen->run(con, static_cast<int>(argv.size()), argv.data());
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& e) {
        message(std::string(name) + ": internal error: " + printable(e.what()));
        status = 1;
    }
    dev.present(con.screen);  // the closing screen (score) stays
    return status;
}

// The code page 437 byte of a Unicode code point, or -1.
extern "C" int web_cp437_of(unsigned code_point) {
    return unicode_to_cp437(static_cast<char32_t>(code_point));
}
