// Every judged form of data/*.tsv against dalvoren --conjugate: a cell is
// right when the program prints one of the forms the line accepts.  "-"
// is a form the verb lacks, a cell the program prints empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// Reads the judged lines into records, runs dalvoren once for each verb and vos setting they
// mention, and looks up each record's row and cell in the table printed. Malformed lines and
// mismatches are collected rather than ending the test, so one run reports both. The file name and
// line number travel with each record so that a failure can point back to its source line.
struct Judged {
    std::string file;
    int line = 0;
    std::string verb, row, accepted;  // row without "vos:"
    bool vos = false;
    int cell = 0;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    // getline yields no field after a final separator, so it is added here: "a\t" gives "a" and
    // "". Without it an empty last cell would vanish from its row and read as "(none)" instead of
    // "-".
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

std::vector<Judged> read_judged(std::vector<std::string>& problems) {
    std::vector<Judged> out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(JUDGED_FORMS_DIR))
        if (e.path().extension() == ".tsv") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the failure list in the same order between
    // runs.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> v = split(line, '\t');
            Judged j;
            j.file = f.filename().string();
            j.line = n;
            // The row and cell fields may be empty here; such a line is kept and fails later at
            // the lookup.
            if (v.size() != 4 || v[0].empty() || v[3].empty()) {
                problems.push_back(j.file + ":" + std::to_string(n) + ": not verb/row/cell/form");
                continue;
            }
            j.verb = v[0];
            j.row = v[1];
            if (j.row.rfind("vos:", 0) == 0) {
                j.vos = true;
                j.row = j.row.substr(4);
            }
            // Text that is not a number becomes 0, which the 1-based range check in the test turns
            // into "(none)".
            j.cell = std::atoi(v[2].c_str());
            j.accepted = v[3];
            out.push_back(j);
        }
    }
    return out;
}

// row -> cells of one verb's --conjugate table (empty when not accepted).
using Table = std::map<std::string, std::vector<std::string>>;

// The exit status is not looked at: a run that prints no rows gives an empty table, and each of
// its judged cells then reads "(none)".
Table conjugate(const std::string& verb, bool vos) {
    Table t;
    ProgramRun r = run_program(
        "dalvoren", std::string("--conjugate ") + (vos ? "--vos " : "") + "'" + verb + "'", "2>/dev/null");
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f = split(line, '\t');
        if (f.size() < 2 || f[0] == "verb" || f[0] == "meaning") continue;
        t[f[0]] = std::vector<std::string>(f.begin() + 1, f.end());
    }
    return t;
}

TEST(JudgedForms, ProgramPrintsAnAcceptedFormInEveryJudgedCell) {
    std::vector<std::string> problems;
    std::vector<Judged> judged = read_judged(problems);
    ASSERT_FALSE(judged.empty()) << "no judged forms in " << JUDGED_FORMS_DIR;
    for (const std::string& p : problems) ADD_FAILURE() << p;

    std::map<std::pair<std::string, bool>, Table> tables;
    std::vector<std::string> wrong;
    for (const Judged& j : judged) {
        auto key = std::make_pair(j.verb, j.vos);
        auto it = tables.find(key);
        // An empty table is stored too, so a rejected verb is not run again for its other cells.
        if (it == tables.end()) it = tables.emplace(key, conjugate(j.verb, j.vos)).first;
        const Table& t = it->second;
        std::string got = "(none)";
        auto row = t.find(j.row);
        // Cells count from 1 in the data and from 0 in the vector. "(none)" means no such row or
        // cell, while "-" means a cell printed empty, so a line accepting "-" still fails when the
        // row is missing.
        if (row != t.end() && j.cell >= 1 && j.cell <= static_cast<int>(row->second.size()))
            got = row->second[j.cell - 1].empty() ? "-" : row->second[j.cell - 1];
        std::vector<std::string> ok = split(j.accepted, '|');
        if (std::find(ok.begin(), ok.end(), got) == ok.end())
            wrong.push_back(j.file + ":" + std::to_string(j.line) + ": " + j.verb + " " +
                            (j.vos ? "vos:" : "") + j.row + " " + std::to_string(j.cell) + ": expected " +
                            j.accepted + ", got " + got);
    }
    if (!wrong.empty()) {
        std::string list;
        // Only the first 50 are listed, but the count in the message covers them all.
        for (std::size_t i = 0; i < wrong.size() && i < 50; ++i) list += "\n  " + wrong[i];
        if (wrong.size() > 50) list += "\n  ...";
        ADD_FAILURE() << wrong.size() << " of " << judged.size() << " judged cells differ:" << list;
    }
}

}  // namespace
