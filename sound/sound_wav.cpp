// The WAV file output: the session's audio timeline, written as it goes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sound.h"
#include "printable.h"
#include "sound_wave.h"

namespace {

constexpr std::uint32_t header_bytes = 44;
// The RIFF sizes are 32-bit; the file stops growing before they overflow.
constexpr std::uint64_t max_samples = (0xFFFFFFFFu - header_bytes) / 2;

void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// Both set errno when they fail.
bool write_all(int fd, const unsigned char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w == 0) errno = EIO;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool pwrite_all(int fd, const unsigned char* p, std::size_t n, off_t at) {
    while (n > 0) {
        ssize_t w = pwrite(fd, p, n, at);
        if (w < 0 && errno == EINTR) continue;
        if (w == 0) errno = EIO;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
        at += w;
    }
    return true;
}

class WavOutput final : public SoundOutput {
public:
    WavOutput(int fd, std::string path, SoundClock clock)
        : fd_(fd), path_(std::move(path)), clock_(std::move(clock)), start_(clock_()) {}

    // The header of an empty file; false (errno set) when it cannot be written.
    bool start() {
        unsigned char h[header_bytes] = {};
        std::memcpy(h, "RIFF", 4);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put32(h + 16, 16);  // fmt chunk size
        put16(h + 20, 1);   // PCM
        put16(h + 22, 1);   // mono
        put32(h + 24, sound_sample_rate);
        put32(h + 28, sound_sample_rate * 2);  // bytes per second
        put16(h + 32, 2);                      // bytes per frame
        put16(h + 34, 16);                     // bits per sample
        std::memcpy(h + 36, "data", 4);
        if (!write_all(fd_, h, sizeof h) || !update_sizes()) return false;
        failed_ = false;
        return true;
    }

    ~WavOutput() override { finish(nullptr); }

    bool finish(std::string* error) override {
        if (fd_ >= 0) {
            advance(hertz_ != 0);
            if (close(fd_) != 0 && error_ == 0) error_ = errno;
            fd_ = -1;
        }
        if (error_ == 0) return true;
        if (error) {
            char kept[64];
            std::snprintf(kept, sizeof kept, "; the file keeps the first %.1f s",
                          static_cast<double>(written_) / sound_sample_rate);
            *error =
                "DRILL_SOUND: cannot write \"" + printable(path_) + "\": " + std::strerror(error_) + kept;
        }
        return false;
    }

    void tone(unsigned hertz) override {
        hertz = audible_hertz(hertz);
        if (hertz == 0 && hertz_ != 0) {
            tone_off();
            return;
        }
        // Twice: the new tone starts after the time spent writing what came
        // before, as the caller's delay does.
        advance(false);
        advance(false);
        hertz_ = hertz;
    }

    void tone_off() override {
        advance(hertz_ != 0);
        hertz_ = 0;
    }

private:
    int fd_;
    std::string path_;
    SoundClock clock_;
    std::chrono::nanoseconds start_;
    unsigned hertz_ = 0;
    SquareWave wave_;
    std::uint64_t written_ = 0;  // samples in the file
    bool failed_ = true;         // until the header is written
    int error_ = 0;              // errno of the write that failed

    // Writes the current tone (or silence) up to now; stopping: it ends there.
    void advance(bool stopping) {
        if (failed_) return;
        std::uint64_t end = sound_samples_in(clock_() - start_);
        if (end > max_samples) end = max_samples;
        unsigned char buf[16384];
        while (written_ < end) {
            std::uint64_t n = end - written_;
            if (n > sizeof buf / 2) n = sizeof buf / 2;
            if (hertz_ == 0) {
                std::memset(buf, 0, n * 2);
                wave_.next(0, SquareWave::no_stop);
            }
            for (std::uint64_t i = 0; hertz_ != 0 && i < n; ++i) {
                std::uint64_t left = end - (written_ + i);
                auto s = wave_.next(hertz_, stopping ? left : SquareWave::no_stop);
                put16(buf + 2 * i, static_cast<std::uint16_t>(s));
            }
            if (!write_all(fd_, buf, n * 2)) {
                // A full disk or a lost file: keep what is complete, record no more.
                failed_ = true;
                error_ = errno;
                if (ftruncate(fd_, static_cast<off_t>(header_bytes + written_ * 2)) != 0) return;
                update_sizes();
                return;
            }
            written_ += n;
            if (!update_sizes()) {
                failed_ = true;
                error_ = errno;
                return;
            }
        }
    }

    bool update_sizes() {
        unsigned char v[4];
        auto data = static_cast<std::uint32_t>(written_ * 2);
        put32(v, data + header_bytes - 8);
        if (!pwrite_all(fd_, v, 4, 4)) return false;
        put32(v, data);
        return pwrite_all(fd_, v, 4, 40);
    }
};

// Whether the first bytes of a file are a RIFF WAVE header.
bool holds_wav(int fd) {
    unsigned char h[12];
    ssize_t n = pread(fd, h, sizeof h, 0);
    return n == sizeof h && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0;
}

}  // namespace

std::chrono::nanoseconds sound_steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<SoundOutput> open_wav_output(const std::string& path, SoundClock clock, std::string* error) {
    auto fail = [&](const char* why) -> std::unique_ptr<SoundOutput> {
        if (error) *error = "DRILL_SOUND: cannot write \"" + printable(path) + "\": " + why;
        return nullptr;
    };
    auto not_regular = [&](const char* p) {
        struct stat st {};
        return lstat(p, &st) == 0 && !S_ISREG(st.st_mode);
    };
    // Read and write: the contents are checked before anything is replaced.
    // Non-blocking, so that a FIFO is refused instead of waited on.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        if (errno == ELOOP) return fail("it is a symbolic link");
        const int e = errno;
        if (e == ENXIO && not_regular(path.c_str())) return fail("not a regular file");  // a socket
        return fail(std::strerror(e));
    }
    auto refuse = [&](const char* why) {
        close(fd);
        return fail(why);
    };
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("not a regular file");
    // Held until the file is closed.  Where the file system has no locks,
    // the recording goes on without one.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return refuse("another program is recording to it");
    if (st.st_size > 0 && !holds_wav(fd)) return refuse("it exists and is not a WAV file");
    if (ftruncate(fd, 0) != 0) {
        int e = errno;
        close(fd);
        return fail(std::strerror(e));
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto out = std::make_unique<WavOutput>(fd, path, std::move(clock));
    errno = 0;
    if (!out->start()) return fail(errno ? std::strerror(errno) : "write failed");
    return out;
}
