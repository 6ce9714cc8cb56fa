// Waiting for the stand-in tool's mark, for tests that start it for real.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kavro::testing {

// The lines of the mark once it is complete: "started", the path of the copy
// that ran, then its arguments. Empty when no mark appears in time; waits
// generously, as starting a process can be slow on a busy machine or under
// Wine.
inline std::vector<std::string> ReadMark(const std::filesystem::path& mark) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(mark);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= 2 && lines[0] == "started") return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

inline bool MarkAppears(const std::filesystem::path& mark) { return !ReadMark(mark).empty(); }

}  // namespace kavro::testing
