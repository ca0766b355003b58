// articles: the definite-article quiz on the terminal.
#include <cstdio>
#include <cstring>

#include "article_quiz.h"
#include "terminal.h"

namespace {

const char* const usage_text =
    "Usage: articles [--help | --version]\n"
    "\n"
    "A drill on the Spanish definite article.  The quiz shows a Spanish noun,\n"
    "sometimes with a hint at the meaning meant, and you press the key of its\n"
    "article; a wrong choice clicks and the right article is shown.  The bottom\n"
    "line keeps a running score in per cent and the count of words.\n"
    "\n"
    "Keys:\n"
    "  any key     leave the title screen\n"
    "  1 2 3 4 5   el, la, los, las, el/la (a noun that takes either)\n"
    "  any key     next word, once the article is shown\n"
    "  Esc         end the quiz (at a word)\n"
    "\n"
    "Options:\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Environment:\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const char* arg = argv[1];
        if (argc == 2 && std::strcmp(arg, "--help") == 0) {
            std::fputs(usage_text, stdout);
            std::printf("%s\n", sound_help_text);
            return 0;
        }
        if (argc == 2 && std::strcmp(arg, "--version") == 0) {
            std::puts("articles 1.0.0");
            return 0;
        }
        // The first argument that is not a lone known option.
        int bad = 1;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) bad = 2;
        if (argv[bad][0] == '-')
            std::fprintf(stderr, "articles: unknown option '%s'\n", argv[bad]);
        else
            std::fprintf(stderr, "articles: unexpected argument '%s'\n", argv[bad]);
        std::fputs("Try 'articles --help' for more information.\n", stderr);
        return 1;
    }
    return run_on_terminal("articles", run_articles);
}
