/*
 * Describes the drill's command line as tables and ties them to the code that runs it. Option rows
 * point at the Request members they fill or name the mode they start, and the help rows and the
 * long description go with them into one Program. A session turns the filled Request into
 * DrillOptions, adds the host's due forms where there are any, and hands over to run_drill. The
 * description is put together during static initialisation from the tense table, so the order of
 * the definitions here matters.
 */
#include "dalvoren_program.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "drill.h"
#include "frequency.h"
#include "report_groups.h"
#include "tenses.h"

namespace {

// The drill with the forms due from the host's history: all of them asked
// with --review, their count shown without; looked up once the intro is
// shown, so that the first screen does not wait for them.
int dalvoren_session(Console& con, ProgressStore& store, const Request& request, const Host& host) {
    // drill_options takes over the words, the level and the shuffle but not the review flag. That
    // is set below only when the host can supply due forms, so without them --review has no effect
    // here.
    DrillOptions options = drill_options(request);
    if (host.due_forms) {
        options.review = request.review;
        const std::string mode = session_mode(options);
        // Only stored here; run_drill calls it after the intro. mode is captured by value because
        // the local string ends with this block, while host belongs to the caller and outlives the
        // run_drill call.
        options.due_later = [&host, mode] { return host.due_forms("dalvoren", mode.c_str()); };
    }
    return run_drill(con, store, options);
}

// The levels of --common, as FREQUENCY_LEVELS holds them.
constexpr std::string_view common_levels[] = {"25", "100", "500", "1000"};
// Checks the number of levels, not their values. drill_options compares the text with
// std::to_string of each level, so a string here that matches none would leave common_level at its
// default.
static_assert(std::size(common_levels) == std::size(FREQUENCY_LEVELS));

// A switch names a Request member in .sets, an option with a value names one in .holds, and the
// mode row names what it starts in .runs. The rows that belong to a mode repeat its option's text
// in .mode, so renaming --conjugate means changing those too.
const Option options[] = {
    {.name = "--review",
     .kind = OptionKind::OF_SESSION,
     .help = "ask every form due for review, most overdue first: Enter\n"
             "alone at the infinitive draws the next verb and asks its\n"
             "due forms; the 100 chosen verbs when none is left (R or F2\n"
             "in the drill start the review too)",
     .sets = &Request::review,
     .page = true},
    {.name = "--common",
     .kind = OptionKind::OF_SESSION,
     .help = "Enter alone at the infinitive draws from the N commonest\n"
             "verbs (25, 100, 500 or 1000) in place of the 100 chosen\n"
             "ones; key L changes it",
     .page = true,
     .value = "N",
     .values = common_levels,
     .holds = &Request::common},
    {.name = "--shuffle",
     .kind = OptionKind::OF_SESSION,
     .help = "ask a tense's persons in a shuffled order, each in its\n"
             "row; key S switches it",
     .sets = &Request::shuffle,
     .page = true},
    {.name = "--conjugate",
     .kind = OptionKind::MODE,
     .help = "print the conjugation table of each VERB (UTF-8, one TAB\n"
             "between fields) without using the terminal, and exit",
     .operands = "VERB...",
     .operand = "VERB",
     .runs = Mode::CONJUGATE},
    {.name = "--vos",
     .kind = OptionKind::OF_MODE,
     .help = "with --conjugate: the vos forms in the fifth row",
     .mode = "--conjugate",
     .sets = &Request::vos},
    {.name = "--explain",
     .kind = OptionKind::OF_MODE,
     .help = "with --conjugate: after each row a line of its letters'\n"
             "origins (. regular, p prefix, s stem change, o spelling\n"
             "change, i wholly irregular), and a line why for the verb",
     .mode = "--conjugate",
     .sets = &Request::explain},
};

// drill_options gives these their effect: any word turns the vosotros questions on, and only a
// first word "vos" also selects the vos forms. So "vos x" gives vos forms, while "x vos" asks the
// vosotros forms.
const HelpRow arguments[] = {
    {"vos",
     "as the first argument: vos forms in place of the vosotros\n"
     "forms, in the fifth person row labelled \"vos\", and asked"},
    {"any other word", "also ask the vosotros forms (otherwise shown, not asked)"},
};

// Text for the help only; the statuses themselves are returned elsewhere, as conjugate_command
// returns EXIT_ERROR for a rejected VERB, so a change there must be repeated here.
const HelpRow exit_statuses[] = {
    {"0", "ended with Esc; --help, --version or --stats answered;\nevery VERB of --conjugate written"},
    {"1",
     "a run-time error or a bad value: no terminal, a bad\n"
     "DRILL_SOUND or DRILL_PROGRESS, a write error, a VERB of\n"
     "--conjugate not accepted"},
    {"2", "a usage error: an unknown option, --conjugate without a VERB"},
    signal_exit_status,
};

// One page of the menu's keys and their tenses, from the tense table, the
// names after the lead wrapped at the help's column.
std::string tense_keys(int page, const std::string& lead) {
    // Pointers into the tense table, in its order. The page must hold at least one tense, because
    // front() and back() are used without a check.
    std::vector<const Tense*> rows;
    for (const Tense& t : tenses)
        if (t.menu_page == page) rows.push_back(&t);
    // The first and last rows stand for the whole range, so the table's order within a page
    // decides what the help shows.
    const std::string keys = std::string(1, rows.front()->menu_key) + " ... " + rows.back()->menu_key;
    // keys is 7 characters ("x ... y"), so with the indent of 2 the padding is HELP_COLUMN - 9
    // blanks; a column below 9 would make the unsigned count wrap.
    std::string out = "  " + keys + std::string(HELP_COLUMN - 2 - keys.size(), ' ') + lead;
    // The current column, which equals the size only while out holds a single line of ASCII.
    std::size_t line = out.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string name(rows[i]->name);
        for (char& ch : name)
            if (ch == '_') ch = ' ';
        // The comma is added before measuring, so it counts towards the width and never starts a
        // line.
        if (i + 1 < rows.size()) name += ',';
        // The first name needs no blank before it when there is no lead, as the padding already
        // ends at the column.
        if (i > 0 || !lead.empty()) {
            // The 1 is the separating blank. Lines stay within 79 columns: at column 70 a name of
            // 8 with its comma ends at 79 and stays, one of 9 would reach 80 and wraps.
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

// The three pages in the order key C reaches them, the leads telling how often to press it. The
// line for C is padded by hand and must follow HELP_COLUMN if that changes.
std::string tense_keys() {
    return tense_keys(SIMPLE_PAGE, "") +
           "  C                 switch the menu to its next page: the compound tenses,\n"
           "                    the progressive and ir a, the simple tenses again\n" +
           tense_keys(COMPOUND_PAGE, "after C:") + tense_keys(PROGRESSIVE_PAGE, "after C C:");
}

const std::string about =
    std::string(
        "A Spanish verb conjugation drill on a full-screen PC-style text console.\n"
        "Type any Spanish infinitive, or press Enter alone to have one of 100 chosen\n"
        "irregular verbs drawn; then show, or in quiz mode be asked, the present, future,\n"
        "imperfect and preterite indicative, the present and imperfect subjunctive, the\n"
        "conditional, the imperative and the participles, on the menu's second page\n"
        "the seven compound tenses (he hablado, hubiera hablado), and on its third the\n"
        "present and imperfect progressive and ir a + infinitive (estoy hablando,\n"
        "estaba hablando, voy a hablar).  A verb typed with its\n"
        "\"se\" (acostarse) is drilled with its pronouns: me acuesto, acu\u00e9state; the\n"
        "answer is typed whole, pronoun and blanks included.  Quiz mode (on at the start)\n"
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
        "                    give up and show the form (no points)\n") +
    tense_keys() +
    "  0                 select a new verb\n"
    "  ?                 quiz mode on/off\n"
    "  L                 draw from the commonest 25, 100, 500 or 1000 verbs, or\n"
    "                    the 100 chosen ones (the infinitive box's bottom side)\n"
    "  S                 the persons in order or shuffled (the forms box's top)\n"
    "  W                 why: the verb's explanation in the status box, a part\n"
    "                    each press (caber: irregular stem quep- in the present\n"
    "                    1sg and the subjunctive; deshacer: des- + hacer)\n"
    "  F1                the intro and instructions\n"
    "  Esc               end the program, with the score\n"
    "\n"
    "Once a form is on the screen (shown, answered or given up), its changed\n"
    "letters are in colour: light cyan a stem change (acierto, pidi\u00f3), light\n"
    "magenta a spelling change (busqu\u00e9, cojo), yellow a wholly irregular\n"
    "stem or form (quepo, tuve, voy); the forms box's bottom side is their\n"
    "legend.  A wrong answer stays a second in light red.\n";

}  // namespace

// Must stay below about: objects in one file are initialised in order of definition, and c_str()
// needs the finished string, which must not change afterwards. The extern declaration in the
// header gives this const object external linkage.
const Program dalvoren_program = {
    "dalvoren", about.c_str(), options, "ARGUMENT", arguments, standard_environment, exit_statuses,
};

// Sets no action for --conjugate, although the options offer it; the caller that wants it has to
// add it.
const ProgramActions dalvoren_actions = {
    .program = dalvoren_program,
    .session = dalvoren_session,
    .grouping = dalvoren_report_grouping,
};
