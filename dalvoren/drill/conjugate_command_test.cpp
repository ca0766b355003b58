// --conjugate's writer: the tables in the order given, rejected verbs
// reported in place, the same from one thread or several.
#include "conjugate_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "conjugate.h"

namespace {

struct Written {
    int status;
    std::string out, err;
};

// Rewinds first, because the writer left the position at the end, and appends by byte count, so a
// NUL in the output would survive. It closes f, which must not be used afterwards.
std::string read_all(std::FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Runs the command on two temporary files; read_all closes both, so nothing is left open.
Written run(const std::vector<std::string_view>& verbs, bool vos = false) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_TRUE(out && err);
    const int status = conjugate_command(verbs, vos, out, err);
    return {status, read_all(out), read_all(err)};
}

// The expected text straight from the engine, "" for a rejected verb; the long-list test takes
// that empty string as the sign of a rejection.
std::string table(std::string_view verb, bool vos = false) {
    ConjugationText text;
    return conjugation_text(verb, vos, text) ? std::string(text.view()) : "";
}

TEST(ConjugateCommand, ReportsRejectedVerbsAndGoesOn) {
    const Written r = run({"vivir", "xx", "", "comer"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "dalvoren: xx: SELECTION NOT VALID\n"
              "dalvoren: : SELECTION NOT VALID\n");
    EXPECT_EQ(r.out, table("vivir") + table("comer"));

    const Written ok = run({"dar", "ver"}, true);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ok.out, table("dar", true) + table("ver", true));

    // An empty list makes (0 + 127) / 128 = 0 chunks, so nothing is built and the status stays
    // EXIT_DONE.
    EXPECT_EQ(run({}).status, 0);

    // Only the í of -ír is written in an infinitive.
    const Written stem = run({"réir", "óir", "reír", "acuéstarse"});
    EXPECT_EQ(stem.status, 1);
    EXPECT_EQ(stem.err,
              "dalvoren: r\xc3\xa9ir: SELECTION NOT VALID\n"
              "dalvoren: \xc3\xb3ir: SELECTION NOT VALID\n"
              "dalvoren: acu\xc3\xa9starse: SELECTION NOT VALID\n");
    EXPECT_EQ(stem.out, table("reír"));
}

// Enough verbs for many chunks and workers: every table in its place, each
// rejected verb's line in its order, as one verb at a time would write them.
TEST(ConjugateCommand, ALongListInTheOrderGiven) {
    const char* const some[] = {"hablar", "tener", "x1", "irse", "poder", "vivir", "zzz", "acostarse", "oír"};
    std::vector<std::string> words;
    // 7 and 9 have no common factor, so the index runs through all nine words (0, 7, 5, 3, 1, 8,
    // 6, 4, 2). 5000 words make 40 chunks of up to 128, more than the 32 slots, so slots are used
    // again when there are workers.
    for (int i = 0; i < 5000; ++i) words.push_back(some[(i * 7) % 9] + std::string(i % 13 == 0 ? "q" : ""));
    const std::vector<std::string_view> verbs(words.begin(), words.end());
    for (bool vos : {false, true}) {
        std::string out, err;
        for (std::string_view v : verbs) {
            const std::string t = table(v, vos);
            if (t.empty()) err += "dalvoren: " + std::string(v) + ": SELECTION NOT VALID\n";
            out += t;
        }
        const Written r = run(verbs, vos);
        EXPECT_EQ(r.status, 1);
        // Compared inside EXPECT_TRUE so that a failure does not print both long texts.
        EXPECT_TRUE(r.out == out) << "the tables differ, vos " << vos;
        EXPECT_EQ(r.err, err);
    }
}

TEST(ConjugateCommand, AWriteErrorEndsTheMode) {
    // On Linux every write to this device fails for lack of space, though buffering may delay the
    // error until a flush.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    std::FILE* err = std::tmpfile();
    const std::vector<std::string_view> verbs(3000, "hablar");
    EXPECT_EQ(conjugate_command(verbs, false, full, err), 1);
    std::fclose(full);
    // Only the start is compared, since the system's error text follows it.
    EXPECT_EQ(read_all(err).rfind("dalvoren: cannot write the tables: ", 0), 0u);
}

}  // namespace
