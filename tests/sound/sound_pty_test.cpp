// The programs in a pseudo-terminal with DRILL_SOUND naming a WAV file; the
// recorded tones are measured with sox.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pty_env.h"
#include "pty_session.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs a shell command; its standard output and error.
std::string run(const std::string& cmd) { return run_command(cmd + " 2>&1").output; }

std::string shell_quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Tone {
    double ms;
    double hertz;
};

std::ostream& operator<<(std::ostream& o, const Tone& t) {
    return o << t.hertz << " Hz for " << t.ms << " ms";
}

// The tones in a WAV file.  sox decodes it (and must not complain about it);
// a tone is a run of non-zero samples, since silence is recorded as zeros
// and the square wave never is.  sox measures each: its length with stat,
// its frequency as the peak of the spectrum of the tone padded with silence.
std::vector<Tone> tones_in(const std::string& wav, const std::string& scratch) {
    std::vector<Tone> tones;
    std::string raw = scratch + ".raw";
    std::string complaints = run("sox " + shell_quoted(wav) + " -t raw -e signed -b 16 -c 1 -r 48000 " + shell_quoted(raw));
    EXPECT_EQ(complaints, "") << "sox on " << wav;
    std::ifstream in(raw, std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> s(b.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(static_cast<unsigned char>(b[2 * i]) |
                                         static_cast<unsigned char>(b[2 * i + 1]) << 8);
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && s[j] != 0) ++j;
        std::string trim = " -n trim " + std::to_string(i) + "s " + std::to_string(j - i) + "s";
        Tone t{-1, -1};
        std::istringstream stat(run("sox " + shell_quoted(wav) + trim + " stat"));
        for (std::string line; std::getline(stat, line);)
            if (std::sscanf(line.c_str(), "Length (seconds): %lf", &t.ms) == 1) t.ms *= 1000;
        std::istringstream spectrum(run("sox " + shell_quoted(wav) + trim + " pad 0 8000s stat -freq"));
        double peak = -1;
        for (std::string line; std::getline(spectrum, line);) {
            double f, power;
            char rest;
            if (std::sscanf(line.c_str(), "%lf %lf %c", &f, &power, &rest) == 2 && power > peak) {
                peak = power;
                t.hertz = f;
            }
        }
        tones.push_back(t);
        i = j;
    }
    return tones;
}

// Whether a recorded tone is the one the program held for ms milliseconds.
// The program's delay counts whole milliseconds and may be woken late on a
// busy machine; a tone stretched to an audio buffer's length would be longer.
void expect_tone(const Tone& t, double hertz, double ms) {
    EXPECT_NEAR(t.hertz, hertz, hertz * 0.05) << t;
    EXPECT_GE(t.ms, ms - 1.0) << t;
    EXPECT_LE(t.ms, ms + 3.0) << t;
}

bool wait_until(PtySession& s, const std::function<bool()>& done, int timeout_ms = 5000) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (s.exited || std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeout_ms))
            return false;
        s.pump(20);
    }
    return true;
}

struct Recorded : ::testing::Test {
    TempDir dir;
    std::string wav = dir / "session.wav";
    std::map<std::string, std::string> env{{"DRILL_SOUND", wav}};
};

