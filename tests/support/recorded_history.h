// A program's progress history for one test: a temporary database, a
// store on it whose clock moves one second at each reading, and what was
// written read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progress.h"
#include "temp_dir.h"

inline constexpr std::int64_t history_t0 = 1'800'000'000'000;  // 2027-01-15

struct RecordedHistory {
    // The store's readings while it opens are not the session's: the
    // session's first reading is history_t0 + 1000.
    explicit RecordedHistory(std::string name) : program(std::move(name)) { clock_calls = 0; }

    std::string program;
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    std::int64_t clock_calls = 0;
    // Each reading 1000 later than the one before.
    std::unique_ptr<ProgressStore> store =
        open_sqlite_store(program, path, [this] { return history_t0 + 1000 * ++clock_calls; });

    std::vector<AnswerRow> answers() const {
        std::vector<AnswerRow> rows;
        std::string error;
        EXPECT_TRUE(read_answers(path, program, &rows, &error)) << error;
        return rows;
    }
    std::vector<SessionRow> sessions() const {
        std::vector<SessionRow> rows;
        std::string error;
        EXPECT_TRUE(read_session_rows(path, program, &rows, &error)) << error;
        return rows;
    }
};
