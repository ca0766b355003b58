// The history's tables as the first version wrote them: sessions and
// answers, no typed text, no schedule.  For the tests and the benchmark of
// the upgrade a first open does; header only, so no test framework comes
// with it.
#pragma once

inline constexpr char first_version_tables[] =
    "CREATE TABLE session(id INTEGER PRIMARY KEY, program TEXT NOT NULL, started INTEGER NOT NULL,"
    " ended INTEGER, score INTEGER, answers INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE answer(id INTEGER PRIMARY KEY, session INTEGER NOT NULL REFERENCES session(id),"
    " time INTEGER NOT NULL, program TEXT NOT NULL, item TEXT NOT NULL, grp TEXT NOT NULL,"
    " tense TEXT NOT NULL DEFAULT '', person INTEGER NOT NULL DEFAULT 0, mode TEXT NOT NULL DEFAULT '',"
    " form TEXT NOT NULL DEFAULT '', tries INTEGER NOT NULL, points INTEGER, right INTEGER NOT NULL,"
    " gave_up INTEGER NOT NULL);"
    "CREATE INDEX answer_by_program ON answer(program, time);";
