// dalvoren: the Spanish verb drill on the terminal, or a conjugation table
// on standard output (--conjugate).
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "conjugate.h"
#include "cp437.h"
#include "drill.h"
#include "review.h"
#include "terminal.h"

namespace {

const char* const synopsis[] = {
    "[--review] [ARGUMENT...]",
    "--conjugate [--vos] VERB...",
    "--stats [--csv]",
    "--help | --version",
};

const OptionHelp arguments[] = {
    {"--review",
     "ask every form due for review, most overdue first: Enter\n"
     "alone at the infinitive draws the next verb and asks its\n"
     "due tenses; the 100 chosen verbs when none is left"},
    {"any argument", "also ask the vosotros forms (otherwise shown, not asked)"},
    {"vos",
     "as the first argument: vos forms in place of the vosotros\n"
     "forms, in the fifth person row labelled \"vos\""},
    {"--conjugate [--vos] VERB...",
     "print the conjugation table of each VERB (UTF-8, one TAB\n"
     "between fields) without using the terminal; --vos gives\n"
     "the vos forms; exit status 1 if a VERB is not accepted"},
};

constexpr const char* about_head =
    "A Spanish verb conjugation drill on a full-screen PC-style text console.\n"
    "Type any Spanish infinitive, or press Enter alone to have one of 100 chosen\n"
    "irregular verbs drawn; then show, or in quiz mode be asked, the present, future,\n"
    "imperfect and preterite indicative, the present and imperfect subjunctive, the\n"
    "conditional, the imperative and the participles.  Quiz mode (on at the start)\n"
    "scores 4 points for a form right at the first try, 3 at the second, and so on;\n"
    "the program ends with the percentage score.\n"
    "\n"
    "Keys:\n"
    "  Y / N             at the intro: show the instructions / go to the drill\n"
    "  ' then a vowel    while typing: \u00e1 \u00e9 \u00ed \u00f3 \u00fa\n"
    "  :  ~              while typing: \u00fc  \u00f1 (the letters typed directly work too)\n"
    "  Backspace         remove the last letter\n"
    "  Right arrow       copy the next letter of the previous entry\n"
    "  Enter             alone at the infinitive: draw a verb; alone at an answer:\n"
    "                    give up and show the form (no points)\n"
    ;
constexpr const char* about_tail =
    "  0                 select a new verb\n"
    "  ?                 quiz mode on/off\n"
    "  F1                the intro and instructions\n"
    "  Esc               end the program, with the score\n";

constexpr std::size_t HELP_COLUMN = 20;

// The menu's keys and their tenses, from the tense table, the names
// wrapped at the column.
std::string tense_keys() {
    std::string keys = std::string(1, tenses[0].menu_key) + " ... " + tenses[TENSE_COUNT - 1].menu_key;
    std::string out = "  " + keys + std::string(HELP_COLUMN - 2 - keys.size(), ' ');
    std::size_t line = out.size();
    for (int i = 0; i < TENSE_COUNT; ++i) {
        std::string name(tenses[i].name);
        for (char& ch : name)
            if (ch == '_') ch = ' ';
        if (i + 1 < TENSE_COUNT) name += ',';
        if (i > 0) {
            if (line + 1 + name.size() >= 80) {
                out += "\n" + std::string(HELP_COLUMN, ' ');
                line = HELP_COLUMN;
            } else {
                out += ' ';
                ++line;
            }
        }
        out += name;
        line += name.size();
    }
    return out + "\n";
}

const std::string about = about_head + tense_keys() + about_tail;

const ProgramHelp help = {
    "dalvoren", synopsis, about.c_str(), "Arguments", arguments, HELP_COLUMN,
};

// --conjugate [--vos] VERB...
int conjugate(int argc, const char* const* argv) {
    int first = 2;
    bool vos = false;
    if (first < argc && std::strcmp(argv[first], "--vos") == 0) {
        vos = true;
        ++first;
    }
    if (first >= argc) return missing_argument("dalvoren", "--conjugate", "VERB");
    return run_conjugate(argc - first, argv + first, vos, stdout, stderr);
}

// The report's groups in the order of the menu, each tense and person by
// the screen's names (Present Subjunctive 1sg, Pres Part); the vos forms of
// vos sessions apart from the vosotros forms, as the fifth row shows them.
StatsGrouping grouping() {
    static const char* const persons[PERSON_COUNT] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    auto names = std::make_shared<std::map<std::string, std::string>>();
    StatsGrouping g{"tense and person", {}};
    auto add = [&](const std::string& key, const std::string& name) {
        g.order.push_back(key);
        (*names)[key] = name;
    };
    for (const Tense& tense : tenses)
        for (int cell = tense.first_cell; cell < tense.end_cell; ++cell) {
            if (tense.layout == TenseLayout::PARTICIPLES) {
                add(answer_group(tense, cell, false), cell == GERUND ? "Pres Part" : "Past Part");
                continue;
            }
            const std::string label = std::string(tense.menu_label) + " ";
            add(answer_group(tense, cell, false), label + persons[cell]);
            if (cell == SECOND_PLURAL) add(answer_group(tense, cell, false) + " vos", label + "vos");
            if (tense.layout == TenseLayout::IMPERATIVE) {
                add(answer_group(tense, cell, true), label + persons[cell] + " negative");
                if (cell == SECOND_PLURAL) add(answer_group(tense, cell, true) + " vos", label + "vos negative");
            }
        }
    g.label = [names](const std::string& key) {
        const auto it = names->find(key);
        return it == names->end() ? key : it->second;
    };
    g.group_sql = "grp || CASE WHEN mode = 'vos' AND person = 5 THEN ' vos' ELSE '' END";
    g.drawable = [](const std::string& verb) {
        std::string letters;
        return drawable_verb(verb, &letters);
    };
    return g;
}

// The forms due in this session's mode: all of them asked with --review,
// their count shown without.  An unreadable history has none.
void add_review(DrillOptions& options, bool review) {
    std::vector<DueForm> due;
    std::string error;
    if (due_forms(progress_path(), "dalvoren", session_mode(options), progress_system_now(), &due, &error))
        add_due_forms(options, due, review);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = answer_help_or_version(argc, argv, help)) return *status;
    if (argc > 1 && std::strcmp(argv[1], "--conjugate") == 0) return conjugate(argc, argv);
    if (asks_for_stats(argc, argv)) return run_stats("dalvoren", argc, argv, grouping());
    // --review is an option; any other argument is the drill's (see drill_options).
    std::vector<const char*> args;
    bool review = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--review") == 0)
            review = true;
        else
            args.push_back(argv[i]);
    }
    DrillOptions options = drill_options(static_cast<int>(args.size()), args.data());
    add_review(options, review);
    return run_recorded("dalvoren", [&options](Console& con, ProgressStore& store) {
        options.progress = &store;
        return run_drill(con, options);
    });
}
