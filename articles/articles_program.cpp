/*
 * Defines the two constants that join the article quiz to the common runner: the description that
 * parsing and help work from, and the actions that run the session and group the report.
 */
#include "articles_program.h"

#include "article_quiz.h"
#include "article_report.h"

// The null operand name and empty option list mean that a session takes no words or options of its
// own.
const Program articles_program = {
    "articles",
    "A drill on the Spanish definite article.  The quiz shows a Spanish noun,\n"
    "sometimes with a hint at the meaning meant, and you press the key of its\n"
    "article; a wrong choice clicks and is said under the word, with the choice\n"
    "made (wrong: you chose los), and the right article is shown.  The bottom\n"
    "line keeps a running score in per cent and the count of words.\n"
    "\n"
    "Keys:\n"
    "  any key           leave the title screen\n"
    "  1 2 3 4 5         el, la, los, las, el/la (a noun that takes either)\n"
    "  any key           next word, once the article is shown\n"
    "  Esc               end the quiz (at a word)\n",
    {},
    nullptr,
    {},
    standard_environment,
    session_exit_statuses,
};

// No .mode is given, as the table has no option that would run one.
const ProgramActions articles_actions = {
    .program = articles_program,
    .session = [](Console& con, ProgressStore& store, const Request&,
                  const Host&) { return run_articles(con, store); },
    .grouping = articles_report_grouping,
};
