// Running the checked-in inputs of a fuzz target as the fuzzer runs them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TlFuzz {

// The files of the folder, in name order; none when it does not exist.
inline std::vector<std::filesystem::path> FuzzReplayFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline bool FuzzReplay(bool (*function)(const uint8_t*, size_t), const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return function(bytes.data(), bytes.size());
}

}  // namespace TlFuzz
