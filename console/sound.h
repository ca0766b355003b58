// Where the console's tones go: the sound card, a WAV file, or nowhere.
#pragma once

#include <memory>
#include <string>

struct SoundOutput {
    virtual ~SoundOutput() = default;
    // Start a steady square wave now (replacing one that sounds).
    virtual void tone(unsigned hertz) = 0;
    // Stop it now.
    virtual void tone_off() = 0;
};

// Opens the output that a DRILL_SOUND value names (nullptr: unset).
// Unset, "" or "on": the audio device, silent when there is none; "off":
// nowhere; a value with a '/' or ending in ".wav": a WAV file at that path.
// On a value it does not know, or a file it cannot write, returns nullptr
// and sets *error to a one-line message (without the program's name).
std::unique_ptr<SoundOutput> open_sound_output(const char* setting, std::string* error);