TEST_F(Recorded, DalvorenWrongAnswerClicksAndQuizSwitchChirps) {
    PtySession s{{program_path("dalvoren")}, 80, 25, env};
    ASSERT_TRUE(to_infinitive_box(s));
    s.send("hablar\r");
    ASSERT_TRUE(s.wait_for("SELECT FROM BELOW"));
    s.send("1");
    ASSERT_TRUE(s.wait_for("ENTER CORRECT FORMS"));
    s.send("x\r");
    ASSERT_TRUE(s.wait_for("1sg x"));
    // The wrong answer stays a second, then is blanked for the next try.
    ASSERT_TRUE(wait_until(s, [&] { return s.row(8).find("1sg x") == std::string::npos; }));
    s.send("?");
    ASSERT_TRUE(s.wait_for("Quiz Mode is Off"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);

    auto tones = tones_in(wav, dir / "scratch");
    ASSERT_EQ(tones.size(), 2u);
    expect_tone(tones[0], 2200, 5);
    expect_tone(tones[1], 555, 7);
}

TEST_F(Recorded, DalvorenRejectedInfinitiveBeepsAndCtrlCLeavesAValidFile) {
    PtySession s{{program_path("dalvoren")}, 80, 25, env};
    ASSERT_TRUE(to_infinitive_box(s));
    s.send("xyz\r");
    ASSERT_TRUE(s.wait_for("SELECTION NOT VALID"));
    s.send("\x03");  // during the second that the message stands
    EXPECT_EQ(s.wait_exit(), 130) << s.screen();

    auto tones = tones_in(wav, dir / "scratch");
    ASSERT_EQ(tones.size(), 1u);
    expect_tone(tones[0], 1111, 8);
}

TEST_F(Recorded, ArticlesClickLongerForHintedWords) {
    // The words of the table with hints at the meaning meant.
    const std::set<std::string> hinted = {
        "capital", "canal", "cometa", "cólera", "corte", "cura", "frente", "moral", "orden",
        "pez", "coma", "policía", "guía", "faz", "paz", "equipaje", "espada", "eremita",
        "caseta", "maní", "mano", "marbete", "tapiz", "lápiz", "caries", "ubre", "urbe",
        "traje", "títere", "sed", "pésame", "Amazonas", "nube", "nave", "deleite"};
    // The word row, "_____ word" or "article word", as its words.
    auto word_row = [](const PtySession& t) {
        std::istringstream row(t.row(13));
        std::vector<std::string> w;
        for (std::string x; row >> x;)
            if (x != "█") w.push_back(x);
        return w;
    };

    PtySession s{{program_path("articles")}, 80, 25, env};
    ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO BEGIN"));
    s.send(" ");
    // Answer el/la to every word: wrong for all but a few, each wrong answer a click.
    std::vector<double> expected_ms;
    std::vector<std::string> clicked;
    bool plain = false, with_hint = false;
    for (int n = 0; n < 80 && !(plain && with_hint); ++n) {
        ASSERT_TRUE(s.wait_for("Enter Selection"));
        auto before = word_row(s);
        ASSERT_EQ(before.size(), 2u);
        ASSERT_EQ(before[0], "_____");
        s.send("5");
        ASSERT_TRUE(s.wait_for("Press Key to Continue"));
        auto after = word_row(s);
        ASSERT_EQ(after.size(), 2u);
        if (after[0] != "el/la") {
            bool h = hinted.count(after[1]) > 0;
            expected_ms.push_back(h ? 7 : 5);
            clicked.push_back(after[1]);
            (h ? with_hint : plain) = true;
        }
        s.send(" ");
    }
    ASSERT_TRUE(plain && with_hint);
    ASSERT_TRUE(s.wait_for("Enter Selection"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);

    auto tones = tones_in(wav, dir / "scratch");
    ASSERT_EQ(tones.size(), expected_ms.size());
    double shortest[2] = {1e9, 1e9};  // plain, hinted
    for (std::size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE(clicked[i]);
        expect_tone(tones[i], 2000, expected_ms[i]);
        double& m = shortest[expected_ms[i] == 7];
        m = std::min(m, tones[i].ms);
    }
    // Lateness only lengthens a tone, so the shortest of each kind keeps them apart.
    EXPECT_GT(shortest[1] - shortest[0], 1.0) << shortest[0] << " " << shortest[1];
}

TEST_F(Recorded, BadSettingsStopBeforeTheTerminalIsTaken) {
    std::ofstream(dir / "target") << "keep me";
    fs::create_symlink(dir / "target", dir / "link.wav");
    const std::string values[] = {"loud", dir / "missing/x.wav", dir / "link.wav"};
    for (const std::string& v : values) {
        PtySession s{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", v}}};
        EXPECT_EQ(s.wait_exit(), 1) << v;
        EXPECT_EQ(s.output.find("\x1b[?1049h"), std::string::npos) << v;  // no alternate screen
        EXPECT_EQ(s.output.rfind("dalvoren: DRILL_SOUND", 0), 0u) << s.output;
        EXPECT_EQ(std::count(s.output.begin(), s.output.end(), '\n'), 1) << s.output;
    }
    EXPECT_EQ(run("cat " + shell_quoted(dir / "target")), "keep me");
}

TEST(NoDevice, ProgramsStartAsBeforeAndPrintNothingAboutSound) {
    // ALSA pointed at a device that does not exist: what its library would
    // say about that must not reach the terminal.
    for (const char* value : {"", "on"}) {
        PtySession s{{program_path("dalvoren")}, 80, 25,
                     {{"DRILL_SOUND", value}, {"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "no_such_drill_device"}}};
        ASSERT_TRUE(to_infinitive_box(s));
        s.send("xyz\r");
        ASSERT_TRUE(s.wait_for("SELECTION NOT VALID"));
        ASSERT_TRUE(s.wait_for("ENTER INFINITIVE"));
        s.send(kEsc);
        EXPECT_EQ(s.wait_exit(), 0);
        for (const char* noise : {"ALSA", "alsa", "SDL", "audio"})
            EXPECT_EQ(s.output.find(noise), std::string::npos) << noise;
    }
}

}  // namespace
