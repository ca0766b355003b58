#include "session_entries.h"

#include "article_quiz.h"
#include "drill.h"
#include "number_quiz.h"
#include "serestar_quiz.h"

std::vector<SessionEntry> session_entries() {
    return {
        // "n" leaves the intro or the instructions; Esc ends from any entry
        // (after the accent key the first Esc is used up).
        {"dalvoren", [](Console& c) { return run_drill(c, DrillOptions{}); }, "n\x1b\x1b\x1b"},
        {"dalvoren_vos",
         [](Console& c) {
             DrillOptions o;
             o.vosotros_quizzed = true;
             o.vos_mode = true;
             return run_drill(c, o);
         },
         "n\x1b\x1b\x1b"},
        // Esc in an answer goes back to the range prompt, where Esc ends.
        {"numbers", [](Console& c) { return run_numbers(c); }, "\x1b\x1b\x1b"},
        // Esc at "Press Key to Continue" continues; at a selection it ends.
        {"articles", [](Console& c) { return run_articles(c); }, "\x1b\x1b\x1b"},
        {"serestar", [](Console& c) { return run_serestar(c); }, "\x1b"},
    };
}
