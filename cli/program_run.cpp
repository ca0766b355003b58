/*
 * Sends a parsed request to the function that carries it out and returns that function's status.
 * Help, version and usage errors come first, then a program's own mode; a report, a merge or a
 * session first passes through the host's settings.
 */
#include "program_run.h"

#include "exit_status.h"

int run_program(const ProgramActions& program, const Request& request, const Host& host) {
    const char* name = program.program.name;
    switch (request.ask) {
    case Request::Ask::HELP: return host.write(name, help_text(program.program));
    case Request::Ask::VERSION: return host.write(name, version_line(name));
    case Request::Ask::USAGE_ERROR: host.usage_error(name, request.error); return EXIT_USAGE;
    case Request::Ask::RUN: break;
    }
    // Any mode but these three is taken for the program's own, so a new shared mode must be added
    // to this test.
    if (request.mode != Mode::SESSION && request.mode != Mode::STATS && request.mode != Mode::MERGE) {
        if (!program.mode) {  // parse_request refuses it first wherever it is refused
            host.usage_error(name, "this mode cannot be used here");
            return EXIT_USAGE;
        }
        return program.mode(request);
    }
    // settings may change the request, so it gets a copy.
    Request given = request;
    if (host.settings)
        if (std::optional<int> status = host.settings(name, given)) return *status;
    if (given.mode == Mode::STATS) return host.stats(name, given.csv, program.grouping());
    if (given.mode == Mode::MERGE) {
        if (!host.merge) {  // parse_request refuses it first wherever it is refused
            host.usage_error(name, "--merge cannot be used here");
            return EXIT_USAGE;
        }
        return host.merge(name, given.record, given.words);
    }
    // The lambda refers to locals of this call, so host.session must run it before returning.
    return host.session(name, given.record, [&](Console& con, ProgressStore& store) {
        return program.session(con, store, given, host);
    });
}

int run_program(const ProgramActions& program, std::span<const char* const> args, const Host& host) {
    return run_program(program, parse_request(program.program, args, host.place), host);
}
