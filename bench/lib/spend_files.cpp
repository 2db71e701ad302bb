// spend_files read|walk FOLDER...
//
// The plainest way to go through the transcripts that the spend scan reads, for its benchmark to stand beside:
// `read` walks each folder with FindFirstFileW and reads every ".jsonl" file below it from start to end, 256 kB at a
// time; `walk` only walks, taking each file's size and time from the listing. Prints the milliseconds that it took,
// the number of files and their bytes, separated by spaces.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/handle.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr DWORD kReadBytes = 256 * 1024;

struct Tally {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t latest = 0;  ///< So that the times are looked at, not only fetched.
};

class Walker {
public:
    explicit Walker(bool reads) : reads_(reads), buffer_(reads ? kReadBytes : 0) {}

    void walk(const std::wstring& folder) {
        WIN32_FIND_DATAW entry;
        const HANDLE first = FindFirstFileW((folder + L"\\*").c_str(), &entry);
        if (first == INVALID_HANDLE_VALUE) return;
        const Unique<HANDLE, FindClose> found(first);
        do {
            const std::wstring_view name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                walk(path);
            } else if (name.ends_with(L".jsonl")) {
                take(path, entry);
            }
        } while (FindNextFileW(found.get(), &entry));
    }

    const Tally& tally() const { return tally_; }

private:
    void take(const std::wstring& path, const WIN32_FIND_DATAW& entry) {
        tally_.files += 1;
        const std::uint64_t time =
            (std::uint64_t{entry.ftLastWriteTime.dwHighDateTime} << 32) | entry.ftLastWriteTime.dwLowDateTime;
        tally_.latest = std::max(tally_.latest, time);
        if (!reads_) {
            tally_.bytes += (std::uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
            return;
        }
        const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return;
        DWORD count = 0;
        while (ReadFile(file.get(), buffer_.data(), kReadBytes, &count, nullptr) && count > 0) {
            tally_.bytes += count;
        }
    }

    const bool reads_;
    std::vector<char> buffer_;
    Tally tally_;
};

int run(int count, wchar_t** args) {
    const std::wstring_view mode = count > 1 ? args[1] : L"";
    if (count < 3 || (mode != L"read" && mode != L"walk")) {
        std::fputs("usage: spend_files read|walk FOLDER...\n", stderr);
        return 2;
    }
    Walker walker(mode == L"read");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 2; i < count; ++i) {
        walker.walk(args[i]);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fmt::print("{:.3f} {} {}\n", ms, walker.tally().files, walker.tally().bytes);
    return 0;
}

}  // namespace
}  // namespace quillet

int wmain(int count, wchar_t** args) {
    return quillet::run(count, args);
}
