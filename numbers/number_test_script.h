// What the number quiz's session tests share: a scripted student on the
// memory device, and the keys that type a word.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "memory_device.h"
#include "pc.h"

// A script that looks at the screen: whenever the queued keys run out,
// the next step runs and may queue more.
struct Student : MemoryDevice {
    std::deque<std::function<void()>> steps;
    Student() {
        on_key_wait = [this](const ConScreen&) {
            while (keys.empty() && !steps.empty()) {
                auto step = std::move(steps.front());
                steps.pop_front();
                step();
            }
        };
    }
};

// Keys that type words given in code page 437, with the composition keys.
inline std::string keys_for(const std::string& cp437) {
    std::string k;
    for (unsigned char b : cp437) {
        switch (b) {
        case letter::A_ACUTE: k += "'a"; break;
        case letter::E_ACUTE: k += "'e"; break;
        case letter::I_ACUTE: k += "'i"; break;
        case letter::O_ACUTE: k += "'o"; break;
        case letter::U_ACUTE: k += "'u"; break;
        case letter::U_DIAERESIS: k += ':'; break;
        case letter::N_TILDE: k += '~'; break;
        default: k += static_cast<char>(b); break;
        }
    }
    return k;
}
