#include "session_entries.h"

#include "article_quiz.h"
#include "drill.h"
#include "number_quiz.h"
#include "review.h"
#include "serestar_quiz.h"

namespace {

// The drill with these arguments, the forms due added as main adds them.
int drill(Console& c, ProgressStore& store, const std::string& history, std::int64_t now,
          std::vector<const char*> args, bool review) {
    Request request;
    request.words.assign(args.begin(), args.end());
    DrillOptions o = drill_options(request);
    std::vector<DueForm> due;
    std::string error;
    if (due_forms(history, "dalvoren", session_mode(o), now, &due, &error)) add_due_forms(o, due, review);
    return run_drill(c, store, o);
}

}  // namespace

std::vector<SessionEntry> session_entries() {
    return {
        // "n" leaves the intro or the instructions; Esc ends from any entry
        // (after the accent key the first Esc is used up).
        {"dalvoren",
         [](Console& c, ProgressStore& s, const std::string& h, std::int64_t now) {
             return drill(c, s, h, now, {}, false);
         },
         "n\x1b\x1b\x1b"},
        {"dalvoren_review",
         [](Console& c, ProgressStore& s, const std::string& h, std::int64_t now) {
             return drill(c, s, h, now, {"x"}, true);
         },
         "n\x1b\x1b\x1b"},
        {"dalvoren_vos",
         [](Console& c, ProgressStore& s, const std::string& h, std::int64_t now) {
             return drill(c, s, h, now, {"vos"}, true);
         },
         "n\x1b\x1b\x1b"},
        // Esc in an answer goes back to the range prompt, where Esc ends.
        {"numbers",
         [](Console& c, ProgressStore& s, const std::string&, std::int64_t) { return run_numbers(c, s); },
         "\x1b\x1b\x1b"},
        // Esc at "Press Key to Continue" continues; at a selection it ends.
        {"articles",
         [](Console& c, ProgressStore& s, const std::string&, std::int64_t) { return run_articles(c, s); },
         "\x1b\x1b\x1b"},
        {"serestar",
         [](Console& c, ProgressStore& s, const std::string&, std::int64_t) { return run_serestar(c, s); },
         "\x1b"},
    };
}
