// Scripted sessions of the drill on the in-memory console.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437.h"
#include "drill_steps.h"
#include "memory_device.h"
#include "test_text.h"

struct DrillSession : ::testing::Test {
    MemoryDevice dev;  // keeps the screen shown at each key read and delay
    Console con{dev};
    NullStore no_progress;  // for a step run alone
    MemoryDevice view_dev;

    DrillSession() { dev.keep_screens = true; }

    // Runs the whole program with these arguments over the queued keys.
    int run(const std::vector<std::string>& args = {}) {
        Request request;
        request.words = args;
        return run_drill(con, drill_options(request));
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
