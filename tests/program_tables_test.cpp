// The programs' description tables against their man pages and their help.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "articles_program.h"
#include "dalvoren_program.h"
#include "numbers_program.h"
#include "serestar_program.h"

namespace {

const Program* const programs[] = {&dalvoren_program, &articles_program, &numbers_program, &serestar_program};

// The terms of a man page section's .TP (and .TQ) entries: for OPTIONS every
// option on the term's line, otherwise the term's first word.
std::set<std::string> man_terms(const std::string& page, const std::string& section) {
    std::ifstream in(std::string(DRILL_SOURCE_DIR) + "/man/" + page + ".6");
    EXPECT_TRUE(in) << page;
    std::set<std::string> terms;
    std::string line, current;
    bool term_next = false;
    const std::regex option(R"(\\-\\-[a-z-]+)"), word(R"(^\.[A-Z]+ +"?([^ "]+))");
    while (std::getline(in, line)) {
        if (line.starts_with(".SH ")) current = line.substr(4);
        if (term_next && current == section) {
            if (section == "OPTIONS") {
                for (std::sregex_iterator m(line.begin(), line.end(), option), end; m != end; ++m)
                    terms.insert(std::regex_replace(m->str(), std::regex(R"(\\-)"), "-"));
            } else if (std::smatch m; std::regex_search(line, m, word)) {
                terms.insert(m[1]);
            }
        }
        term_next = line == ".TP" || line == ".TQ";
    }
    return terms;
}

TEST(ProgramTables, ManPagesNameWhatTheTablesHold) {
    for (const Program* p : programs) {
        SCOPED_TRACE(p->name);
        std::set<std::string> options, variables, statuses;
        for (const Option* o : all_options(*p)) options.insert(o->name);
        for (const HelpRow& v : p->environment) variables.insert(v.term);
        for (const HelpRow& s : p->exit_statuses) statuses.insert(s.term);
        EXPECT_EQ(man_terms(p->name, "OPTIONS"), options);
        EXPECT_EQ(man_terms(p->name, "ENVIRONMENT"), variables);
        EXPECT_EQ(man_terms(p->name, "EXIT STATUS"), statuses);
    }
}

// Every line of --help fits an 80-column terminal.
TEST(ProgramTables, HelpLinesFitEightyColumns) {
    for (const Program* p : programs) {
        std::istringstream help(help_text(*p));
        for (std::string line; std::getline(help, line);) {
            std::size_t chars = 0;
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            EXPECT_LE(chars, 80u) << p->name << ": " << line;
        }
    }
}

}  // namespace
