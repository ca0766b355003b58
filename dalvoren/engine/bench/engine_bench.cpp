// Speed of the conjugation engine over a list of real infinitives: the
// analysis plus every form of one verb, and the --conjugate table of one
// verb, each reported per verb (one iteration = one verb of the list).
//
// The list is DRILL_WORD_LIST if set in the environment, else the one the
// build was configured with.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "conjugate.h"
#include "cp437.h"
#include "tenses.h"
#include "verb_analysis.h"
#include "word_list.h"

namespace {

struct Entry {
    std::string utf8;  // as typed on the command line
    EntryWord text;    // after the entry check
    char theme;
};

// The list's infinitives that the verb entry accepts (an í before the
// final r typed as a plain i).
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = [] {
        std::vector<Entry> out;
        for (std::string w : read_word_list()) {
            if (w.size() >= 3 && w.compare(w.size() - 3, 3, "ír") == 0) w.replace(w.size() - 3, 3, "ir");
            std::string cp;
            if (!utf8_to_cp437(w, cp) || cp.empty() || cp.size() > ENTRY_LETTERS) continue;
            Entry e{w, EntryWord(cp), 0};
            if (complete_infinitive(e.text, &e.theme)) out.push_back(e);
        }
        return out;
    }();
    return list;
}

void BM_AnalysisAndAllForms(benchmark::State& state) {
    const auto& list = entries();
    if (list.empty()) {
        state.SkipWithError(("no word list at " + std::string(word_list_path())).c_str());
        return;
    }
    const bool vos = state.range(0) != 0;
    std::size_t i = 0;
    VerbAnalysis v;
    Conjugation c;
    for (auto _ : state) {
        const Entry& e = list[i];
        if (++i == list.size()) i = 0;
        start_analysis(v, e.text, e.theme);
        analyse_verb(v, vos);
        build_all(v, vos, c);
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["verbs_in_list"] = static_cast<double>(list.size());
}
BENCHMARK(BM_AnalysisAndAllForms)->ArgName("vos")->Arg(0)->Arg(1);

void BM_AnalysisOnly(benchmark::State& state) {
    const auto& list = entries();
    if (list.empty()) {
        state.SkipWithError(("no word list at " + std::string(word_list_path())).c_str());
        return;
    }
    std::size_t i = 0;
    VerbAnalysis v;
    for (auto _ : state) {
        const Entry& e = list[i];
        if (++i == list.size()) i = 0;
        start_analysis(v, e.text, e.theme);
        analyse_verb(v, false);
        benchmark::DoNotOptimize(v);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalysisOnly);

// The tense builders alone, over records analysed beforehand.
void BM_AllFormsOnly(benchmark::State& state) {
    const auto& list = entries();
    if (list.empty()) {
        state.SkipWithError(("no word list at " + std::string(word_list_path())).c_str());
        return;
    }
    std::vector<VerbAnalysis> records(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        start_analysis(records[k], list[k].text, list[k].theme);
        analyse_verb(records[k], false);
    }
    std::size_t i = 0;
    Conjugation c;
    for (auto _ : state) {
        build_all(records[i], false, c);
        if (++i == records.size()) i = 0;
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllFormsOnly);

// What --conjugate does per verb: entry check, analysis, forms, UTF-8 text.
void BM_ConjugationText(benchmark::State& state) {
    const auto& list = entries();
    if (list.empty()) {
        state.SkipWithError(("no word list at " + std::string(word_list_path())).c_str());
        return;
    }
    std::size_t i = 0;
    ConjugationText out;
    for (auto _ : state) {
        const Entry& e = list[i];
        if (++i == list.size()) i = 0;
        benchmark::DoNotOptimize(conjugation_text(e.utf8, false, out));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConjugationText);

}  // namespace

BENCHMARK_MAIN();
