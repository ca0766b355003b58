// DRILL_SOUND, the silent output, and the audio device through SDL2.
#include "sound.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "printable.h"
#include "sound_wave.h"

namespace {

// SDL2 is loaded when the audio device is first wanted, so a program that
// never opens it (--conjugate, --help) does not carry the audio libraries.
struct SdlLibrary {
    int (*InitSubSystem)(Uint32) = nullptr;
    void (*QuitSubSystem)(Uint32) = nullptr;
    SDL_AudioDeviceID (*OpenAudioDevice)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*,
                                         int) = nullptr;
    void (*PauseAudioDevice)(SDL_AudioDeviceID, int) = nullptr;
    void (*CloseAudioDevice)(SDL_AudioDeviceID) = nullptr;
    void (*LogSetOutputFunction)(SDL_LogOutputFunction, void*) = nullptr;
    SDL_bool (*SetHint)(const char*, const char*) = nullptr;

    template <typename F>
    static bool find(void* lib, const char* name, F* fn) {
        void* sym = dlsym(lib, name);
        std::memcpy(fn, &sym, sizeof *fn);
        return sym != nullptr;
    }

    bool load() {
        void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        return find(lib, "SDL_InitSubSystem", &InitSubSystem) &&
               find(lib, "SDL_QuitSubSystem", &QuitSubSystem) &&
               find(lib, "SDL_OpenAudioDevice", &OpenAudioDevice) &&
               find(lib, "SDL_PauseAudioDevice", &PauseAudioDevice) &&
               find(lib, "SDL_CloseAudioDevice", &CloseAudioDevice) &&
               find(lib, "SDL_LogSetOutputFunction", &LogSetOutputFunction) &&
               find(lib, "SDL_SetHint", &SetHint);
    }
};

// Loaded once per process and kept; nullptr when SDL2 is not there.
const SdlLibrary* sdl() {
    static SdlLibrary lib;
    static const bool loaded = lib.load();
    return loaded ? &lib : nullptr;
}

struct SilentOutput final : SoundOutput {
    void tone(unsigned) override {}
    void tone_off() override {}
};

// The audio device.  The caller's tone and tone_off are stamped on the
// monotonic clock and queued; the audio callback renders them at the sample
// that corresponds to that time plus a small fixed latency, so that a tone
// lasts as many samples as the program held it, whatever the buffer size.
class DeviceOutput final : public SoundOutput {
public:
    static constexpr std::uint16_t buffer_samples = 512;              // about 11 ms
    static constexpr std::uint64_t margin = sound_sample_rate / 100;  // 10 ms

