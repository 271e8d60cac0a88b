// The readers take a file name: each fuzz input is written to one temporary
// file per process, overwritten for every input and removed at exit. The file
// lives in memory (/dev/shm) where there is one: on disk, writing it costs
// several times what reading it does.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzInputFile {

class InputFile {
public:
    explicit InputFile(const std::string& suffix)
        : path(directory() + "/zandrel_fuzz_" + std::to_string(getpid()) + suffix) {}
    ~InputFile() { std::remove(path.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Aborts when the file cannot be written: every later input would be meaningless.
    const std::string& write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
            std::perror(path.c_str());
            std::abort();
        }
        return path;
    }

private:
    static std::string directory() {
        if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
        const char* tmp = std::getenv("TMPDIR");
        return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }

    const std::string path;
};

}  // namespace fuzzInputFile
