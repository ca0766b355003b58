// The kind of a wrong answer.
#include "slip.h"

#include <algorithm>
#include <iterator>

#include "accepted.h"
#include "cp437.h"
#include "pc.h"

namespace {

// The letters without their acutes (ü and ñ kept).
FormText folded(std::string_view s) {
    FormText out;
    for (char ch : s) out.push_back(static_cast<char>(plain_of(static_cast<unsigned char>(ch))));
    return out;
}

bool same_letters(std::string_view a, std::string_view b) { return folded(a) == folded(b).view(); }

bool starts_folded(std::string_view s, std::string_view start) {
    return s.size() >= start.size() && same_letters(s.substr(0, start.size()), start);
}

// The unattached pronouns, each with its blank.
constexpr std::string_view pronoun_words[] = {"me ", "te ", "se ", "nos ", "os "};

// The pronoun word answer begins with, or empty.
std::string_view leading_pronoun(std::string_view answer) {
    for (std::string_view p : pronoun_words)
        if (answer.starts_with(p)) return p;
    return {};
}

// The subject pronouns, without their accents (tú, él folded): the drill
// asks for the form alone.
constexpr std::string_view subject_words[] = {"yo",    "tu",       "vos",      "el",       "ella",
                                              "usted", "nosotros", "nosotras", "vosotros", "vosotras",
                                              "ellos", "ellas",    "ustedes"};

// The length of the subject pronoun answer begins with, its blanks
// included, when a form follows it; else 0.
std::size_t subject_pronoun(std::string_view answer) {
    const FormText plain = folded(answer);
    const std::string_view a = plain.view();
    for (std::string_view p : subject_words) {
        if (a.size() <= p.size() || !a.starts_with(p) || a[p.size()] != ' ') continue;
        const std::size_t rest = a.find_first_not_of(' ', p.size());
        if (rest != std::string_view::npos) return rest;
    }
    return 0;
}

// The length of the form before the subject pronoun answer ends with, the
// blanks between left out (come tú, como yo); else 0.
std::size_t form_before_subject(std::string_view answer) {
    const FormText plain = folded(answer);
    const std::string_view a = plain.view();
    const std::size_t blank = a.rfind(' ');
    if (blank == std::string_view::npos) return 0;
    const std::string_view last = a.substr(blank + 1);
    if (std::find(std::begin(subject_words), std::end(subject_words), last) == std::end(subject_words))
        return 0;
    const std::size_t end = a.find_last_not_of(' ', blank);
    return end == std::string_view::npos ? 0 : end + 1;
}

// The pronoun a reflexive cell carries as with_pronoun writes it: before
// the form, attached to its end (the affirmative imperative, the gerund),
// or none (the past participle).
struct CellPronoun {
    std::string_view text;
    bool attached = false;
};
CellPronoun cell_pronoun(const Tense& tense, int cell, bool negative, bool vos_mode) {
    static constexpr std::string_view pronouns[PERSON_COUNT] = {"me", "te", "se", "nos", "os", "se"};
    if (tense.layout == TenseLayout::PARTICIPLES)
        return cell == GERUND ? CellPronoun{"se", true} : CellPronoun{};
    const std::string_view p = cell == SECOND_PLURAL && vos_mode ? "te" : pronouns[cell];
    return {p, tense.layout == TenseLayout::IMPERATIVE && !negative};
}

bool takes(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
           std::string_view answer, bool reflexive) {
    AcceptedForms forms;
    accepted_forms(v, vos_mode, tense, cell, negative, forms, reflexive);
    return forms.has(answer);
}

// Whether answer has the letters of a form the quiz takes, its accents aside.
bool takes_letters(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                   std::string_view answer, bool reflexive) {
    AcceptedForms forms;
    accepted_forms(v, vos_mode, tense, cell, negative, forms, reflexive);
    for (int i = 0; i < forms.count; ++i)
        if (same_letters(answer, forms.form[i])) return true;
    return false;
}

// A form of another cell: the same tense's other persons, the imperative's
// other half, every other tense (the asked person first), then the other
// half with an accent missing or extra.
Slip other_cell(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                std::string_view answer, bool reflexive) {
    const auto halves = [](const Tense& t) { return t.layout == TenseLayout::IMPERATIVE ? 2 : 1; };
    for (int c = tense.first_cell; c < tense.end_cell; ++c) {
        if (c == cell) continue;
        if (takes(v, vos_mode, tense, c, negative, answer, reflexive))
            return {SlipKind::PERSON, &tense, c, negative, vos_mode};
    }
    // The imperative's other half of the same person; in vos mode tú and
    // vos are one person's two tables, so the other's half too (tené for
    // the tú's negative).
    if (halves(tense) == 2) {
        if (takes(v, vos_mode, tense, cell, !negative, answer, reflexive))
            return {SlipKind::TENSE, &tense, cell, !negative, vos_mode};
        const int twin = cell == SECOND_SINGULAR ? SECOND_PLURAL : SECOND_SINGULAR;
        if (vos_mode && (cell == SECOND_SINGULAR || cell == SECOND_PLURAL) &&
            takes(v, vos_mode, tense, twin, !negative, answer, reflexive))
            return {SlipKind::TENSE, &tense, cell, !negative, vos_mode};
    }
    // The 2pl of the other table: vosotros typed for vos, or vos for vosotros.
    if (cell == SECOND_PLURAL && tense.layout != TenseLayout::PARTICIPLES) {
        Field whole = v.prefix;
        whole += v.infinitive.view();
        VerbAnalysis other;
        start_analysis(other, whole, v.theme_ending.empty() ? 'a' : v.theme_ending[0]);
        analyse_verb(other, !vos_mode);
        if (takes(other, !vos_mode, tense, SECOND_PLURAL, negative, answer, reflexive))
            return {SlipKind::PERSON, &tense, SECOND_PLURAL, negative, !vos_mode};
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const Tense& t : tenses) {
            // A compound's participle alone is its auxiliary missing.
            if (&t == &tense || (tense.auxiliary.any() && t.layout == TenseLayout::PARTICIPLES)) continue;
            for (int c = t.first_cell; c < t.end_cell; ++c) {
                if ((c == cell) != (pass == 0)) continue;
                for (int h = 0; h < halves(t); ++h)
                    if (takes(v, vos_mode, t, c, h == 1, answer, reflexive))
                        return {SlipKind::TENSE, &t, c, h == 1, vos_mode};
            }
        }
    // The imperative's other half with an accent missing or extra (tene for
    // the vos or tú's negative in vos mode, acuestate for no te acuestes):
    // that half, unless the letters are the asked form's too (an accent slip).
    if (halves(tense) == 2 && !takes_letters(v, vos_mode, tense, cell, negative, answer, reflexive)) {
        const int twin = cell == SECOND_SINGULAR ? SECOND_PLURAL : SECOND_SINGULAR;
        if (takes_letters(v, vos_mode, tense, cell, !negative, answer, reflexive) ||
            (vos_mode && (cell == SECOND_SINGULAR || cell == SECOND_PLURAL) &&
             takes_letters(v, vos_mode, tense, twin, !negative, answer, reflexive)))
            return {SlipKind::TENSE, &tense, cell, !negative, vos_mode};
    }
    return {};
}

// The slip of answer against the shown form and its marks, from the
// auxiliary on (the checks that need no other cell).
SlipKind form_slip(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                   std::string_view answer, bool reflexive) {
    AcceptedForms accepted;
    accepted_forms(v, vos_mode, tense, cell, negative, accepted, reflexive);
    if (accepted.has(answer)) return SlipKind::NONE;
    bool accent = false;  // the letters of a form the quiz takes
    for (int i = 0; i < accepted.count; ++i) accent = accent || same_letters(answer, accepted.form[i]);
    if (tense.auxiliary.any() && !accent) {
        // The participle as it is, what stands before it not (its accent
        // alone is an accent slip).
        const std::size_t typed_blank = answer.rfind(' ');
        const std::string_view typed_last =
            typed_blank == std::string_view::npos ? answer : answer.substr(typed_blank + 1);
        for (int i = 0; i < accepted.count; ++i) {
            const std::string_view f = accepted.form[i];
            const std::size_t blank = f.rfind(' ');
            if (blank != std::string_view::npos && f.substr(blank + 1) == typed_last)
                return SlipKind::AUXILIARY;
        }
    }
    if (accent) return SlipKind::ACCENT;

    TenseForms forms{};
    TenseSpans spans{};
    build_tense_spans(tense, v, vos_mode, reflexive, forms, spans);
    const std::string_view shown = negative ? forms.cell[cell].negative.view() : forms.cell[cell].form.view();
    std::string_view marks = negative ? spans.negative[cell].view() : spans.form[cell].view();
    if (marks.size() != shown.size()) marks = {};
    const std::size_t n = shown.size();
    // The verb's own word: after the pronoun and the auxiliary.
    const std::size_t blank = shown.rfind(' ');
    const std::size_t lead = blank == std::string_view::npos ? 0 : blank + 1;
    if (!starts_folded(answer, shown.substr(0, lead))) return SlipKind::OTHER;
    // The first and last letters of the word marked with one of `kinds`.
    auto region = [&](std::string_view kinds, std::size_t* a, std::size_t* b) {
        *a = *b = 0;
        bool any = false;
        for (std::size_t i = lead; i < marks.size(); ++i)
            if (kinds.find(marks[i]) != std::string_view::npos) {
                if (!any) *a = i;
                *b = i + 1;
                any = true;
            }
        return any;
    };
    std::size_t sa, sb, ka, kb;
    Field regular = v.prefix;  // the stem of the infinitive, prefix and all
    regular += v.stem.view();
    const bool spelled = region("oc", &sa, &sb);
    const bool changed = region("si", &ka, &kb);
    if (spelled) {
        // The marked letters written otherwise, all else as shown.
        const std::size_t tail = n - sb;
        if (answer.size() >= sa + tail && starts_folded(answer, shown.substr(0, sa)) &&
            same_letters(answer.substr(answer.size() - tail), shown.substr(sb))) {
            const std::string_view typed = answer.substr(sa, answer.size() - tail - sa);
            if (typed != shown.substr(sa, sb - sa) && typed.size() <= sb - sa + 2) return SlipKind::SPELLING;
        }
    }
    if (changed) {
        // Before the change as shown, the changed letters not there; the
        // word begun like the shown one or with the regular stem.
        const std::string_view word = answer.substr(lead);
        const bool near = ka > lead || (!regular.empty() && starts_folded(word, regular)) ||
                          (!word.empty() && word[0] == shown[lead]);
        const bool made =
            answer.size() >= kb && same_letters(answer.substr(ka, kb - ka), shown.substr(ka, kb - ka));
        if (near && starts_folded(answer, shown.substr(0, ka)) && !made) return SlipKind::STEM;
    }
    // The ending: what follows the stem, regular or as the marks end it.
    std::size_t stem_end = lead;
    if (!regular.empty() && starts_folded(shown.substr(lead), regular)) stem_end = lead + regular.size();
    if (spelled) stem_end = std::max(stem_end, sb);
    if (changed) stem_end = std::max(stem_end, kb);
    if (stem_end > lead && stem_end <= n && starts_folded(answer, shown.substr(0, stem_end)))
        return SlipKind::ENDING;
    return SlipKind::OTHER;
}

}  // namespace

