// articles: the definite-article quiz on the terminal.
#include "article_quiz.h"
#include "article_report.h"
#include "articles_program.h"
#include "command_line.h"

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, articles_program, articles_report_grouping(),
                             [](Console& con, ProgressStore& store) { return run_articles(con, store); });
}
