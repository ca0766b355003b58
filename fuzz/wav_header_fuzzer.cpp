// An existing file at a DRILL_SOUND path: replaced only when it is empty or
// starts as a RIFF WAVE file, and left byte for byte as it was otherwise.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "sound.h"

namespace {

// One static instance serves every input of the process, so the path stays the same; the
// destructor unlinks the file first because rmdir removes only an empty directory.
struct Scratch {
    std::string dir;
    std::string path;
    Scratch() {
        char name[] = "/tmp/drill-wav-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        dir = name;
        path = dir + "/tones.wav";
    }
    ~Scratch() {
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string before(reinterpret_cast<const char*>(data), size);
    {
        // The inner block closes the stream, so the bytes are written out before open_wav_output
        // looks at the path.
        std::ofstream out(scratch.path, std::ios::binary | std::ios::trunc);
        out << before;
        if (!out) std::abort();
    }
    // Bytes 4 to 7, the RIFF size, may hold anything. The length test comes first to keep memcmp
    // inside the input: 11 bytes beginning with RIFF are no WAVE.
    const bool is_wav = size == 0 || (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 &&
                                      std::memcmp(data + 8, "WAVE", 4) == 0);
    std::string error;
    auto output = open_wav_output(
        scratch.path, [] { return std::chrono::nanoseconds(0); }, &error);
    if (output) {
        if (!is_wav) std::abort();
        if (!output->finish(&error)) std::abort();
        output.reset();
        // A file of fewer than four bytes compares unequal too, so an emptied one aborts.
        if (read_file(scratch.path).compare(0, 4, "RIFF") != 0) std::abort();
    } else if (is_wav || error.empty() || read_file(scratch.path) != before) {
        std::abort();
    }
    return 0;
}