Slip classify_slip(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                   std::string_view answer, bool reflexive) {
    if (answer.empty() || cell < tense.first_cell || cell >= tense.end_cell) return {};
    if (takes(v, vos_mode, tense, cell, negative, answer, reflexive)) return {};
    if (const Slip s = other_cell(v, vos_mode, tense, cell, negative, answer, reflexive);
        s.kind != SlipKind::NONE)
        return s;
    // A subject pronoun before the form or after it (yo como, como yo, yo me
    // acuesto, acuéstate tú): the form without it judged alone; another
    // cell's form, or none, is that slip, else the pronoun is.
    const std::size_t subject = subject_pronoun(answer), form_end = form_before_subject(answer);
    if (subject > 0 || form_end > 0) {
        const std::string_view form = subject > 0 ? answer.substr(subject) : answer.substr(0, form_end);
        const Slip s = classify_slip(v, vos_mode, tense, cell, negative, form, reflexive);
        if (s.kind == SlipKind::PERSON || s.kind == SlipKind::TENSE || s.kind == SlipKind::OTHER) return s;
        return {SlipKind::PRONOUN};
    }
    // The pronoun missing, wrong or where none is: the rest of the answer
    // near the form without it.
    const std::string_view before = leading_pronoun(answer);
    bool pronoun_wrong = false;
    std::string_view rest = answer.substr(before.size());
    if (reflexive) {
        const CellPronoun p = cell_pronoun(tense, cell, negative, vos_mode);
        if (p.attached) {
            pronoun_wrong =
                !before.empty() || !(folded(answer).ends_with(p.text) && answer.size() > p.text.size());
        } else if (!p.text.empty()) {
            pronoun_wrong = before.substr(0, before.size() - 1) != p.text;
            // a periphrasis also takes it attached to its gerund or infinitive
            if (before.empty() && tense.auxiliary.pronoun_attaches() && folded(answer).ends_with(p.text))
                pronoun_wrong = false;
        } else {
            pronoun_wrong = !before.empty();
        }
    } else {
        pronoun_wrong = !before.empty();
    }
    if (pronoun_wrong && !rest.empty() &&
        form_slip(v, vos_mode, tense, cell, negative, rest, false) != SlipKind::OTHER)
        return {SlipKind::PRONOUN};
    // The pronoun doubled: the rest carries one too, before it or attached
    // to a periphrasis's gerund or infinitive, and is near the form with it
    // (me me acuesto, me estoy acostándome).
    if (reflexive && !before.empty() && !rest.empty()) {
        const CellPronoun p = cell_pronoun(tense, cell, negative, vos_mode);
        const bool again =
            !leading_pronoun(rest).empty() ||
            (tense.auxiliary.pronoun_attaches() && !p.text.empty() && folded(rest).ends_with(p.text));
        if (again && form_slip(v, vos_mode, tense, cell, negative, rest, true) != SlipKind::OTHER)
            return {SlipKind::PRONOUN};
    }
    return {form_slip(v, vos_mode, tense, cell, negative, answer, reflexive)};
}

