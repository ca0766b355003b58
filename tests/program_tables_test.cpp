// The programs' description tables against their man pages and their help.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "articles_program.h"
#include "dalvoren_program.h"
#include "numbers_program.h"
#include "serestar_program.h"

namespace {

const Program* const programs[] = {&dalvoren_program, &articles_program, &numbers_program, &serestar_program};

using Lines = std::vector<std::string>;

Lines man_page(const std::string& page) {
    std::ifstream in(std::string(DRILL_SOURCE_DIR) + "/man/" + page + ".6");
    EXPECT_TRUE(in) << page;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "\-" as "-", "\ " as a blank, "\&" as nothing.
std::string unescaped(const std::string& roff) {
    return std::regex_replace(
        std::regex_replace(std::regex_replace(roff, std::regex(R"(\\-)"), "-"), std::regex(R"(\\ )"), " "),
        std::regex(R"(\\&)"), "");
}

// The terms of a man page section's .TP (and .TQ) entries: for OPTIONS every
// option on the term's line (--stats, --no-history), otherwise the term's
// first word.
std::set<std::string> man_terms(const Lines& page, const std::string& section) {
    std::set<std::string> terms;
    std::string current;
    bool term_next = false;
    const std::regex option(R"(--[a-z]+(-[a-z]+)*)"), word(R"(^\.[A-Z]+ +"?([^ "]+))");
    for (const std::string& line : page) {
        if (line.starts_with(".SH ")) current = line.substr(4);
        if (term_next && current == section) {
            const std::string text = unescaped(line);
            if (section == "OPTIONS") {
                for (std::sregex_iterator m(text.begin(), text.end(), option), end; m != end; ++m)
                    terms.insert(m->str());
            } else if (std::smatch m; std::regex_search(line, m, word)) {
                terms.insert(m[1]);
            }
        }
        term_next = line == ".TP" || line == ".TQ";
    }
    return terms;
}

// The SYNOPSIS as text, one string a line (.br between them): the font
// macros' arguments joined as troff sets them (.B and .I with blanks, the
// alternating ones without), a blank between macro lines.
Lines man_synopsis(const Lines& page) {
    std::vector<std::string> out(1);
    bool in = false;
    const std::regex argument(R"xx("([^"]*)"|(\S+))xx");
    for (const std::string& line : page) {
        if (line.starts_with(".SH ")) in = line == ".SH SYNOPSIS";
        if (!in || line.starts_with(".SH ")) continue;
        if (line == ".br") {
            out.emplace_back();
            continue;
        }
        std::smatch macro;
        const std::string text = line.starts_with('.') ? line.substr(line.find_first_of(" \n") + 1) : line;
        const bool alternating = std::regex_search(line, macro, std::regex(R"(^\.(BR|RB|IR|RI|BI|IB) )"));
        std::string set;
        for (std::sregex_iterator m(text.begin(), text.end(), argument), end; m != end; ++m) {
            if (!set.empty() && !alternating) set += ' ';
            set += (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
        }
        if (!out.back().empty()) out.back() += ' ';
        out.back() += unescaped(set);
    }
    for (std::string& l : out) l = std::regex_replace(l, std::regex(" +"), " ");
    return out;
}

// --help's usage lines, "program ..." each.
std::vector<std::string> usage_lines(const Program& p) {
    std::vector<std::string> out;
    std::istringstream help(help_text(p));
    for (std::string line; std::getline(help, line) && !line.empty();)
        out.push_back(line.substr(line.find(p.name)));
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(ProgramTables, ManPagesNameWhatTheTablesHold) {
    for (const Program* p : programs) {
        SCOPED_TRACE(p->name);
        std::set<std::string> options, variables, statuses;
        for (const Option* o : all_options(*p)) options.insert(o->name);
        for (const HelpRow& v : p->environment) variables.insert(v.term);
        for (const HelpRow& s : p->exit_statuses) statuses.insert(s.term);
        const Lines page = man_page(p->name);
        EXPECT_EQ(man_terms(page, "OPTIONS"), options);
        EXPECT_EQ(man_terms(page, "ENVIRONMENT"), variables);
        EXPECT_EQ(man_terms(page, "EXIT STATUS"), statuses);
        // The SYNOPSIS is the help's usage lines (the words in either case).
        std::vector<std::string> synopsis, usage;
        for (const std::string& l : man_synopsis(page)) synopsis.push_back(lower(l));
        for (const std::string& l : usage_lines(*p)) usage.push_back(lower(l));
        EXPECT_EQ(synopsis, usage);
    }
}

// The reading of a page's roff: hyphenated options and the synopsis's macros.
TEST(ProgramTables, ManPageReadingTakesEveryForm) {
    const Lines page = {
        ".SH SYNOPSIS",
        ".B prog",
        ".RB [ \\-\\-no\\-history ]",
        ".RI [ word ...]",
        ".br",
        ".B prog \\-\\-go",
        ".BI \\-\\-with \" n\"",
        ".IR n ...",
        ".br",
        ".B prog",
        ".BR \\-\\-help \" | \" \\-\\-version",
        ".SH OPTIONS",
        ".TP",
        ".B \\-\\-no\\-history",
        "text \\-\\-not\\-a\\-term",
        ".TP",
        ".BR \\-\\-stats \" [\" \\-\\-csv ]",
        ".TQ",
        ".B \\-\\-plain-hyphen",
        ".SH ENVIRONMENT",
    };
    EXPECT_EQ(man_terms(page, "OPTIONS"),
              (std::set<std::string>{"--no-history", "--stats", "--csv", "--plain-hyphen"}));
    EXPECT_EQ(man_synopsis(page),
              (Lines{"prog [--no-history] [word...]", "prog --go --with n n...", "prog --help | --version"}));
}

// Every line of --help fits an 80-column terminal.
TEST(ProgramTables, HelpLinesFitEightyColumns) {
    for (const Program* p : programs) {
        std::istringstream help(help_text(*p));
        for (std::string line; std::getline(help, line);) {
            std::size_t chars = 0;
            // Counts characters, not bytes, by leaving out UTF-8 continuation bytes: é is C3 A9,
            // where only C3 counts.
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            EXPECT_LE(chars, 80u) << p->name << ": " << line;
        }
    }
}

}  // namespace
