// dalvoren --stats and --csv as a student runs them, on a history written
// through the store: the schedule, the screen's names, aligned columns,
// write errors, and a large history read in bounded memory.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "progress.h"
#include "run_program.h"

namespace {

constexpr std::int64_t day = 24LL * 60 * 60 * 1000;

struct History {
    TempDir home;
    const std::string path = home / "spanish-drills/progress.sqlite";
    std::string env() const { return "XDG_DATA_HOME='" + home.path.string() + "' "; }
    ProgramRun run(const std::string& args, const std::string& redirect = "2>&1") const {
        return run_command(env() + program_path("dalvoren") + " " + args + " </dev/null " + redirect);
    }
};

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Answer answer(const char* verb, const char* tense, const char* group, int person, const char* form,
              int tries) {
    Answer a;
    a.item = verb;
    a.tense = tense;
    a.group = group;
    a.person = person;
    a.mode = "plain";
    a.form = form;
    a.tries = tries;
    a.points = 5 - tries;
    a.right = true;
    return a;
}

// One session two days ago, its answers a second apart.
void write_session(const History& h, std::initializer_list<Answer> answers) {
    std::int64_t clock = now_ms() - 2 * day;
    auto store = open_sqlite_store("dalvoren", h.path, [&] { return clock += 1000; });
    store->begin_session();
    for (const Answer& a : answers) store->record(a);
    store->end_session(50);
    ASSERT_EQ(store->error(), "");
}

TEST(Stats, TheReportInTheScreensWords) {
    History h;
    write_session(h,
                  {
                      answer("acostar", "preterite", "preterite 1sg", 1, "acost\u00e9", 2),
                      answer("caber", "present", "present 1sg", 1, "quepo", 3),
                      answer("caber", "present", "present 1sg", 1, "quepo", 1),  // a second later: no matter
                      answer("caber", "participles", "gerund", 1, "cabiendo", 1),
                      answer("saber", "present_subjunctive", "present_subjunctive 1sg", 1, "sepa", 1),
                  });
    const ProgramRun r = h.run("--stats");
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* wanted :
         {"dalvoren: 5 answers in 1 session, 60% right at the first try", "\nReview: 2 forms due now",
          "\nPresent Indicative 1sg   ", "\nPreterite Indicative 1sg ", "\nPresent Subjunctive 1sg  ",
          "\nPres Part   ", "\nWeak spots", "\nThe last 8 weeks"})
        EXPECT_NE(r.output.find(wanted), std::string::npos) << wanted << "\n" << r.output;
    // Present before preterite, as the menu has them.
    EXPECT_LT(r.output.find("\nPresent Indicative 1sg"), r.output.find("\nPreterite Indicative 1sg"));
    // acosté's line among the most missed as long as its neighbours, in letters.
    auto letters_before = [&](const std::string& start, const std::string& end) {
        const std::size_t a = r.output.find(start, r.output.find("Most often missed:")),
                          b = r.output.find(end, a);
        std::size_t n = 0;
        for (std::size_t i = a; i < b; ++i) n += (static_cast<unsigned char>(r.output[i]) & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(letters_before("  acostar Preterite", " of "),
              letters_before("  caber Present Indicative", " of "))
        << r.output;
}

// The forms missed in the last 30 days by kind of change and tense, from
// the engine's marks of each form: a regular form and one the drill no
// longer shows so in none.
TEST(Stats, ChangesMissedByKindAndTense) {
    History h;
    write_session(h, {
                         answer("caber", "present", "present 1sg", 1, "quepo", 3),
                         answer("tener", "preterite", "preterite 1sg", 1, "tuve", 2),
                         answer("caber", "preterite", "preterite 1sg", 1, "cupe", 2),
                         answer("buscar", "preterite", "preterite 1sg", 1, "busqu\u00e9", 2),
                         answer("hablar", "present", "present 1sg", 1, "hablo", 2),
                         answer("caber", "present", "present 2sg", 2, "cabo", 2),
                         answer("acertar", "present", "present 1sg", 1, "acierto", 1),  // right: no miss
                     });
    const ProgramRun r = h.run("--stats");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::size_t at = r.output.find(
        "\nChanges you miss, the last 30 days (forms missed):\n"
        "  irregular forms in the preterite   2 forms\n"
        "  irregular forms in the present     1 form\n"
        "  spelling changes in the preterite  1 form\n\n");
    EXPECT_NE(at, std::string::npos) << r.output;
}

// A report that cannot be written says where and why, status 1.
TEST(Stats, WriteErrorsNameStandardOutput) {
    History h;
    struct Case {
        const char* args;
        const char* redirect;
        const char* message;
    } cases[] = {
        {"--stats", "2>&1 >/dev/full", "dalvoren: standard output: No space left on device\n"},
        {"--stats --csv", "2>&1 >/dev/full", "dalvoren: standard output: No space left on device\n"},
        {"--stats", "2>&1 >&-", "dalvoren: standard output: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = h.run(c.args, c.redirect);
        EXPECT_EQ(r.status, 1) << c.args << " " << c.redirect;
        EXPECT_EQ(r.output, c.message) << c.args << " " << c.redirect;
    }
}

// The report and the CSV of a large history in a few megabytes of memory:
// worked out in SQL and streamed, not loaded whole.
TEST(Stats, ALargeHistoryInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    History h;
    std::filesystem::create_directories(h.home.path / "spanish-drills");
    {
        auto store = open_sqlite_store("dalvoren", h.path, [] { return 1'800'000'000'000; });
        store->begin_session();
        ASSERT_EQ(store->error(), "");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(h.path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "BEGIN;"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                  " INSERT INTO answer(session, time, program, item, grp, tense, person, mode, form, tries,"
                  " points, right, gave_up, seq) SELECT 1, 1800000000000 + i * 1000, 'dalvoren',"
                  " 'verbo' || (i % 3000), 'present ' || (1 + i % 6) || 'sg', 'present', 1 + i % 6,"
                  " 'plain', 'una forma bastante larga ' || i, 1 + i % 3, 4 - i % 3, 1, 0, i FROM n;"
                  "COMMIT;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    for (const char* args : {"--stats", "--stats --csv"}) {
        const ProgramRun r = run_command("bash -c 'ulimit -v 60000; " + h.env() + program_path("dalvoren") +
                                         " " + args + " </dev/null 2>&1 >/dev/null'");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.output, "") << args;
    }
    const ProgramRun r = run_command("bash -c 'ulimit -v 60000; " + h.env() + program_path("dalvoren") +
                                     " --stats --csv </dev/null 2>/dev/null | wc -l; exit ${PIPESTATUS[0]}'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "200001\n");
}

}  // namespace