namespace {

constexpr std::string_view slip_words[] = {
    "",       "another person", "another tense", "pronoun", "auxiliary",
    "accent", "spelling",       "stem",          "ending",  "not this form",
};
static_assert(std::size(slip_words) == static_cast<std::size_t>(SlipKind::OTHER) + 1);

struct TenseHint {
    std::string_view name, hint;
};
// clang-format off
constexpr TenseHint tense_hints[] = {
    {"present", "present"},                     {"future", "future"},
    {"imperfect", "imperfect"},                 {"preterite", "preterite"},
    {"present_subjunctive", "pres. subj."},     {"imperfect_subjunctive", "imperf. subj."},
    {"conditional", "conditional"},             {"imperative", "imperative"},
    {"present_perfect", "pres. perfect"},       {"pluperfect", "pluperfect"},
    {"preterite_perfect", "pret. perfect"},     {"future_perfect", "fut. perfect"},
    {"conditional_perfect", "cond. perfect"},   {"present_perfect_subjunctive", "perf. subj."},
    {"pluperfect_subjunctive", "plup. subj."},   {"present_progressive", "pres. progr."},
    {"imperfect_progressive", "imp. progr."},   {"going_to", "ir a + inf."},
};
// clang-format on

}  // namespace

std::string_view slip_word(SlipKind kind) { return slip_words[static_cast<std::size_t>(kind)]; }

