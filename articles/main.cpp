// articles: the definite-article quiz on the terminal.
#include <string>

#include "article_quiz.h"
#include "articles_program.h"
#include "command_line.h"

int main(int argc, char** argv) {
    // The report groups the nouns by the article they take, as the student answers it.
    const StatsGrouping grouping = {"noun group",
                                    {"el", "la", "los", "las", "el/la"},
                                    [](const std::string& article) { return article + " nouns"; },
                                    "form"};
    return run_plain_program(argc, argv, articles_program, grouping,
                             [](Console& con, ProgressStore& store) { return run_articles(con, store); });
}
