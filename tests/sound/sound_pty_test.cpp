// The programs in a pseudo-terminal with DRILL_SOUND naming a WAV file; the
// recorded tones are measured with sox.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
    std::string complaints =
        run("sox " + shell_quoted(wav) + " -t raw -e signed -b 16 -c 1 -r 48000 " + shell_quoted(raw));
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
// busy machine (seen 3.5 ms late on two loaded cores under the sanitizers);
// a tone stretched to an audio buffer's length would be longer still.
void expect_tone(const Tone& t, double hertz, double ms) {
    EXPECT_NEAR(t.hertz, hertz, hertz * 0.05) << t;
    EXPECT_GE(t.ms, ms - 1.0) << t;
    EXPECT_LE(t.ms, ms + 5.0) << t;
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
        "capital", "canal",  "cometa",  "cólera",  "corte",    "cura",  "frente",   "moral",  "orden",
        "pez",     "coma",   "policía", "guía",    "faz",      "paz",   "equipaje", "espada", "eremita",
        "caseta",  "maní",   "mano",    "marbete", "tapiz",    "lápiz", "caries",   "ubre",   "urbe",
        "traje",   "títere", "sed",     "pésame",  "Amazonas", "nube",  "nave",     "deleite"};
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
    std::ofstream(dir / "notes.wav") << "the user's notes, not a recording";
    fs::create_symlink(dir / "target", dir / "link.wav");
    ASSERT_EQ(mkfifo((dir / "fifo.wav").c_str(), 0644), 0);
    const std::string values[] = {"loud", dir / "missing/x.wav", dir / "link.wav", dir / "notes.wav",
                                  dir / "fifo.wav"};
    for (const std::string& v : values) {
        PtySession s{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", v}}};
        EXPECT_EQ(s.wait_exit(), 1) << v;
        EXPECT_EQ(s.output.find("\x1b[?1049h"), std::string::npos) << v;  // no alternate screen
        EXPECT_EQ(s.output.rfind("dalvoren: DRILL_SOUND", 0), 0u) << s.output;
        EXPECT_EQ(std::count(s.output.begin(), s.output.end(), '\n'), 1) << s.output;
    }
    EXPECT_EQ(run("cat " + shell_quoted(dir / "target")), "keep me");
    EXPECT_EQ(run("cat " + shell_quoted(dir / "notes.wav")), "the user's notes, not a recording");
}

// Whether a WAV file's header gives the sizes the file has.
void expect_header_matches_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(b.size(), 44u);
    auto le32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
        return v;
    };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(4), b.size() - 8);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le32(40), b.size() - 44);
}

// serestar recording until its file cannot grow, then Esc: the error is one
// line after the terminal is given back, the status 1, the file valid.
void expect_write_error_reported(PtySession& s, const std::string& wav, const std::string& reason) {
    ASSERT_TRUE(s.wait_for("Jorpinel")) << s.output;
    s.pump(1500);  // 1.5 s of silence is 144 kB
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 1);
    EXPECT_EQ(s.end_signal, 0);
    EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
    const std::string message =
        "serestar: DRILL_SOUND: cannot write \"" + wav + "\": " + reason + "; the file keeps the first ";
    const std::size_t at = s.output.find(message);
    ASSERT_NE(at, std::string::npos) << s.output.substr(s.output.size() > 300 ? s.output.size() - 300 : 0);
    EXPECT_GT(at, s.output.rfind("\x1b[?1049l"));             // after the terminal is given back
    EXPECT_EQ(s.output.find('\n', at), s.output.size() - 1);  // one line, the last
    expect_header_matches_file(wav);
}

TEST_F(Recorded, AFileSizeLimitIsAWriteErrorNotAKill) {
    PtySession s{{"/bin/sh", "-c", "ulimit -f 100 && exec \"$0\"", program_path("serestar")}, 80, 25, env};
    expect_write_error_reported(s, wav, "File too large");
    EXPECT_LE(fs::file_size(wav), 102400u);
}

// A file system of 64 KiB, mounted for the test (it needs root).
// clang-format off
struct SmallDisk : ::testing::Test {
    TempDir dir;
    bool mounted = false;
    void SetUp() override {
        mounted = mount("tmpfs", dir.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
        if (!mounted) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    ~SmallDisk() override {
        if (mounted) umount2(dir.path.c_str(), MNT_DETACH);
    }
};
// clang-format on

TEST_F(SmallDisk, AFullDiskIsReported) {
    const std::string wav = dir / "session.wav";
    PtySession s{{program_path("serestar")}, 80, 25, {{"DRILL_SOUND", wav}}};
    expect_write_error_reported(s, wav, "No space left on device");
    EXPECT_LE(fs::file_size(wav), 65536u);
}

TEST_F(Recorded, ASecondProgramRecordingToTheSameFileIsRefused) {
    PtySession first{{program_path("serestar")}, 80, 25, env};
    ASSERT_TRUE(first.wait_for("Jorpinel"));
    first.pump(200);
    PtySession second{{program_path("articles")}, 80, 25, env};
    EXPECT_EQ(second.wait_exit(), 1);
    EXPECT_EQ(second.output,
              "articles: DRILL_SOUND: cannot write \"" + wav + "\": another program is recording to it\r\n");
    first.pump(200);
    first.send(kEsc);
    EXPECT_EQ(first.wait_exit(), 0);
    // Nothing of the first recording lost: at least the 0.4 s it ran.
    expect_header_matches_file(wav);
    EXPECT_GE(fs::file_size(wav), 44u + 2 * 48000 * 4 / 10);
}

TEST(NoDevice, ProgramsStartAsBeforeAndPrintNothingAboutSound) {
    // ALSA pointed at a device that does not exist: what its library would
    // say about that must not reach the terminal.
    for (const char* value : {"", "on"}) {
        PtySession s{
            {program_path("dalvoren")},
            80,
            25,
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