SlipKind slip_of_word(std::string_view word) {
    for (std::size_t i = 1; i < std::size(slip_words); ++i)
        if (slip_words[i] == word) return static_cast<SlipKind>(i);
    return SlipKind::NONE;
}

std::string_view slip_hint(const Slip& slip) {
    // clang-format off
    static constexpr std::string_view person_hints[PERSON_COUNT] = {
        "yo form", "tú form"_cp437, "él form"_cp437, "nosotros form", "vosotros form", "ellos form"};
    static constexpr std::string_view imperative_hints[PERSON_COUNT] = {
        "yo form", "tú form"_cp437, "usted form", "nosotros form", "vosotros form", "ustedes form"};
    // clang-format on
    switch (slip.kind) {
    case SlipKind::PERSON:
        if (!slip.tense || slip.cell < 0 || slip.cell >= PERSON_COUNT) break;
        if (slip.tense->layout == TenseLayout::PARTICIPLES)
            return slip.cell == GERUND ? "gerund" : "participle";
        if (slip.cell == SECOND_PLURAL && slip.vos) return "vos form";
        return (slip.tense->layout == TenseLayout::IMPERATIVE ? imperative_hints : person_hints)[slip.cell];
    case SlipKind::TENSE:
        if (!slip.tense) break;
        if (slip.tense->layout == TenseLayout::PARTICIPLES)
            return slip.cell == GERUND ? "gerund" : "participle";
        if (slip.tense->layout == TenseLayout::IMPERATIVE) return slip.negative ? "negative" : "affirmative";
        for (const TenseHint& h : tense_hints)
            if (h.name == slip.tense->name) return h.hint;
        return "another tense";
    default: break;
    }
    return slip_word(slip.kind);
}
