// Where the console's tones go: the sound card, a WAV file, or nowhere.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct SoundOutput {
    virtual ~SoundOutput() = default;
    // Start a steady square wave now (replacing one that sounds).
    virtual void tone(unsigned hertz) = 0;
    // Stop it now.
    virtual void tone_off() = 0;
    // End the output: a WAV file gets its last samples and is closed.
    // Returns false, with *error set to a one-line message (without the
    // program's name), when samples were lost to a write error, now or
    // earlier.
    virtual bool finish(std::string* error) {
        (void)error;
        return true;
    }
};

// Opens the output that a DRILL_SOUND value names (nullptr: unset).
// Unset, "" or "on": the audio device, silent when there is none; "off":
// nowhere; a value with a '/' or ending in ".wav": a WAV file at that path.
// On a value it does not know, or a file it cannot write, returns nullptr
// and sets *error to a one-line message (without the program's name).
std::unique_ptr<SoundOutput> open_sound_output(const char* setting, std::string* error);

// Samples per second of the rendered sound, on the device and in WAV files.
inline constexpr unsigned sound_sample_rate = 48000;

// A monotonic clock; the WAV writer takes one so that tests can drive it.
using SoundClock = std::function<std::chrono::nanoseconds()>;
std::chrono::nanoseconds sound_steady_now();

// A WAV file (mono, 16-bit PCM, sound_sample_rate) holding the audio
// timeline from this call to the output's destruction, silences included.
// Its header always matches the samples written so far; a write error
// (a full disk, a file-size limit) ends the recording there, and finish
// reports it.  Creates path, or replaces a WAV file there (an earlier
// session's), never following a symbolic link.  Refuses anything but a
// regular file, an existing file that is not a WAV, and a file that another
// program is recording to (each recording holds a lock on its file); on
// failure returns nullptr, sets *error and leaves the file as it was.
std::unique_ptr<SoundOutput> open_wav_output(const std::string& path, SoundClock clock, std::string* error);
