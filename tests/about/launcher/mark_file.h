// Waiting for the stand-in tool's mark, for tests that start it for real.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kavro::testing {

// True once the file holds "started". Waits generously: starting a process
// can be slow on a busy machine or under Wine.
inline bool MarkAppears(const std::filesystem::path& mark) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(mark);
        std::string text;
        if (in && std::getline(in, text) && text == "started") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace kavro::testing
