// Capacities of the analysis: no input that the verb entry can
// accept makes complete_infinitive or analyse_verb read or write out of
// bounds, and every field stays within the bound written in
// verb_analysis.h.  Meant for the sanitizer build (DRILL_SANITIZE): the
// entry text lives in an 18-byte heap buffer, as the line editor's, and
// the record on the heap, so ASan sees any access past either; a write
// past a field's capacity is cut and recorded by the field itself, and
// the checks below fail on any such record.
//
// The inputs: every short text over the 33 letters the line editor lets
// through; every chain of prefixes the two passes can take off,
// in front of every table key, exception, chosen verb and ending shape,
// padded to each length up to 17; random texts; and the whole list
// word list (DRILL_WORD_LIST).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "tables.h"
#include "verb_analysis.h"
#include "word_list.h"

namespace {

// The letters an entry can hold: a to z, á é í ó ú ñ ü.
const std::string& letters() {
    static const std::string s = std::string("abcdefghijklmnopqrstuvwxyz") + "\xA0\x82\xA1\xA2\xA3\xA4\x81";
    return s;
}

bool is_letter(char c) { return c != 0 && letters().find(c) != std::string::npos; }

// The longest text each field has held, and the bound it must keep.
struct FieldBound {
    const char* name;
    std::size_t bound;
    std::size_t longest = 0;
};

// Whether two records agree in every field but the fifth forms.
bool same_but_fifth_forms(const VerbAnalysis& a, const VerbAnalysis& b) {
    // clang-format off
    const Field VerbAnalysis::*const scalars[] = {
        &VerbAnalysis::infinitive, &VerbAnalysis::stem, &VerbAnalysis::prefix,
        &VerbAnalysis::gerund_stem, &VerbAnalysis::participle, &VerbAnalysis::future_stem,
        &VerbAnalysis::subjunctive_stem, &VerbAnalysis::present_stem,
        &VerbAnalysis::imperative_singular, &VerbAnalysis::strong_preterite_stem,
    };
    // clang-format on
    for (auto field : scalars)
        if ((a.*field).view() != (b.*field).view()) return false;
    if (a.theme_ending.view() != b.theme_ending.view()) return false;
    for (int p = 0; p < PERSON_COUNT; ++p) {
        if (p == SECOND_PLURAL) continue;
        if (a.present_forms[p].view() != b.present_forms[p].view() ||
            a.preterite_forms[p].view() != b.preterite_forms[p].view())
            return false;
    }
    return true;
}

struct Harness {
    std::unique_ptr<char[]> text{new char[18]};  // the line editor's buffer
    std::unique_ptr<VerbAnalysis> plain{new VerbAnalysis};
    std::unique_ptr<VerbAnalysis> vos{new VerbAnalysis};
    std::size_t runs = 0, accepted = 0;
    // clang-format off
    std::vector<FieldBound> fields = {
        {"infinitive", 17},  {"stem", 15},        {"prefix", 14},
        {"gerund_stem", 16}, {"participle", 17},  {"future_stem", 17},
        {"subjunctive_stem", 18}, {"present_stem", 16}, {"imperative_singular", 17},
        {"present_forms", 17}, {"preterite_forms", 17}, {"strong_preterite_stem", 17},
    };
    // clang-format on

    // Length of a field read within its capacity, checking its letters.
    // (Plain ifs: this runs some fifty million times.)
    template <std::size_t N>
    void measure(const Text<N>& f, std::size_t which, std::string_view input) {
        const std::size_t n = f.size();
        FieldBound& field = fields[which];
        if (f.overflowed()) {
            ADD_FAILURE() << field.name << " cut for " << cp437_to_utf8(input);
            return;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!is_letter(f[i])) {
                ADD_FAILURE() << field.name << " holds byte " << int(static_cast<unsigned char>(f[i]))
                              << " for " << cp437_to_utf8(input);
                break;
            }
        if (n > field.bound)
            ADD_FAILURE() << field.name << " of " << n << " letters for " << cp437_to_utf8(input);
        field.longest = std::max(field.longest, n);
    }

