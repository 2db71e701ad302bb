// Gives a fuzzer each file of a folder, so that its kept cases run as an ordinary test, without libFuzzer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/fuzz/fuzz.hpp"

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1]) || std::filesystem::is_empty(argv[1])) {
        std::fprintf(stderr, "Usage: %s FOLDER, which holds at least one case\n", argv[0]);
        return 2;
    }
    for (const auto& file : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", file.path().c_str());
        // Exactly as large as the case, so that the sanitizer sees a read past its end.
        std::vector<char> bytes(file.file_size());
        if (!std::ifstream(file.path(), std::ios::binary).read(bytes.data(), std::ssize(bytes))) return 1;
        quillet::fuzz_one({bytes.data(), bytes.size()});
    }
    return 0;
}
