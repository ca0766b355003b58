// The skeleton every program's session shares: the store told it began,
// the body run until it returns or the session is ended (ProgramEnd: Esc
// deep inside, Ctrl-C, a lost terminal, a finished test script), then what
// the program does at its end, whichever way it ended, and the store told
// the score.
#pragma once

#include "console.h"

// body() returns the status of a session that ran to its end; finish()
// runs after either end and returns the score the store records (-1 for
// none).  Store is any type with begin_session() and end_session(int).
// Returns the session's status.
template <class Store, class Body, class Finish>
int run_session(Store& store, Body&& body, Finish&& finish) {
    store.begin_session();
    int status;
    try {
        status = body();
    } catch (const ProgramEnd& end) { status = end.status; }
    store.end_session(finish());
    return status;
}
