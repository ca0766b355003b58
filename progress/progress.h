// The progress history: every scored answer and every session of the four
// programs, kept between runs.  Sessions write to a ProgressStore; the
// terminal programs use the SQLite store (one file per user), a test or
// DRILL_PROGRESS=off the null store.  A store never stops a session: what
// goes wrong is kept as one message for the program to print at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One scored answer.  Text is UTF-8.
struct Answer {
    std::string item;      // dalvoren: the verb; numbers: the number; articles: the noun;
                           // serestar: the adjective
    std::string group;     // what the report groups by: "preterite 1sg", "0-100", a word
                           // table, a meaning
    std::string tense;     // dalvoren: the tense's name (present, preterite...), else empty
    int person = 0;        // dalvoren: 1..6, else 0
    std::string mode;      // dalvoren: "plain", "vosotros" or "vos", else empty
    std::string form;      // the right answer, as shown
    int tries = 1;         // answers typed, the last one included
    int points = -1;       // dalvoren's 0..4; -1 where a program scores right or wrong
    bool right = false;    // answered right (at some try)
    bool gave_up = false;  // the answer was shown
    // Each try's text as typed, in order (UTF-8; "" for Enter alone, a give
    // up); empty where a program keeps no typed text.
    std::vector<std::string> typed;
    // dalvoren: the kind of slip of each try, as typed lists them ("accent",
    // "another person"; "" for the right try, a give up or none known).
    std::vector<std::string> slips;
};

struct ProgressStore {
    virtual ~ProgressStore() = default;
    virtual void begin_session() = 0;
    virtual void record(const Answer& answer) = 0;
    // score: the program's final score (a percentage), or -1 when it has none.
    virtual void end_session(int score) = 0;
    // The first thing that went wrong, as one line, or empty.
    virtual std::string error() const = 0;
};

struct NullStore final : ProgressStore {
    void begin_session() override {}
    void record(const Answer&) override {}
    void end_session(int) override {}
    std::string error() const override { return {}; }
};

// Milliseconds since the epoch (UTC); a store takes one so tests can set time.
using ProgressClock = std::function<std::int64_t()>;
std::int64_t progress_system_now();

// The database file: $XDG_DATA_HOME/spanish-drills/progress.sqlite, else
// $HOME/.local/share/spanish-drills/progress.sqlite; empty when neither is set.
std::string progress_path();

// The name a new history gives its device: DRILL_DEVICE_NAME when set
// (*asked then true), else the host name ("this browser" in the page), cut
// to 64 bytes.
std::string progress_device_name(bool* asked = nullptr);

// DRILL_SYNC_DIR: the folder a sync tool carries, where each device keeps
// its own history file and reads the others'; empty when not set (or not
// an absolute path).
std::string progress_sync_folder();

// What DRILL_PROGRESS asks: recording on (unset, "" or "on") or off ("off").
// Any other value: false, and *error says so.
bool progress_setting(const char* value, bool* on, std::string* error);

// The SQLite store for program at path, created with its folder on first
// use.  Never fails: a database that cannot be opened or written leaves a
// store that records nothing and reports why in error().
std::unique_ptr<ProgressStore> open_sqlite_store(std::string_view program, const std::string& path,
                                                 ProgressClock clock = progress_system_now);

// An answer as read back from the history.
struct AnswerRow {
    std::int64_t time_ms = 0;
    std::int64_t session = 0;
    Answer answer;
};

// Every answer of program (all programs when empty), oldest first.  False
// with *error set when the history cannot be read; a missing file is an
// empty history.
bool read_answers(const std::string& path, std::string_view program, std::vector<AnswerRow>* rows,
                  std::string* error);


// A session as read back from the history.
struct SessionRow {
    std::int64_t id = 0;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = -1;  // -1: not ended (the program was killed)
    int score = -1;              // -1: none
    int answers = 0;             // recorded at its end
};

// Every session of program (all programs when empty), oldest first.
bool read_session_rows(const std::string& path, std::string_view program, std::vector<SessionRow>* sessions,
                       std::string* error);
