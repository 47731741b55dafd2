// Runs a fuzz target's entry once over every file it is given, and over
// every file of every folder it is given (names starting with a dot are
// skipped, so a folder can hold a `.keep`). A crash, an abort or an escaped
// exception fails the run; so does a path that cannot be read, so a test
// never passes by replaying nothing it was meant to. Each input ends where a
// page that cannot be read begins, so a reader that runs past its data
// faults here too, without a sanitizer.

#include "fuzz_target.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Larger than anything the corpora keep (libFuzzer's inputs here are a few
// kilobytes); a bigger file is a mistake in the corpus, not an input.
constexpr std::uintmax_t MaxInputSize = 16u << 20;

bool Replay(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        std::fprintf(stderr, "replay: %s is not a regular file\n", file.c_str());
        return false;
    }
    std::uintmax_t size = fs::file_size(file, error);
    if (error || size > MaxInputSize) {
        std::fprintf(stderr, "replay: %s: %s\n", file.c_str(), error ? error.message().c_str() : "too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "replay: %s cannot be read\n", file.c_str());
        return false;
    }
    std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t dataPages = (bytes.size() + page - 1) / page + 1;
    const size_t length = (dataPages + 1) * page;
    void* area = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        std::fprintf(stderr, "replay: no memory for %s\n", file.c_str());
        return false;
    }
    uint8_t* guard = static_cast<uint8_t*>(area) + dataPages * page;
    if (mprotect(guard, page, PROT_NONE) != 0) {
        std::fprintf(stderr, "replay: the guard page cannot be set\n");
        munmap(area, length);
        return false;
    }
    uint8_t* data = guard - bytes.size();
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(data, bytes.size());
    munmap(area, length);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    bool ok = argc > 1;
    for (int i = 1; i < argc; ++i) {
        fs::path path = argv[i];
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            if (Replay(path))
                ++replayed;
            else
                ok = false;
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
            if (entry.path().filename().string()[0] != '.')
                files.push_back(entry.path());
        if (error) {
            std::fprintf(stderr, "replay: %s: %s\n", path.c_str(), error.message().c_str());
            ok = false;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (Replay(file))
                ++replayed;
            else
                ok = false;
        }
    }
    std::fprintf(stderr, "replay: %d inputs, %s\n", replayed, ok ? "all ran" : "some could not be read");
    return ok ? 0 : 1;
}
