// The ncurses device: the emulated screen drawn centred, keys read from
// standard input and decoded, tones through SoundOutput, the signals the
// pipe brings handled where it waits.  Internal to the terminal library;
// ncurses itself stays in terminal_device.cpp.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "console.h"
#include "key_decoder.h"
#include "sound.h"

namespace terminal_device {

// The window's size as the terminal reports it, capped so that a terminal
// that claims an absurd one cannot make the screen's buffers huge;
// nothing when it does not say.
struct WindowSize {
    int columns, rows;
};
std::optional<WindowSize> window_size();

// Takes the terminal for ncurses at the window's real size (LINES and
// COLUMNS, stale or absurd, do not win), keys unbuffered and not echoed;
// false when the screen cannot be set up.
bool take_screen();
// Frees what take_screen set up, once the terminal is given back.
void free_screen();

// The device on the screen take_screen took: it starts the colours and
// clears the screen.
struct TerminalDevice final : ConDevice {
    explicit TerminalDevice(SoundOutput& out);

    void present(const ConScreen& screen) override;
    int read_key() override;
    void tone(unsigned hertz) override;
    void tone_off() override;
    void delay(unsigned ms) override;
    std::uint32_t clock_seed() override;

    int end_status = 0;  // set when a signal or a lost terminal ends the session
    int end_signal = 0;  // the signal that ended it

private:
    void init_colours();
    void put_cell(int y, int x, Cell c);
    bool too_small() const;
    void draw();
    void resize();
    void suspend();
    void handle_signals();
    void take_decoded(bool timed_out);
    bool read_input();

    SoundOutput& sound;
    KeyDecoder decoder;
    std::deque<int> keys;
    ConScreen shown;
    bool have_screen = false;
    int drawn_width = 0;
    int colour_mode = 0;  // 0 none, 8 or 16 colours
};

}  // namespace terminal_device
