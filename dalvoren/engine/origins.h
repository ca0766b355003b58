// Where the letters of a form came from: one mark a letter, kept beside
// the text by the code that writes it (the analysis marks its fields as
// it takes them from a table or a rule; the tense builders mark what they
// add), and the verb's explanation in one line.
#pragma once

#include <cstddef>
#include <string_view>

#include "text.h"

// The marks, one a letter.
namespace origin {
inline constexpr char REGULAR = '.';  // the regular stem, an ending, a pronoun, an auxiliary
inline constexpr char PREFIX = 'p';   // a prefix split off a verb the student knows (des + hacer)
inline constexpr char STEM =
    's';  // a stem change: e>ie, o>ue, e>i, u>ue, i>ie, a hiatus accent, an added letter
inline constexpr char SPELLING =
    'o';  // a spelling change: c>qu, g>gu, z>c, gu>gü, c>z, g>j, gu>g, i>y, a written accent
inline constexpr char IRREGULAR = 'i';  // a wholly irregular stem or form, from a table (quep, tuv, hic, voy)
// A stem kept spelled for another vowel (crezqu for crezc): regular when
// respelled back, a spelling change when written as it is.
inline constexpr char STORED = 'c';
}  // namespace origin

// Marks of one analysis field (at most FIELD_LETTERS letters and one added).
using FieldMarks = Text<24>;

// The marks of a form set's six forms and its vos 2pl (one row of marks
// beside a table of whole forms).
struct FormSetMarks {
    std::string_view form[6];
    std::string_view vos_2pl;
};

// What the analysis knows of where each field came from.  A marks text
// that is empty, or not as long as its field, means every letter of it is
// regular: the fields a regular verb has are never marked, at no cost.
struct AnalysisMarks {
    FieldMarks present_stem, subjunctive_stem, gerund_stem, future_stem, participle, imperative_singular;
    char prefix = origin::REGULAR;     // the prefix's mark (prefix_mark)
    bool strong_preterite = false;     // the strong preterite stem is a table's: irregular,
    FieldMarks strong_preterite_stem;  // but the first letters marked here (com of compus)
    const FormSetMarks* present_forms = nullptr;
    const FormSetMarks* preterite_forms = nullptr;
    // The present stem's change as the table row or rule made it (e, ie),
    // and the group of present_stem_table it came from (-1: a rule or none).
    Text<8> present_from, present_to;
    int present_group = -1;

    void clear() {
        for (FieldMarks* m : {&present_stem, &subjunctive_stem, &gerund_stem, &future_stem, &participle,
                              &imperative_singular, &strong_preterite_stem})
            m->clear();
        strong_preterite = false;
        prefix = origin::REGULAR;
        present_forms = preterite_forms = nullptr;
        present_from.clear();
        present_to.clear();
        present_group = -1;
    }
};

// Marks every letter of value with `mark`.
void mark_whole(FieldMarks& marks, std::string_view value, char mark);

// The marks of a stem a table or a rule changed: the letters of value
// between what it shares with the start and the end of stem marked
// `mark`, the rest regular; from and to receive the two middles.
void mark_change(FieldMarks& marks, std::string_view stem, std::string_view value, char mark,
                 Text<8>* from = nullptr, Text<8>* to = nullptr);

// The marks of a stem whose last vowel (a u after g or q not one) the
// table changed into `to_letters` letters (cierr for cerr, aún for aun).
void mark_vowel_change(FieldMarks& marks, std::string_view stem, std::string_view value,
                       std::size_t to_letters, Text<8>* from, Text<8>* to);

// The marks of a stem from a table of irregular stems: a vowel raised
// (e>i, o>u: pid for ped) marked as a stem change, a -zc- stem (crezqu,
// ozqu) its z, the same stem nothing, anything else wholly irregular.
// lead: the letters of value before what the table changed (com of
// compong, as pong), regular.
void mark_table_stem(FieldMarks& marks, std::string_view stem, std::string_view value, std::size_t lead = 0);
// value wholly irregular but its first `lead` letters.
void mark_irregular(FieldMarks& marks, std::string_view value, std::size_t lead);

// The marks of the whole forms a verb takes from a table: the bare
// infinitive's (prefixed: ver and dar after a prefix), or nullptr.
const FormSetMarks* present_set_marks(std::string_view infinitive, bool prefixed);
extern const FormSetMarks ser_ir_preterite_marks;

// The mark of a verb's prefix: PREFIX when what follows it is a verb of
// the meanings tables (des + hacer), else REGULAR (con + ocer).
struct VerbAnalysis;
char prefix_mark(const VerbAnalysis& v);

// The verb's explanation, code page 437: "deshacer: des- + hacer; ...",
// "acertar: e\x1aie when stressed", "buscar: c\x1aqu before e", "hablar: regular".
constexpr std::size_t WHY_LETTERS = 640;
using WhyText = Text<WHY_LETTERS>;

// Where the student sees what a part of the explanation tells: one bit a
// tense of the menu, the gerund and the past participle (which the
// compound tenses show).
namespace why_in {
inline constexpr unsigned PRESENT = 1u << 0, FUTURE = 1u << 1, IMPERFECT = 1u << 2, PRETERITE = 1u << 3,
                          PRESENT_SUBJUNCTIVE = 1u << 4, IMPERFECT_SUBJUNCTIVE = 1u << 5,
                          CONDITIONAL = 1u << 6, IMPERATIVE = 1u << 7, GERUND = 1u << 8, PARTICIPLE = 1u << 9,
                          ALL = (1u << 10) - 1;
}
// The bits of a tense by its name (tenses.h's names); 0 for another name.
unsigned why_bits_of_tense(std::string_view name);
// The bits of each part of an explanation, in the order of its parts.
constexpr int WHY_PARTS = 20;
struct WhyShows {
    unsigned part[WHY_PARTS] = {};
    int count = 0;
};
void explain_verb(const VerbAnalysis& v, std::string_view infinitive, WhyText& out,
                  WhyShows* shows = nullptr);
