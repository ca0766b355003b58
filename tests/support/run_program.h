// Running a built program from a test: its exit status and what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_dir.h"

struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;  // stderr, when run_program_split took it apart
};

// Where a built program is: ctest gives the folder in DRILL_BIN.
inline std::string program_path(const std::string& name) {
    const char* bin = std::getenv("DRILL_BIN");
    return std::string(bin ? bin : "build/bin") + "/" + name;
}

// Runs a shell command line: its exit status and standard output.
inline ProgramRun run_command(const std::string& cmd) {
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");  // NOLINT(cert-env33-c): the test's own command line
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Runs build/bin/<program> with a shell argument string; stdin is
// /dev/null and the output captured is stdout, plus what redirect adds
// (by default stderr too).
inline ProgramRun run_program(const std::string& program, const std::string& args,
                              const std::string& redirect = "2>&1") {
    return run_command(program_path(program) + " " + args + " </dev/null " + redirect);
}

// The same with stderr kept apart from stdout.
inline ProgramRun run_program_split(const std::string& program, const std::string& args) {
    TempDir dir;
    const std::string err = dir / "stderr";
    ProgramRun r = run_program(program, args, "2>'" + err + "'");
    std::ifstream in(err, std::ios::binary);
    r.errors.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}
