// The speaker's square wave as samples, shared by the device and the WAV file.
#pragma once

#include <cstdint>
#include <limits>

#include "sound.h"

// A tone the output can render: 0 (silence) for frequencies at or above the
// Nyquist limit, which the speaker would make inaudible anyway.
inline unsigned audible_hertz(unsigned hertz) { return hertz < sound_sample_rate / 2 ? hertz : 0; }

// Square wave generator.  A tone that starts from silence starts at the
// beginning of a positive half period; a change of frequency keeps the phase;
// a start from silence and a stop fade over `ramp` samples so that the edges
// do not pop.  The tone's samples are never zero, so its length is exact.
class SquareWave {
public:
    static constexpr int amplitude = 4000;  // about -18 dB of full scale
    static constexpr unsigned ramp = 12;    // 0.25 ms
    static constexpr std::uint64_t no_stop = std::numeric_limits<std::uint64_t>::max();

    // The next sample of hertz (0: silence).  to_stop: samples from this one
    // to the end of the tone, this one included (no_stop if none is known).
    std::int16_t next(unsigned hertz, std::uint64_t to_stop) {
        if (hertz == 0) {
            sounding_ = false;
            return 0;
        }
        if (!sounding_) {
            sounding_ = true;
            phase_ = 0;
            since_start_ = 0;
        }
        std::uint64_t gain = ramp + 1;
        if (since_start_ < gain) gain = since_start_ + 1;
        if (to_stop < gain) gain = to_stop;
        if (gain == 0) gain = 1;
        ++since_start_;
        int level = static_cast<int>(amplitude * gain / (ramp + 1));
        int sample = phase_ < 0x80000000u ? level : -level;
        phase_ += static_cast<std::uint32_t>((static_cast<std::uint64_t>(hertz) << 32) / sound_sample_rate);
        return static_cast<std::int16_t>(sample);
    }

private:
    bool sounding_ = false;
    std::uint32_t phase_ = 0;
    std::uint64_t since_start_ = 0;
};

// Samples in a span of time, rounded down.
inline std::uint64_t sound_samples_in(std::chrono::nanoseconds span) {
    if (span.count() <= 0) return 0;
    auto ns = static_cast<std::uint64_t>(span.count());
    return ns / 1000000000u * sound_sample_rate + ns % 1000000000u * sound_sample_rate / 1000000000u;
}
