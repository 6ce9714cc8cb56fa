/*
 * Answers registry, file, environment and start requests from containers the test fills
 * beforehand. OpenKey ties a new handle to a path, QueryValue follows that handle back to the
 * path's values, and CloseKey retires it, so openHandles is zero once each opened key is closed.
 */
#include "in_memory_platform.h"

#include <algorithm>

namespace kavro::testing {

long InMemoryPlatform::OpenKey(std::uint32_t root, const std::string& path, std::uint32_t rights,
                               RegistryKey& key) {
    // Recorded before the lookup, so refused opens are listed too.
    openedKeys.push_back(path);
    requestedRights.push_back(rights);
    key = 0;
    if (root != HKEY_LOCAL_MACHINE_Root || !registry.contains(path)) return 2;  // not found
    key = nextHandle_++;
    handles_[key] = path;
    ++openHandles;
    return 0;
}

long InMemoryPlatform::QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                                  unsigned char* buffer, std::uint32_t& size) {
    const auto handle = handles_.find(key);
    if (handle == handles_.end()) return 6;  // invalid handle
    const auto& values = registry[handle->second];
    const auto value = values.find(name);
    if (value == values.end()) return 2;
    type = value->second.type;
    const auto needed = static_cast<std::uint32_t>(value->second.bytes.size());
    // On entry size is the buffer's capacity: 5 bytes fit a size of 5, while 6 leave the buffer
    // untouched and set size to 6.
    if (needed > size) {
        size = needed;
        return 234;  // more data
    }
    std::copy(value->second.bytes.begin(), value->second.bytes.end(), buffer);
    size = needed;
    return 0;
}

void InMemoryPlatform::CloseKey(RegistryKey key) {
    // Closing an unknown or already closed handle erases nothing, so the count stays right.
    if (handles_.erase(key) == 1) --openHandles;
}

bool InMemoryPlatform::IsOrdinaryFile(const std::string& path) { return files.contains(path); }

bool InMemoryPlatform::IsExecutableFile(const std::string& path) {
    return executables.contains(path);
}

std::string InMemoryPlatform::Environment(const std::string& name) {
    const auto value = environment.find(name);
    return value == environment.end() ? std::string() : value->second;
}

void InMemoryPlatform::StartProgram(const std::string& path,
                                    const std::vector<std::string>& arguments) {
    // Throws before recording, so both lists hold only successful starts, at matching indexes.
    if (!startablePrograms.contains(path)) throw LaunchError("cannot start " + path);
    startedPrograms.push_back(path);
    startedArguments.push_back(arguments);
}

}  // namespace kavro::testing
