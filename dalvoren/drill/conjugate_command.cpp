#include "conjugate_command.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "conjugate.h"
#include "exit_status.h"
#include "printable.h"

namespace {

// Verbs a worker takes at a time, and how many chunks may wait to be
// written (their tables are held until then).
constexpr std::size_t CHUNK_VERBS = 128;
constexpr std::size_t CHUNKS_AHEAD = 32;

// The tables of a chunk's accepted verbs one after another, and for each
// verb where its table ends (npos: the verb is rejected).
struct Chunk {
    std::string tables;
    std::vector<std::size_t> ends;
    bool done = false;
};

void build_chunk(std::span<const std::string_view> verbs, bool vos, bool explain, Chunk& chunk) {
    chunk.tables.reserve(verbs.size() * (explain ? 4096 : 2048));  // about the size of a table
    ConjugationText text;
    for (std::string_view verb : verbs) {
        if (conjugation_text(verb, vos, text, explain)) {
            chunk.tables.append(text.c_str(), text.size());
            chunk.ends.push_back(chunk.tables.size());
        } else {
            chunk.ends.push_back(std::string::npos);
        }
    }
}

// Writes a chunk as the verbs come: the tables, and a line on err for each
// rejected verb.  False on a write error.
bool write_chunk(const Chunk& chunk, std::span<const std::string_view> verbs, std::FILE* out, std::FILE* err,
                 int* status) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        const std::size_t end = chunk.ends[i];
        if (end == std::string::npos) {
            std::fprintf(err, "dalvoren: %s: SELECTION NOT VALID\n",
                         printable(verbs[i], SHOWN_ARGUMENT_CHARS).c_str());
            *status = EXIT_ERROR;
            continue;
        }
        // Runs of accepted verbs go out in one write.
        const bool run_ends = i + 1 == verbs.size() || chunk.ends[i + 1] == std::string::npos;
        if (run_ends) {
            if (std::fwrite(chunk.tables.data() + from, 1, end - from, out) != end - from) return false;
            from = end;
        }
    }
    return true;
}

int finish(std::FILE* out, std::FILE* err, int status) {
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "dalvoren: cannot write the tables: %s\n", std::strerror(errno));
        return EXIT_ERROR;
    }
    return status;
}

}  // namespace

int conjugate_command(std::span<const std::string_view> verbs, bool vos, std::FILE* out, std::FILE* err,
                      bool explain) {
    const std::size_t chunks = (verbs.size() + CHUNK_VERBS - 1) / CHUNK_VERBS;
    auto chunk_verbs = [&](std::size_t c) {
        return verbs.subspan(c * CHUNK_VERBS, std::min(CHUNK_VERBS, verbs.size() - c * CHUNK_VERBS));
    };
    const std::size_t workers =
        std::min<std::size_t>(std::thread::hardware_concurrency(), chunks > 1 ? 4 : 0);
    int status = EXIT_DONE;
    if (workers < 2) {
        for (std::size_t c = 0; c < chunks; ++c) {
            Chunk chunk;
            build_chunk(chunk_verbs(c), vos, explain, chunk);
            if (!write_chunk(chunk, chunk_verbs(c), out, err, &status)) break;
        }
        return finish(out, err, status);
    }

    // Chunk c lives in slot c % CHUNKS_AHEAD from the time a worker takes it
    // until it is written.
    std::vector<Chunk> slots(CHUNKS_AHEAD);
    std::mutex m;
    std::condition_variable changed;
    std::size_t next = 0, written = 0;
    bool stop = false;
    auto work = [&] {
        for (;;) {
            std::size_t c;
            {
                std::unique_lock lock(m);
                changed.wait(lock, [&] { return stop || next >= chunks || next < written + CHUNKS_AHEAD; });
                if (stop || next >= chunks) return;
                c = next++;
            }
            Chunk chunk;
            build_chunk(chunk_verbs(c), vos, explain, chunk);
            chunk.done = true;
            {
                std::lock_guard lock(m);
                slots[c % CHUNKS_AHEAD] = std::move(chunk);
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    for (std::size_t c = 0; c < chunks; ++c) {
        Chunk chunk;
        {
            std::unique_lock lock(m);
            Chunk& slot = slots[c % CHUNKS_AHEAD];
            changed.wait(lock, [&] { return slot.done; });
            chunk = std::move(slot);
            slot = Chunk{};
            written = c + 1;
        }
        changed.notify_all();  // room for one more chunk
        if (!write_chunk(chunk, chunk_verbs(c), out, err, &status)) break;
    }
    {
        std::lock_guard lock(m);
        stop = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
    return finish(out, err, status);
}
