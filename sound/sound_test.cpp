/*
 * Exercises the sound outputs through their public interface and judges recordings by reading the
 * files back from disk. The WAV tests inject a clock held in a shared variable, so elapsed time is
 * exact: a test moves the clock, calls tone or tone_off, and the output then writes samples up to
 * that moment. The parsed samples are compared with positions computed from the same millisecond
 * times. The remaining tests go through open_sound_output to check which settings are accepted,
 * which paths are refused, and what the error messages say. Those use the environment to choose an
 * audio driver, and such changes last for the rest of the process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound.h"
#include "sound_wave.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian number of 1 to 4 bytes at offset at, built from the most significant byte down.
// The bytes 80 BB 00 00 give 0xBB80 = 48000. The cast to unsigned char keeps bytes of 0x80 and up
// from being sign-extended into the bits already gathered.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The samples of a WAV file, after checking that its header describes
// mono 16-bit PCM at the output's rate and matches the file's size.
std::vector<std::int16_t> wav_samples(const std::string& path) {
    std::string b = read_file(path);
    std::vector<std::int16_t> out;
    EXPECT_GE(b.size(), 44u);
    // EXPECT_GE only records the failure and goes on, so this return is what keeps the reads below
    // inside the buffer.
    if (b.size() < 44) return out;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);  // mono
    EXPECT_EQ(le(b, 24, 4), sound_sample_rate);
    EXPECT_EQ(le(b, 28, 4), sound_sample_rate * 2);
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    // Together with the RIFF size above, this shows that both size fields were patched after the
    // last samples were written, not just one of them.
    EXPECT_EQ(le(b, 40, 4), b.size() - 44);
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) out.push_back(static_cast<std::int16_t>(le(b, i, 2)));
    return out;
}

// Index of the first sample at or after t, at 48 samples per millisecond: 105 ms gives 5040.
// Multiplying before dividing keeps the result exact, so it agrees with the writer's own rounding.
std::size_t samples_at(milliseconds t) {
    return static_cast<std::size_t>(t.count()) * sound_sample_rate / 1000;
}

// A WAV output on a clock that the test moves.
struct WavFixture : ::testing::Test {
    TempDir dir;
    std::string path = dir / "session.wav";
    // Shared with the clock's lambda. The start is not zero, so an output that forgot to subtract
    // its opening time would write 12345 ms of extra silence.
    std::shared_ptr<nanoseconds> now = std::make_shared<nanoseconds>(milliseconds(12345));
    // Declared last and so destroyed first: its destructor still writes samples and closes the
    // file while the clock and the directory exist.
    std::unique_ptr<SoundOutput> out;

    void SetUp() override {
        std::string error;
        // A local copy, because a lambda cannot capture a member by name; copying the pointer also
        // keeps the time alive as long as the output holds the clock.
        auto clock = now;
        out = open_wav_output(
            path, [clock] { return *clock; }, &error);
        ASSERT_TRUE(out) << error;
    }
    // Sets the time to t after the opening. Nothing is written until the next call on the output,
    // which then catches up to this time.
    void at(milliseconds t) { *now = milliseconds(12345) + t; }
};

// Lengths of the runs of equal sign in samples[from, to), all non-zero.
std::vector<std::size_t> sign_runs(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    std::vector<std::size_t> runs;
    for (std::size_t i = from; i < to; ++i) {
        EXPECT_NE(s[i], 0) << "sample " << i;
        // A run starts at from even if the sample before it has the same sign, so the first run
        // may be only the tail of a half period. Testing i == from first also avoids reading s[-1]
        // when from is 0.
        if (i == from || (s[i] > 0) != (s[i - 1] > 0)) runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

TEST_F(WavFixture, ClickIsExactlyItsLengthOfSquareWaveBetweenSilences) {
    at(milliseconds(100));
    out->tone(2200);
    at(milliseconds(105));
    out->tone_off();
    at(milliseconds(300));
    out.reset();

    auto s = wav_samples(path);
    ASSERT_EQ(s.size(), samples_at(milliseconds(300)));
    const std::size_t on = samples_at(milliseconds(100)), off = samples_at(milliseconds(105));
    EXPECT_EQ(off - on, 240u);
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i < on || i >= off) { ASSERT_EQ(s[i], 0) << "sample " << i; }

    // 5 ms of 2200 Hz: 11 periods, 22 half periods of 48000/4400 = 10.9 samples,
    // starting positive.
    auto runs = sign_runs(s, on, off);
    ASSERT_EQ(runs.size(), 22u);
    EXPECT_GT(s[on], 0);
    // A half period is not a whole number of samples, so the phase accumulator spreads the
    // remainder and the lengths alternate between 10 and 11.
    for (std::size_t r : runs) EXPECT_TRUE(r == 10 || r == 11) << r;

    // Full level inside, short fades at the edges.
    int peak = 0;
    for (std::size_t i = on; i < off; ++i) peak = std::max(peak, std::abs(int{s[i]}));
    EXPECT_EQ(peak, SquareWave::amplitude);
    EXPECT_EQ(std::abs(int{s[on + 100]}), SquareWave::amplitude);
    // The first and last samples have gain 1 of ramp + 1 = 13, so their level is 4000 / 13 = 307,
    // below the limit of 1000 but not zero.
    EXPECT_LT(std::abs(int{s[on]}), SquareWave::amplitude / 4);
    EXPECT_LT(std::abs(int{s[off - 1]}), SquareWave::amplitude / 4);
    for (std::size_t i = on + 1; i < on + SquareWave::ramp; ++i)
        EXPECT_GE(std::abs(int{s[i]}), std::abs(int{s[i - 1]}));
}

TEST_F(WavFixture, FileIsValidAndUpToDateAfterEveryCall) {
    // clang-format off
    struct Step {
        int ms;
        unsigned hertz;  // 0: tone_off
    };
    // clang-format on
    // A beep, a chirp that changes pitch without a stop, a zero-length tone,
    // a tone too high to render.
    const Step steps[] = {{50, 1111},  {58, 0},   {1058, 555},   {1065, 2000}, {1072, 0},
                          {1200, 440}, {1200, 0}, {1300, 30000}, {1310, 0}};
    // The file is read while the output still has it open, so the header must be right after each
    // step and not only after closing.
    for (const Step& st : steps) {
        at(milliseconds(st.ms));
        if (st.hertz) out->tone(st.hertz);
        else out->tone_off();
        EXPECT_EQ(wav_samples(path).size(), samples_at(milliseconds(st.ms))) << st.ms;
    }
    at(milliseconds(1500));
    out.reset();
    auto s = wav_samples(path);
    ASSERT_EQ(s.size(), samples_at(milliseconds(1500)));

    std::size_t sounding = 0;
    for (auto v : s) sounding += v != 0;
    // Counting non-zero samples measures the sounding time, since a tone never yields a zero
    // sample: 8 ms and 14 ms make 384 + 672 = 1056. The zero-length tone and the 30000 Hz one,
    // above half the sample rate, add nothing.
    EXPECT_EQ(sounding, samples_at(milliseconds(8)) + samples_at(milliseconds(14)));

    // 555 Hz goes straight on to 2000 Hz at full level: no gap, no fade.
    const std::size_t change = samples_at(milliseconds(1065));
    EXPECT_EQ(std::abs(int{s[change - 1]}), SquareWave::amplitude);
    EXPECT_EQ(std::abs(int{s[change]}), SquareWave::amplitude);
    auto low = sign_runs(s, samples_at(milliseconds(1058)), change);
    auto high = sign_runs(s, change, samples_at(milliseconds(1072)));
    // Index 1 is the first whole half period. For the high tone, run 0 is only what the low tone's
    // phase left over: 336 samples of 555 Hz end 0.885 into a period, leaving 3 samples at 2000 Hz
    // before the sign flips.
    EXPECT_EQ(low[1], 43u);   // 48000 / 1110 = 43.2
    EXPECT_EQ(high[1], 12u);  // 48000 / 4000
}

// Destroying the output must end the tone as tone_off would: the closing write knows where the
// tone stops and can fade it.
TEST_F(WavFixture, ToneStillSoundingAtTheEndFadesOutWithTheFile) {
    at(milliseconds(10));
    out->tone(1000);
    at(milliseconds(30));
    out.reset();
    auto s = wav_samples(path);
    ASSERT_EQ(s.size(), samples_at(milliseconds(30)));
    EXPECT_NE(s.back(), 0);
    EXPECT_LT(std::abs(int{s.back()}), SquareWave::amplitude / 4);
    EXPECT_EQ(s[samples_at(milliseconds(10)) - 1], 0);
    EXPECT_NE(s[samples_at(milliseconds(10))], 0);
}

TEST_F(WavFixture, AFailedWriteLeavesAValidFileOfWhatWasComplete) {
    // The file may grow to 40000 bytes: a second of sound does not fit.
    signal(SIGXFSZ, SIG_IGN);
    // The default action of SIGXFSZ would kill the test process; ignored, the write fails with
    // EFBIG instead. Only the soft limit is lowered, so it can be raised again afterwards.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    at(milliseconds(1000));
    // The failure happens here, while the second of silence is written: 48000 samples need 96000
    // bytes. Chunks of 16384 bytes fit twice, the third is cut off at the limit and truncated
    // away, leaving 16384 samples or 0.34 s, hence the "0.3 s" below.
    out->tone(440);
    at(milliseconds(1100));
    out->tone_off();
    std::string error;
    const bool ok = out->finish(&error);
    // The limit covers the whole process, so it is restored before the checks, whose own output
    // might go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(ok);
    EXPECT_EQ(error,
              "DRILL_SOUND: cannot write \"" + path + "\": File too large; the file keeps the first 0.3 s");
    auto s = wav_samples(path);
    EXPECT_GT(s.size(), 0u);
    EXPECT_LE(44 + s.size() * 2, 40000u);
    // The tone came after the failure, and a failed recording takes no more samples, so only
    // silence may be found.
    for (auto v : s) ASSERT_EQ(v, 0);
}

TEST_F(WavFixture, FinishReportsNothingWhenAllWasWritten) {
    at(milliseconds(20));
    std::string error;
    EXPECT_TRUE(out->finish(&error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(out->finish(&error));  // once closed, nothing more happens
    EXPECT_EQ(wav_samples(path).size(), samples_at(milliseconds(20)));
}

TEST_F(WavFixture, ASecondRecordingToTheFileIsRefusedAndTheFirstGoesOn) {
    at(milliseconds(10));
    out->tone(1000);
    std::string error;
    // The lock belongs to the open file description, so a second open conflicts even within one
    // process. The refusal must come before the file is truncated, or the first recording would be
    // lost.
    EXPECT_FALSE(open_wav_output(path, sound_steady_now, &error));
    EXPECT_EQ(error, "DRILL_SOUND: cannot write \"" + path + "\": another program is recording to it");
    at(milliseconds(30));
    out->tone_off();
    at(milliseconds(40));
    ASSERT_TRUE(out->finish(&error)) << error;
    // Read before the reopening below, which empties the file.
    auto s = wav_samples(path);
    ASSERT_EQ(s.size(), samples_at(milliseconds(40)));
    EXPECT_NE(s[samples_at(milliseconds(20))], 0);  // the tone is still there
    // Once the first has finished, the file is free.
    EXPECT_TRUE(open_wav_output(path, sound_steady_now, &error)) << error;
}

// DRILL_SOUND values.  The audio device is SDL's dummy one here, so that
// the tests neither need nor use a sound card.
struct Setting : ::testing::Test {
    TempDir dir;
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    static std::unique_ptr<SoundOutput> open(const char* value, std::string* error) {
        // Cleared first, so that a message left by an earlier call cannot pass for one from this
        // call.
        error->clear();
        return open_sound_output(value, error);
    }
};

TEST_F(Setting, DeviceOffAndUnknownValues) {
    // clang-format off
    struct Case {
        const char* value;
        bool ok;
    };
    // clang-format on
    const Case cases[] = {{nullptr, true}, {"", true},     {"on", true},    {"off", true},    {"ON", false},
                          {"yes", false},  {" on", false}, {"off ", false}, {"x.WAV", false}, {"wav", false}};
    for (const Case& c : cases) {
        std::string error;
        auto out = open(c.value, &error);
        // An unset value is a null pointer, from which no std::string may be built.
        std::string name = c.value ? '"' + std::string(c.value) + '"' : "unset";
        EXPECT_EQ(out != nullptr, c.ok) << name;
        if (c.ok) {
            EXPECT_EQ(error, "") << name;
            out->tone(2200);
            out->tone_off();
        } else {
            // The message for an unknown value has to name each accepted form, so that the user
            // can correct it.
            for (const char* word : {"\"on\"", "\"off\"", "\".wav\"", "\"/\""})
                EXPECT_NE(error.find(word), std::string::npos) << name << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST_F(Setting, PathsThatAreWritten) {
    {  // an earlier session's recording, two seconds long
        // At the end of this block the output is destroyed with the clock at 2000 ms, which writes
        // 96000 samples, or 192044 bytes with the header.
        auto now = std::make_shared<nanoseconds>(0);
        std::string error;
        auto earlier = open_wav_output(
            dir / "old.wav", [now] { return *now; }, &error);
        ASSERT_TRUE(earlier) << error;
        *now = milliseconds(2000);
    }
    // An empty file has no header to recognise but is accepted all the same, since there is
    // nothing in it to lose.
    std::ofstream(dir / "empty.wav").flush();
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    const std::string paths[] = {dir / "new.wav", dir / "old.wav", dir / "empty.wav", dir / "sub/recording",
                                 "relative.wav"};
    std::string cwd = fs::current_path().string();
    // The relative path is resolved against the current directory, so the test moves into the
    // temporary one and back afterwards.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    for (const std::string& p : paths) {
        std::string error;
        auto out = open(p.c_str(), &error);
        ASSERT_TRUE(out) << p << ": " << error;
        // Just the header: for old.wav this proves that the two seconds recorded above are gone at
        // opening.
        EXPECT_EQ(read_file(p).size(), 44u) << p;
        out->tone(555);
        out->tone_off();
        out.reset();
        wav_samples(p);
    }
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "relative.wav"));
}

TEST_F(Setting, PathsThatAreRefusedWithoutTouchingAnything) {
    // The files fail the WAV check in different ways: wrong first bytes, fewer than the 12 bytes
    // needed, and a RIFF file of another kind. The last has an explicit length because its zero
    // bytes would otherwise end the string.
    const std::map<std::string, std::string> files = {
        {"target", "keep me"},
        {"notes.wav", "a text file of the user's, longer than a WAV header ...................."},
        {"short.wav", "RIFF"},
        {"riff.wav", std::string("RIFF\0\0\0\0AVI LIST", 16)},
    };
    for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
    fs::create_symlink(dir / "target", dir / "link.wav");
    fs::create_symlink(dir / "nowhere", dir / "dangling.wav");
    ASSERT_EQ(mkfifo((dir / "fifo.wav").c_str(), 0644), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sock_path = dir / "socket.wav";
    // The strict comparison leaves room for the terminating zero in the fixed-size sun_path.
    ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sock_path.c_str(), sock_path.size() + 1);
    // Binding creates the socket's file. Opening it fails with ENXIO, which the output turns into
    // the "not a regular file" reason.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const struct {
        std::string path;
        std::string reason;
        // clang-format off
    } cases[] = {
        {dir / "missing/x.wav", "No such file or directory"},
        // clang-format on
        {dir.path.string() + "/", "Is a directory"},
        {dir / "link.wav", "it is a symbolic link"},
        {dir / "dangling.wav", "it is a symbolic link"},
        {dir / "fifo.wav", "not a regular file"},
        {sock_path, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir / "notes.wav", "it exists and is not a WAV file"},
        {dir / "short.wav", "it exists and is not a WAV file"},
        {dir / "riff.wav", "it exists and is not a WAV file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(open(c.path.c_str(), &error)) << c.path;
        EXPECT_EQ(error, "DRILL_SOUND: cannot write \"" + c.path + "\": " + c.reason);
    }
    close(sock);
    for (const auto& [name, text] : files) EXPECT_EQ(read_file(dir / name), text) << name;
    // Opening with O_CREAT through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(Setting, MessagesShowNoControlCharacters) {
    std::string error;
    // The literal is split because a hex escape takes as many hex digits as follow: \x9b1 would be
    // read as one number. This value has no slash and no .wav ending, so it tests the message for
    // unknown settings; the next one has a slash and tests the message for paths.
    EXPECT_FALSE(
        open("\x1b[2J\x9b"
             "1m",
             &error));
    EXPECT_NE(error.find("\"\\x1b[2J\\x9b1m\""), std::string::npos) << error;
    EXPECT_FALSE(open((dir / "no\x1b]0;x\a/a.wav").c_str(), &error));
    EXPECT_NE(error.find("no\\x1b]0;x\\x07/a.wav"), std::string::npos) << error;
}

// Each output is destroyed at the end of its pass, before the next is opened, so a device not
// properly released would show up in a later pass.
TEST_F(Setting, SessionsOneAfterAnotherOnTheDevice) {
    for (int i = 0; i < 3; ++i) {
        std::string error;
        auto out = open("on", &error);
        ASSERT_TRUE(out);
        out->tone(2000);
        usleep(5000);
        out->tone_off();
    }
}

TEST(NoDevice, SilentAndQuiet) {
    // ALSA asked for a device that does not exist: its library's complaints
    // must not reach the terminal.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // The last argument overwrites an existing value, which matters for the driver above: the
    // Setting tests may have left it at "dummy".
    setenv("AUDIODEV", "no_such_drill_device", 1);
    // The capture redirects the file descriptor itself, so text printed by C libraries is caught
    // too. It starts before the output is opened and ends after it is destroyed, covering
    // complaints at both ends.
    testing::internal::CaptureStderr();
    std::string error;
    auto out = open_sound_output("on", &error);
    ASSERT_TRUE(out);
    out->tone(1111);
    out->tone_off();
    out.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "");
}

}  // namespace