    void check(const VerbAnalysis& v, std::string_view input, std::string_view completed, char tv) {
        measure(v.infinitive, 0, input);
        measure(v.stem, 1, input);
        measure(v.prefix, 2, input);
        measure(v.gerund_stem, 3, input);
        measure(v.participle, 4, input);
        measure(v.future_stem, 5, input);
        measure(v.subjunctive_stem, 6, input);
        measure(v.present_stem, 7, input);
        measure(v.imperative_singular, 8, input);
        for (const auto& f : v.present_forms) measure(f, 9, input);
        for (const auto& f : v.preterite_forms) measure(f, 10, input);
        measure(v.strong_preterite_stem, 11, input);
        // What holds after every analysis (podrir is analysed as pudrir).
        if (const std::string_view* as = lookup(conjugated_as_table, completed)) completed = *as;
        const std::string_view prefix = v.prefix, infinitive = v.infinitive, stem_text = v.stem;
        bool joined = prefix.size() + infinitive.size() == completed.size() &&
                      completed.starts_with(prefix) && completed.ends_with(infinitive);
        bool stem = infinitive.size() >= 2 && stem_text == infinitive.substr(0, infinitive.size() - 2);
        bool theme = v.theme_ending.size() == 2 && v.theme_ending[0] == tv && v.theme_ending[1] == 'r';
        if (!joined || !stem || !theme)
            ADD_FAILURE() << "record broken for " << cp437_to_utf8(input) << ": prefix+infinitive " << joined
                          << ", stem " << stem << ", theme_ending " << theme;
    }

    // Type one text (code page 437, at most 17 letters) and analyse it.
    void run(std::string_view typed) {
        if (typed.size() > 17) {
            ADD_FAILURE() << "more than 17 letters: " << cp437_to_utf8(typed);
            return;
        }
        ++runs;
        std::memcpy(text.get(), typed.data(), typed.size());
        text[typed.size()] = 0;
        char tv = 0;
        if (typed.empty() || !complete_infinitive(text.get(), &tv)) return;
        ++accepted;
        std::string completed(text.get(), strnlen(text.get(), 18));
        if (completed.size() > typed.size()) ADD_FAILURE() << "entry grew: " << cp437_to_utf8(typed);
        start_analysis(*plain, text.get(), tv);
        analyse_verb(*plain, false);
        check(*plain, typed, completed, tv);
        start_analysis(*vos, text.get(), tv);
        analyse_verb(*vos, true);
        check(*vos, typed, completed, tv);
        // Only the fifth forms may differ in vos mode.
        if (!same_but_fifth_forms(*plain, *vos))
            ADD_FAILURE() << "vos changed more than the fifth forms: " << cp437_to_utf8(typed);
    }

    void report() {
        std::string line;
        for (const FieldBound& f : fields)
            line += std::string(f.name) + " " + std::to_string(f.longest) + ", ";
        std::printf("%zu texts, %zu accepted; longest: %s\n", runs, accepted, line.c_str());
    }
};

// Every text of exactly n letters over `alphabet`, followed by tail.
void every_text(Harness& h, std::size_t n, const std::string& alphabet, const std::string& tail) {
    std::vector<std::size_t> digit(n, 0);
    std::string s(n, alphabet[0]);
    s += tail;
    for (;;) {
        h.run(s);
        std::size_t i = 0;
        while (i < n && ++digit[i] == alphabet.size()) {
            digit[i] = 0;
            s[i] = alphabet[0];
            ++i;
        }
        if (i == n) return;
        s[i] = alphabet[digit[i]];
    }
}

// Typed with a plain i: the entry accents -air, -eir, -oir itself.
std::string typed_form(std::string_view text) {
    std::string w(text);
    for (char& c : w)
        if (c == '\xA1') c = 'i';
    return w;
}

// Every word the tables hold as a whole infinitive, or name as an ending.
std::vector<std::string> cores() {
    std::set<std::string> s;
    auto add_keys = [&](std::span<const KeyValue> table) {
        for (const KeyValue& row : table) s.insert(typed_form(row.key));
    };
    add_keys(gerund_stem_table);
    add_keys(participle_table);
    add_keys(future_stem_table);
    add_keys(subjunctive_stem_table);
    add_keys(imperative_table);
    add_keys(strong_preterite_table);
    add_keys(present_stem_table);
    for (std::string_view w : first_prefix_exceptions) s.insert(std::string(w));
    for (std::string_view w : second_prefix_exceptions) s.insert(std::string(w));
    for (const KeyedFormSet& r : irregular_presents) s.insert(std::string(r.key));
    for (const ChosenVerb& c : chosen_verbs) s.insert(typed_form(c.infinitive));
    // Ending shapes of the rules and of respell_stem, as typed.
    for (const char* e : {"ar",    "er",      "ir",   "acer", "aer", "ecer",   "ucir", "air",  "eir", "oir",
                          "friar", "grafiar", "guar", "uar",  "uir", "\x81ir", "guir", "quir", "cer", "cir",
                          "ger",   "gir",     "car",  "gar",  "zar", "iar",    "uer",  "ver",  "ser", "dar",
                          "decir", "ocer",    "eer",  "oer",  "uar", "\xA4ir", "llir"})
        s.insert(e);
    return {s.begin(), s.end()};
}

// Every chain the passes can take off: a subsequence of first_prefixes in
// table order, then nothing or one entry of second_prefixes.
std::vector<std::string> chains() {
    std::vector<std::string> out;
    for (unsigned mask = 0; mask < (1u << std::size(first_prefixes)); ++mask) {
        std::string first;
        for (std::size_t i = 0; i < std::size(first_prefixes); ++i)
            if (mask & (1u << i)) first += first_prefixes[i];
        if (first.size() > 15) continue;
        out.push_back(first);
        for (std::string_view p : second_prefixes) out.push_back(first + std::string(p));
    }
    return out;
}

}  // namespace

