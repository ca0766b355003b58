// Scripted sessions of the drill on the in-memory console.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437.h"
#include "drill.h"
#include "memory_device.h"
#include "test_text.h"

// A memory device that keeps the screen as it was shown at each key read
// and at each delay, so a test can look back into a finished session.
struct ScriptDevice : MemoryDevice {
    ConScreen shown;
    std::vector<ConScreen> at_key;    // at_key[i]: the screen when key i was read
    std::vector<ConScreen> at_delay;  // the screen during each delay

    void present(const ConScreen& s) override {
        MemoryDevice::present(s);
        shown = s;
    }
    int read_key() override {
        at_key.push_back(shown);
        return MemoryDevice::read_key();
    }
    void delay(unsigned ms) override {
        at_delay.push_back(shown);
        MemoryDevice::delay(ms);
    }
    // Index of the next key queued (call while building the script).
    std::size_t mark() const { return keys.size(); }
};

struct DrillSession : ::testing::Test {
    ScriptDevice dev;
    Console con{dev};
    MemoryDevice view_dev;

    // Runs the whole program with these arguments over the queued keys.
    int run(std::vector<std::string> args = {}) {
        std::vector<const char*> argv{"dalvoren"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        return run_drill(con, drill_options(static_cast<int>(argv.size()), argv.data()));
    }

    // A console over a recorded screen, for the screen helpers.
    Console view(const ConScreen& s) {
        Console c(view_dev);
        c.screen = s;
        return c;
    }
    Console at_key(std::size_t i) { return view(dev.at_key.at(i)); }
    // The screen when the script ran out.
    Console last() { return view(dev.at_key.back()); }

    // Keys up to the working screen with an analysed verb (typed as bytes).
    void to_verb(const std::string& infinitive) { dev.type("n").type(infinitive).enter(); }
};

// Code page 437 bytes of a UTF-8 text.
inline std::string u8(const std::string& cp437) { return cp437_to_utf8(cp437); }
