// The marks of the letters of the forms and the verb's explanation, as
// --conjugate --explain writes them: judged cases, and the whole list.
#include "origins.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "conjugate.h"
#include "word_list.h"

namespace {

// A verb's --explain table: each line's name and its cells.
using Rows = std::map<std::string, std::vector<std::string>>;

// Asks conjugation_text for the explained table and splits it at its tabs into named rows. A
// refused verb is reported but does not stop the run: gtest's ASSERT macros return without a
// value, which a function returning Rows cannot do, so the callers look for the row they need.
Rows explained(const std::string& verb, bool vos = false) {
    ConjugationText text;
    EXPECT_TRUE(conjugation_text(verb, vos, text, true)) << verb;
    Rows rows;
    std::istringstream in(std::string(text.view()));
    for (std::string line; std::getline(in, line);) {
        // A blank line has no name and would otherwise be stored as a row named by the empty
        // string.
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string name, cell;
        // The name is taken off first, so cell 0 is the first form: the caber line "present",
        // "quepo", ... gives rows["present"][0] == "quepo".
        std::getline(fields, name, '\t');
        while (std::getline(fields, cell, '\t')) cells.push_back(cell);
        // A name met twice keeps only its last line, so this map cannot show a repeated row;
        // WholeListMarksEveryLetter reads the raw lines instead.
        rows[name] = cells;
    }
    return rows;
}

// The letters of a UTF-8 text.
std::size_t letters(const std::string& utf8) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a letter and are not counted: cabré is six bytes, its é
    // being C3 A9, and gives 5. An accent written as a separate combining character would count as
    // a letter of its own.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// One cell to look up and what it must hold; the form and its marks are both given, so that a
// wrong form is told apart from a wrong mark.
struct Case {
    const char* verb;
    // The name of the forms' row; the marks are looked for under the same name with "_spans"
    // added.
    const char* row;
    // Rows do not all start at the same person: the vos form is cell 4 of the present (tenés) but
    // cell 3 of the imperative (tené), which has no yo. In the participles row 0 is the gerund and
    // 1 the past participle.
    int cell;  // from the row's first cell
    const char* form;
    // One mark a letter, with blanks and the slash marked regular: haz/no hagas is iii for haz,
    // four dots for the slash, "no" and its blank, iii for hag and two dots for the ending.
    const char* spans;
    // Last and defaulted, so that only the cases wanting the vos table need to give it.
    bool vos = false;
};

// Judged: p prefix, s stem change, o spelling change, i wholly irregular.
const Case cases[] = {
    {"caber", "present", 0, "quepo", "iiii."},
    {"caber", "preterite", 0, "cupe", "iii."},
    {"caber", "future", 0, "cabré", "iiii."},
    {"buscar", "preterite", 0, "busqué", "...oo."},
    {"buscar", "present_subjunctive", 3, "busquemos", "...oo...."},
    {"acertar", "present", 0, "acierto", "..ss..."},
    {"acertar", "present", 3, "acertamos", "........."},
    {"contar", "present", 5, "cuentan", ".ss...."},
    {"jugar", "present", 0, "juego", ".ss.."},
    {"jugar", "preterite", 0, "jugué", "...o."},
    {"errar", "present", 0, "yerro", "ss..."},
    {"rehusar", "present", 0, "rehúso", "...s.."},
    {"reunir", "present", 2, "reúne", "..s.."},
    {"enviar", "present", 0, "envío", "...s."},
    {"pedir", "preterite", 2, "pidió", ".s..."},
    {"dormir", "participles", 0, "durmiendo", ".s......."},
    {"huir", "present", 0, "huyo", "..s."},
    {"huir", "preterite", 2, "huyó", "..o."},
    {"leer", "participles", 0, "leyendo", "..o...."},
    {"coger", "present", 0, "cojo", "..o."},
    {"vencer", "present_subjunctive", 0, "venza", "...o."},
    {"averiguar", "preterite", 0, "averigüé", "......o."},
    {"seguir", "present", 0, "sigo", ".s.."},
    {"delinquir", "present", 0, "delinco", ".....o."},
    {"empezar", "present_subjunctive", 0, "empiece", "...sso."},
    {"conocer", "present", 0, "conozco", "....s.."},
    {"conocer", "present", 1, "conoces", "......."},
    {"crecer", "present_subjunctive", 0, "crezca", "...s.."},
    {"deshacer", "preterite", 0, "deshice", "pppiii."},
    {"deshacer", "preterite", 2, "deshizo", "pppiii."},
    {"deshacer", "participles", 1, "deshecho", "ppp.iiii"},
    // Marked from the letters the regular participle (escribido) would not have.
    {"escribir", "participles", 1, "escrito", ".....ii"},
    {"describir", "participles", 1, "descrito", "......ii"},
    {"rehacer", "preterite", 0, "rehíce", "ppisi."},
    {"hacer", "imperative", 0, "haz/no hagas", "iii....iii.."},
    {"obtener", "present", 0, "obtengo", "ppiiii."},
    {"obtener", "present", 1, "obtienes", "pp.ss..."},
    {"componer", "preterite", 0, "compuse", "...iii."},  // com + pus
    {"prever", "present", 1, "prevés", "ppp.o."},
    {"ir", "present", 0, "voy", "iii"},
    {"ir", "imperfect", 0, "iba", "iii"},
    {"ir", "participles", 0, "yendo", "o...."},
    {"ser", "preterite", 1, "fuiste", "ii...."},
    {"saber", "present", 0, "sé", "ii"},
    {"saber", "present", 1, "sabes", "....."},
    {"dar", "preterite", 0, "di", ".i"},
    {"dar", "present_subjunctive", 0, "dé", ".o"},
    {"estar", "present", 0, "estoy", "....i"},
    {"ver", "imperfect", 0, "veía", ".i.."},
    {"decir", "present", 0, "digo", "iii."},
    {"decir", "present", 1, "dices", ".s..."},
    {"tener", "present", 4, "tenés", ".....", true},
    {"tener", "imperative", 3, "tené/no tengás", "........iiii..", true},
    // pronouns and auxiliaries regular
    {"acostarse", "present", 0, "me acuesto", ".....ss..."},
    {"acostarse", "imperative", 0, "acuéstate/no te acuestes", "..ss..............ss...."},
    {"acostarse", "imperative", 2, "acostémonos", ".....o....."},
    {"acostarse", "participles", 0, "acostándose", ".....o....."},
    {"reírse", "imperative", 2, "riámonos", ".so....."},
    // An -eír verb's raised vowel, as pedir's: the i that stands for the e.
    {"reír", "preterite", 2, "rio", ".s."},
    {"reír", "preterite", 5, "rieron", ".s...."},
    {"reír", "imperfect_subjunctive", 0, "riera", ".s..."},
    {"reír", "participles", 0, "riendo", ".s...."},
    {"sonreír", "preterite", 2, "sonrió", "....s."},
    {"freír", "participles", 0, "friendo", "..s...."},
    {"irse", "imperative", 2, "vámonos/no nos vayamos", "iiii...........iiiiiii"},
    {"deshacer", "present_perfect", 0, "he deshecho", "...ppp.iiii"},
    {"poner", "pluperfect_subjunctive", 3, "hubiéramos puesto", "............iiiii"},
    {"buscar", "future_perfect", 0, "habré buscado", "............."},
};

TEST(Origins, JudgedForms) {
    for (const Case& c : cases) {
        const Rows rows = explained(c.verb, c.vos);
        // The checks below print no verb of their own; this adds the verb and the row to the
        // message of whichever fails.
        SCOPED_TRACE(std::string(c.verb) + " " + c.row);
        const auto forms = rows.find(c.row), spans = rows.find(std::string(c.row) + "_spans");
        // Both rows must be there before their iterators are followed. A failed ASSERT leaves the
        // whole test, so the cases after it are not run.
        ASSERT_NE(forms, rows.end());
        ASSERT_NE(spans, rows.end());
        // The size is cast because the cell is an int, and comparing signed with unsigned would
        // draw a warning.
        ASSERT_LT(c.cell, static_cast<int>(forms->second.size()));
        EXPECT_EQ(forms->second[c.cell], c.form);
        // The same index serves both rows, as a marks row has one cell for each cell of forms.
        EXPECT_EQ(spans->second[c.cell], c.spans);
    }
}

TEST(Origins, ARegularVerbIsRegularThroughout) {
    // One verb for each infinitive ending, -ar, -er and -ir.
    for (const char* verb : {"hablar", "comer", "vivir"}) {
        // The loop keeps the returned map alive to its end because it is the range itself; looping
        // over a part of it, such as one row's cells, would leave a dangling reference.
        for (const auto& [name, cells] : explained(verb)) {
            // Only marks rows are tested: the forms and the why line are ordinary text and would
            // fail the search for dots.
            if (!name.ends_with("_spans")) continue;
            for (const std::string& cell : cells)
                EXPECT_EQ(cell.find_first_not_of('.'), std::string::npos) << verb << " " << name;
        }
    }
}

TEST(Origins, WhyLine) {
    struct Why {
        const char* verb;
        const char* why;  // the whole line, or its start followed by "..."
    };
    // The expected lines are UTF-8, as the table is written, so the \x1a byte of the explanation
    // appears here as an arrow. The order of the parts counts too, since the text is compared as
    // it stands.
    const Why whys[] = {
        {"hablar", "hablar: regular"},
        {"buscar", "buscar: c→qu before e"},
        {"pagar", "pagar: g→gu before e"},
        {"coger", "coger: g→j before a and o"},
        {"averiguar", "averiguar: gu→gü before e"},
        {"acertar", "acertar: e→ie when stressed"},
        {"alentar", "alentar: like acertar, e→ie when stressed"},
        {"acostarse", "acostarse: like contar, o→ue when stressed"},
        {"jugar", "jugar: u→ue when stressed; g→gu before e"},
        {"conocer", "conocer: like parecer, c→zc before a and o"},
        {"parecer", "parecer: like conocer, c→zc before a and o"},
        {"caber",
         "caber: irregular present 1sg and subjunctive stem quep-; irregular preterite stem cup-; irregular "
         "stem cabr- in the future and conditional"},
        {"deshacer", "deshacer: des- + hacer; irregular present 1sg and subjunctive stem hag-..."},
        {"rehacer", "rehacer: re- + hacer..."},
        // A prefix before a verb only the spelling rules change says nothing
        // of the forms, and is seldom the word's make-up.
        {"trabajar", "trabajar: regular"},
        {"importar", "importar: regular"},
        {"autorizar", "autorizar: z→c before e"},
        {"releer", "releer: i→y between vowels"},
        {"entender", "entender: en- + tender; e→ie when stressed"},
        // The prefixes before the longest verb they leave, the stems named with the rest.
        {"desaparecer", "desaparecer: des- + aparecer; like conocer, c→zc before a and o"},
        {"autoimponer",
         "autoimponer: auto- + imponer; irregular present 1sg and subjunctive stem impong-..."},
        {"presuponer", "presuponer: pre- + suponer; irregular present 1sg and subjunctive stem supong-..."},
        // ent and pr are no prefixes (entretener is not ent- + retener, proponer not pr- + oponer)
        {"entretener", "entretener: entre- + tener..."},
        {"proponer", "proponer: pro- + poner..."},
        {"sobreponer", "sobreponer: sobre- + poner..."},
        {"ir",
         "ir: irregular subjunctive stem vay-; irregular present voy, vas, va, vamos, vais, van; irregular "
         "imperfect iba; irregular preterite fui; irregular imperative ve"},
        {"ser",
         "ser: irregular subjunctive stem se-; irregular present soy, eres, es, somos, sois, son; irregular "
         "imperfect era; irregular preterite fui; irregular imperative sé"},
        {"ver",
         "ver: irregular subjunctive stem ve-; irregular present 1sg veo; irregular imperfect veía..."},
        {"saber", "saber: irregular subjunctive stem sep-; irregular present 1sg sé; ..."},
        // The imperative as drilled, with its pronoun.
        {"irse",
         "irse: irregular subjunctive stem vay-; irregular present voy, vas, va, vamos, vais, van; "
         "irregular imperfect iba; irregular preterite fui; irregular imperative vete"},
        {"describir", "describir: like escribir, irregular participle descrito"},
        // decir's participle is not bendecir's (bendecido).
        {"bendecir",
         "bendecir: ben- + decir; like pedir, e→i when stressed; e→i in the gerund; irregular "
         "present 1sg and subjunctive stem dig-; irregular preterite stem dij-"},
        {"escribir", "escribir: irregular participle escrito"},
        // A prefix that is no verb of its own: the stems with it.
        {"atener",
         "atener: like entender, e→ie when stressed; irregular present 1sg and subjunctive stem "
         "ateng-; irregular preterite stem atuv-..."},
        // The raised vowel where the verb has it: all three places, or the gerund alone.
        {"pedir",
         "pedir: e→i when stressed; e→i in the gerund, 3rd-person preterite and imperfect "
         "subjunctive; e→i in the 1pl and 2pl present subjunctive"},
        {"reír",
         "reír: e→í when stressed; e→i in the gerund, 3rd-person preterite and imperfect subjunctive; e→i in "
         "the 1pl and 2pl present subjunctive"},
        {"poder",
         "poder: like volver, o→ue when stressed; o→u in the gerund; irregular preterite stem pud-..."},
        {"dar",
         "dar: irregular present 1sg doy; -er endings in the preterite and imperfect subjunctive: di, "
         "diera"},
    };
    for (const Why& w : whys) {
        const Rows rows = explained(w.verb);
        // Guards the at() calls below, which would throw for a verb without the line. A map holds
        // a name once at most, so this proves presence only.
        ASSERT_EQ(rows.count("why"), 1u) << w.verb;
        // The parts of an explanation are joined by semicolons, not tabs, so the whole line is
        // cell 0.
        const std::string line = rows.at("why").at(0);
        std::string want = w.why;
        if (want.ends_with("...")) {
            // Drops only the three dots; what stands before them must match to the letter. For
            // saber the start left is "... 1sg sé; ", so another part has to follow.
            want.resize(want.size() - 3);
            EXPECT_TRUE(line.starts_with(want)) << line;
        } else {
            // Without dots the line must end where the expected text does: a part too many after
            // "hablar: regular" fails.
            EXPECT_EQ(line, want);
        }
    }
}

// Over the whole list, plain, vos and pronominal: --explain writes the
// plain table's lines unchanged, each followed by its marks, one mark a
// letter of each cell, and one why line.
TEST(Origins, WholeListMarksEveryLetter) {
    const std::vector<std::string> words = read_word_list();
    // An empty list would let the loops below pass without testing one verb.
    ASSERT_FALSE(words.empty()) << word_list_path();
    int n = 0;
    for (const std::string& word : words) {
        // The pair is built once a word, so n counts words: the 7th, 14th and so on are also tried
        // with "se", and the others give an empty second entry, skipped below.
        for (const std::string& verb : {word, ++n % 7 == 0 ? word + "se" : std::string()}) {
            if (verb.empty()) continue;
            for (bool vos : {false, true}) {
                ConjugationText plain, explain;
                // A word the plain table refuses is passed over; once it is accepted, the
                // explained table must accept it too.
                if (!conjugation_text(verb, vos, plain)) continue;
                ASSERT_TRUE(conjugation_text(verb, vos, explain, true)) << verb;
                std::istringstream in(std::string(explain.view()));
                // kept gathers the lines that are neither marks nor why, and previous is the last
                // of them, the forms that the next marks row must belong to.
                std::string kept, line, previous;
                int whys = 0;
                while (std::getline(in, line)) {
                    if (line.starts_with("why\t")) {
                        ++whys;
                        continue;
                    }
                    // A line without a tab has no name to test and goes on to be kept with the
                    // plain ones.
                    const std::size_t tab = line.find('\t');
                    if (tab != std::string::npos && line.substr(0, tab).ends_with("_spans")) {
                        std::istringstream f(previous), m(line);
                        std::string form, marks;
                        std::getline(f, form, '\t');
                        std::getline(m, marks, '\t');
                        // Ties a marks row to the forms just above it; the two name fields are
                        // used up here, leaving both streams at their first cell.
                        ASSERT_EQ(marks, form + "_spans") << verb;
                        while (std::getline(f, form, '\t')) {
                            ASSERT_TRUE(std::getline(m, marks, '\t')) << verb << " " << line;
                            // The marks are ASCII, so their bytes are their number, while the
                            // form's letters must be counted: busqué has seven bytes but six
                            // letters and six marks.
                            ASSERT_EQ(letters(form), marks.size()) << verb << " " << form << " " << marks;
                            // origin::STORED, 'c', is not among these: it must have been settled
                            // as regular or as a spelling change before the table is written.
                            ASSERT_EQ(marks.find_first_not_of(".psoi"), std::string::npos)
                                << verb << " " << marks;
                        }
                        // The loop ends with the forms, so one more read must fail, or the marks
                        // row has cells to spare.
                        ASSERT_FALSE(std::getline(m, marks, '\t')) << verb << " " << line;
                        continue;
                    }
                    // Puts back the newline getline removed, blank lines included, so that kept
                    // can be compared with the plain text byte for byte.
                    kept += line + "\n";
                    previous = line;
                }
                ASSERT_EQ(whys, 1) << verb;
                // Explaining may add lines but must not change, drop or reorder those of the plain
                // table.
                ASSERT_EQ(kept, std::string(plain.view())) << verb;
            }
        }
    }
}

}  // namespace