TEST(AnalysisCapacity, EveryShortText) {
    Harness h;
    const std::string& a = letters();
    for (std::size_t n = 1; n <= 3; ++n) every_text(h, n, a, "");
    for (std::size_t n = 1; n <= 4; ++n) every_text(h, n, a, "r");  // up to 5 letters
    for (std::size_t n = 1; n <= 3; ++n) every_text(h, n, a, "se");
    for (std::size_t n = 1; n <= 3; ++n) every_text(h, n, a, "rse");
    for (std::size_t n = 1; n <= 2; ++n) every_text(h, n, a, "rsese");
    h.report();
    EXPECT_GT(h.accepted, 50000u);  // accented stems (réir, óir) are refused
}

TEST(AnalysisCapacity, EveryPrefixChainBeforeEveryCore) {
    Harness h;
    std::vector<std::string> cs = cores(), ch = chains();
    const std::string filler = "bbbbbbbbbbbbbbbbb";
    for (const std::string& chain : ch) {
        for (const std::string& core : cs) {
            std::size_t base = chain.size() + core.size();
            if (base > 17) continue;
            h.run(chain + core);
            // Padded between chain and core to the longest text.
            if (base < 17) h.run(chain + filler.substr(0, 17 - base) + core);
            // The "se" cut does not depend on the chain.
            if (chain.empty() && base + 2 <= 17) h.run(core + "se");
        }
    }
    h.report();
    EXPECT_GT(h.accepted, 50000u);  // accented stems (réir, óir) are refused
}

TEST(AnalysisCapacity, EveryCorePaddedToEachLength) {
    // Each core behind fillers of every letter, for every length up to 17.
    Harness h;
    const std::string& a = letters();
    for (const std::string& core : cores())
        for (char f : a)
            for (std::size_t n = core.size(); n <= 17; ++n) h.run(std::string(n - core.size(), f) + core);
    h.report();
}

TEST(AnalysisCapacity, RandomTexts) {
    Harness h;
    std::mt19937 rng(4);  // fixed: the same texts every run
    const std::string& a = letters();
    std::vector<std::string> cs = cores(), ch = chains();
    for (int i = 0; i < 300000; ++i) {
        std::string s;
        if (rng() % 3 == 0) s = ch[rng() % ch.size()];
        std::size_t n = rng() % 18;
        while (s.size() < n) s += a[rng() % a.size()];
        if (rng() % 2) s += cs[rng() % cs.size()];
        if (rng() % 5 == 0) s += "se";
        if (s.size() > 17) s.erase(0, s.size() - 17);
        h.run(s);
    }
    h.report();
}

TEST(AnalysisCapacity, LongestFieldsReached) {
    // The bounds in verb_analysis.h are reached, so they are the true ones.
    Harness h;
    h.run("bbbbbbbbbbbbbbaer");  // 17 letters in -aer: subjunctive_stem of 18
    h.run("desintermalprexar");  // prefix of 14 letters, stem x
    h.run("bbbbbbbbbbbbbbuir");  // gerund_stem, present_stem ...buy, imperative ...buye
    h.report();
    for (const FieldBound& f : h.fields) {
        std::string_view name = f.name;
        if (name == "participle" || name == "present_forms" || name == "preterite_forms" ||
            name == "strong_preterite_stem")
            continue;  // table values only
        EXPECT_EQ(f.longest, f.bound) << f.name;
    }
}

TEST(AnalysisCapacity, WholeInfinitiveList) {
    const std::vector<std::string> list = read_word_list();
    ASSERT_FALSE(list.empty()) << "no word list at " << word_list_path();
    Harness h;
    std::size_t words = 0, rejected = 0;
    for (const std::string& line : list) {
        std::string w;
        ASSERT_TRUE(utf8_to_cp437(line, w)) << line;
        // The list writes oír, reír... with í; the entry takes a plain i.
        if (w.size() >= 2 && w[w.size() - 2] == '\xA1') w[w.size() - 2] = 'i';
        ASSERT_LE(w.size(), 17u) << line;
        ++words;
        std::size_t before = h.accepted;
        h.run(w);
        if (h.accepted == before) {
            ++rejected;
            ADD_FAILURE() << "rejected: " << line;
        }
        if (w.size() + 2 <= 17) h.run(w + "se");
    }
    h.report();
    EXPECT_GT(words, 9000u);
    EXPECT_EQ(rejected, 0u);
}