    ~DeviceOutput() override {
        tone_off();
        // Let the last tone play out, unless the device has stopped taking samples.
        for (int i = 0; device_ != 0 && i < 50; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (count_ == 0 && playing_ == 0) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (device_) sdl()->CloseAudioDevice(device_);
        sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the default device; false when there is none.
    bool open() {
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(sound_sample_rate);
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = buffer_samples;
        want.callback = &DeviceOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        last_callback_ = std::chrono::steady_clock::now();
        device_ = sdl()->OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) return false;
        sdl()->PauseAudioDevice(device_, 0);
        return true;
    }

    void tone(unsigned hertz) override { push(audible_hertz(hertz)); }
    void tone_off() override { push(0); }

private:
    struct Event {
        std::uint64_t at;  // sample position
        unsigned hertz;
    };

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    // Guarded by mutex_:
    std::array<Event, 64> queue_{};
    std::size_t head_ = 0, count_ = 0;
    std::uint64_t rendered_ = 0;  // samples handed to the device
    std::chrono::steady_clock::time_point last_callback_;
    std::chrono::steady_clock::time_point anchor_time_;
    std::uint64_t anchor_at_ = 0;
    std::uint64_t last_at_ = 0;
    unsigned playing_ = 0;
    SquareWave wave_;

    void push(unsigned hertz) {
        auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(mutex_);
        std::uint64_t at;
        if (count_ == 0 && playing_ == 0) {
            // A new burst of sound: place it a fixed latency after the sample
            // the device is taking now; what follows keeps its spacing from here.
            at = rendered_ + sound_samples_in(now - last_callback_) + margin;
            anchor_time_ = now;
            anchor_at_ = at;
        } else {
            at = anchor_at_ + sound_samples_in(now - anchor_time_);
        }
        if (at < last_at_) at = last_at_;
        if (count_ == queue_.size()) count_ = 0;  // the device takes nothing: forget the backlog
        queue_[(head_ + count_) % queue_.size()] = Event{at, hertz};
        ++count_;
        last_at_ = at;
    }

    static void callback(void* self, Uint8* stream, int len) {
        static_cast<DeviceOutput*>(self)->render(reinterpret_cast<std::int16_t*>(stream),
                                                 static_cast<std::size_t>(len) / 2);
    }

    void render(std::int16_t* out, std::size_t n) {
        std::lock_guard<std::mutex> lock(mutex_);
        last_callback_ = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            std::uint64_t p = rendered_ + i;
            while (count_ > 0 && queue_[head_].at <= p) {
                if (queue_[head_].at < p) delay_queue(p - queue_[head_].at);
                playing_ = queue_[head_].hertz;
                head_ = (head_ + 1) % queue_.size();
                --count_;
            }
            std::uint64_t to_stop = SquareWave::no_stop;
            if (playing_ != 0 && count_ > 0 && queue_[head_].hertz == 0) to_stop = queue_[head_].at - p;
            out[i] = wave_.next(playing_, to_stop);
        }
        rendered_ += n;
    }

    // An event came too late for its sample (the callback ran late): move it
    // and everything after it, so that lengths stay exact.
    void delay_queue(std::uint64_t by) {
        for (std::size_t k = 0; k < count_; ++k) queue_[(head_ + k) % queue_.size()].at += by;
        anchor_at_ += by;
        last_at_ += by;
    }
};

void no_log(void*, int, SDL_LogPriority, const char*) {}
void no_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// The audio libraries under SDL may write to stderr, which is the terminal.
// ALSA's messages go to a handler that drops them; for anything else stderr
// points at /dev/null while the device is looked for.
void quiet_alsa() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* f = dlsym(lib, "snd_lib_error_set_handler")) {
        SetHandler set;
        std::memcpy(&set, &f, sizeof set);
        set(&no_alsa_error);
    }
    dlclose(lib);
}

class QuietStartup {
public:
    QuietStartup() {
        // Threads that the audio libraries start inherit this mask, so that
        // signals keep going to the program's own thread.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &saved_mask_);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
            if (saved_stderr_ >= 0) dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStartup() {
        if (saved_stderr_ >= 0) {
            dup2(saved_stderr_, STDERR_FILENO);
            close(saved_stderr_);
        }
        pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
    }
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;

private:
    sigset_t saved_mask_{};
    int saved_stderr_ = -1;
};

std::unique_ptr<SoundOutput> open_device_output() {
    if (!sdl()) return std::make_unique<SilentOutput>();
    sdl()->LogSetOutputFunction(&no_log, nullptr);
    sdl()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl()->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Spanish drills");
    QuietStartup quiet;
    if (sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<SilentOutput>();
    quiet_alsa();
    auto out = std::make_unique<DeviceOutput>();
    if (!out->open()) return std::make_unique<SilentOutput>();
    return out;
}

bool ends_with(const std::string& s, const char* tail) {
    std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

std::unique_ptr<SoundOutput> open_sound_output(const char* setting, std::string* error) {
    std::string value = setting ? setting : "";
    if (value.empty() || value == "on") return open_device_output();
    if (value == "off") return std::make_unique<SilentOutput>();
    if (value.find('/') != std::string::npos || ends_with(value, ".wav"))
        return open_wav_output(value, &sound_steady_now, error);
    if (error)
        *error = "DRILL_SOUND is \"" + printable(value) +
                 "\": use \"on\", \"off\", empty, or a path to a WAV file (containing \"/\" or ending in "
                 "\".wav\")";
    return nullptr;
}
