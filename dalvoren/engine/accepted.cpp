// The accepted answers of a cell.
#include "accepted.h"

#include <algorithm>

#include "pc.h"
#include "tables.h"

namespace {

using namespace letter;

bool weak(unsigned char c) { return c == 'i' || c == 'u' || c == U_DIAERESIS; }

// The vowels beside i (a silent u not counted): whether any, and any strong.
void neighbours(std::string_view w, std::size_t i, bool* any, bool* any_strong, bool* any_weak) {
    *any = *any_strong = *any_weak = false;
    for (std::size_t j : {i - 1, i + 1}) {
        if (j >= w.size()) continue;  // i - 1 wraps at 0
        const auto c = static_cast<unsigned char>(w[j]);
        if (!is_vowel(c) || silent_u(w, j)) continue;
        *any = true;
        if (is_strong_vowel(c)) *any_strong = true;
        if (weak(c)) *any_weak = true;
    }
}

// Forms that were monosyllables before 2010 too and never had an accent.
constexpr std::string_view never_accented[] = {"dio", "vio", "fue", "fui"};

}  // namespace

bool AcceptedForms::has(std::string_view f) const {
    for (int i = 0; i < count; ++i)
        if (form[i] == f) return true;
    return false;
}

void AcceptedForms::add(std::string_view f) {
    if (!f.empty() && count < MAX_ACCEPTED && !has(f)) form[count++] = f;
}

FormText monosyllable_spelling(std::string_view form) {
    std::size_t accented = form.size();
    for (std::size_t i = 0; i < form.size(); ++i)
        if (plain_of(static_cast<unsigned char>(form[i])) != static_cast<unsigned char>(form[i])) {
            if (accented != form.size()) return {};
            accented = i;
        }
    FormText other = form;
    if (accented != form.size()) {
        // guió guio, huí hui; never the accent of a hiatus (cía, reí).
        const auto c = static_cast<unsigned char>(form[accented]);
        bool any, any_strong, any_weak;
        neighbours(form, accented, &any, &any_strong, &any_weak);
        const bool on_weak = c == I_ACUTE || c == U_ACUTE;
        if (on_weak ? (!any || any_strong) : !any_weak) return {};
        other.set(accented, static_cast<char>(plain_of(c)));
        return syllable_count(other) == 1 ? other : FormText{};
    }
    if (syllable_count(form) != 1) return {};
    for (std::string_view w : never_accented)
        if (form == w) return {};
    // A rising pair (fio, guion, hui, riais) took the accent on its strong
    // vowel, else its last, where a word stressed on its end takes one.
    const auto end = static_cast<unsigned char>(form.back());
    if (!is_vowel(end) && end != 'n' && end != 's') return {};
    std::size_t at = form.size();
    for (std::size_t i = 0; i < form.size(); ++i) {
        const auto c = static_cast<unsigned char>(form[i]);
        if (!is_vowel(c) || silent_u(form, i)) continue;
        if (at == form.size() || !is_strong_vowel(static_cast<unsigned char>(form[at])) || is_strong_vowel(c))
            at = i;
    }
    if (at == 0 || !weak(static_cast<unsigned char>(form[at - 1])) || silent_u(form, at - 1)) return {};
    other.set(at, static_cast<char>(accented_vowel(static_cast<unsigned char>(form[at]))));
    return other;
}

bool old_accent_of(std::string_view form, std::string_view answer) {
    if (answer.size() != form.size() || answer == form) return false;
    for (std::size_t start = 0; start < form.size();) {
        const std::size_t end = std::min(form.find(' ', start), form.size());
        const std::string_view shown = form.substr(start, end - start),
                               typed = answer.substr(start, end - start);
        if (end < answer.size() && answer[end] != ' ') return false;
        if (typed != shown) {
            if (monosyllable_spelling(shown) != typed) return false;
            // The accent put on, not taken off.
            std::size_t i = 0;
            while (typed[i] == shown[i]) ++i;
            const auto c = static_cast<unsigned char>(typed[i]);
            if (plain_of(c) == c) return false;
        }
        start = end + 1;
    }
    return true;
}

FormText se_form(std::string_view form) {
    for (std::size_t i = form.size(); i-- > 1;) {
        const auto c = static_cast<unsigned char>(form[i]);
        if ((c == 'a' || c == A_ACUTE) && form[i - 1] == 'r') {
            FormText se = form;
            se.set(i - 1, 's');
            se.set(i, static_cast<char>(c == 'a' ? 'e' : E_ACUTE));
            return se;
        }
    }
    return {};
}

namespace {

// A compound's -se form: haber's (hubiese hablado), never the participle's.
FormText se_auxiliary(std::string_view form) {
    const std::size_t blank = form.find(' ');
    if (blank == std::string_view::npos) return {};
    FormText se = se_form(form.substr(0, blank));
    if (se.empty()) return {};
    se += form.substr(blank);
    return se;
}

}  // namespace

void accepted_forms(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                    AcceptedForms& out, bool reflexive) {
    out.count = 0;
    if (lacks_tense(v, tense)) return;  // never asked
    auto form_of = [&](const TenseForms& forms, int c) -> std::string_view {
        return negative ? forms.cell[c].negative.view() : forms.cell[c].form.view();
    };
    // vos: the present subjunctive takes the tú form too (tengás, tengas),
    // as does the negative imperative; the future and the preterite are the
    // tú forms already.
    const bool tu_too =
        vos_mode && cell == SECOND_PLURAL &&
        (tense.tu_in_vos == TuInVos::FORM || (tense.tu_in_vos == TuInVos::NEGATIVE && negative));
    auto add_cells = [&](const VerbAnalysis& analysis) {
        TenseForms forms{};
        build_tense(tense, analysis, vos_mode, false, forms);
        out.add(form_of(forms, cell));
        if (tu_too) out.add(form_of(forms, SECOND_SINGULAR));
    };
    add_cells(v);
    // The verb's other stems or participle.
    VerbAnalysis other;
    for (int n = 1; other_analysis(v, vos_mode, n, other); ++n) add_cells(other);
    const int found = out.count;
    if (tense.se_form)
        for (int i = 0; i < found; ++i)
            out.add(tense.auxiliary.any() ? se_auxiliary(out.form[i]) : se_form(out.form[i]));
    const int spelled = out.count;
    for (int i = 0; i < spelled; ++i) out.add(monosyllable_spelling(out.form[i]));
    if (!reflexive) return;
    // The pronoun before the auxiliary, and then attached to a gerund or an
    // infinitive (me estoy acostando, estoy acostándome).
    const int bare = out.count;
    FormText attached[MAX_ACCEPTED];
    for (int i = 0; i < bare; ++i) {
        if (!negative) attached[i] = with_attached_pronoun(tense, cell, vos_mode, out.form[i]);
        out.form[i] = with_pronoun(tense, cell, negative, vos_mode, out.form[i]);
    }
    for (int i = 0; i < bare; ++i) out.add(attached[i]);
}

bool accepted_answer(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                     std::string_view answer, bool reflexive) {
    AcceptedForms forms;
    accepted_forms(v, vos_mode, tense, cell, negative, forms, reflexive);
    return forms.has(answer);
}
