// articles: the definite-article quiz on the terminal.
#include "article_quiz.h"
#include "command_line.h"

namespace {

const char* const synopsis[] = {"[--help | --version]", "--stats [--csv]"};

const ProgramHelp help = {
    "articles",
    synopsis,
    "A drill on the Spanish definite article.  The quiz shows a Spanish noun,\n"
    "sometimes with a hint at the meaning meant, and you press the key of its\n"
    "article; a wrong choice clicks and the right article is shown.  The bottom\n"
    "line keeps a running score in per cent and the count of words.\n"
    "\n"
    "Keys:\n"
    "  any key     leave the title screen\n"
    "  1 2 3 4 5   el, la, los, las, el/la (a noun that takes either)\n"
    "  any key     next word, once the article is shown\n"
    "  Esc         end the quiz (at a word)\n",
    "Options",
    {},
    14,
};

// The report groups the nouns by the article they take, as the student answers it.
const StatsGrouping grouping = {"noun group",
                                {"el", "la", "los", "las", "el/la"},
                                [](const std::string& article) { return article + " nouns"; },
                                "form"};

}  // namespace

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, help, grouping,
                             [](Console& con, ProgressStore& store) { return run_articles(con, store); });
}
