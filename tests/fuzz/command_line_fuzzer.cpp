// Feeds the command line any arguments, as main() could receive them: any
// bytes, any number, the windowed program's or the console's. It must not
// crash or throw; a refusal is one line on standard error with status 2 and
// nothing measured; a measurement runs 1 to MaximumRuns times.
//
// Input: 1 byte choosing the program (even: windowed, odd: console), then
// the arguments after the program's name, each ended by a zero byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const kavro::CommandLineProgram& program =
        data[0] % 2 == 0 ? kavro::WindowedProgram : kavro::ConsoleProgram;
    std::vector<std::string> arguments{program.name};
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = std::min(rest.find('\0', at), rest.size());
        arguments.emplace_back(rest.substr(at, end - at));
        at = end + 1;
    }

    const kavro::CommandLine parsed = kavro::ParseCommandLine(arguments, program);
    if (parsed.action == kavro::CommandLine::Action::Refuse &&
        (parsed.problem.empty() || parsed.problem.find('\n') != std::string::npos)) {
        __builtin_trap();
    }
    if (parsed.runs < 1 || parsed.runs > kavro::MaximumRuns) __builtin_trap();

    // Two streams, so that the writer tells standard output from error.
    static std::FILE* const outStream = std::fopen("/dev/null", "w");
    static std::FILE* const errStream = std::fopen("/dev/null", "w");
    if (!outStream || !errStream) return 0;
    std::string out, err;
    int measured = 0;
    const int status = kavro::RunCommandLine(
        arguments, outStream, errStream,
        [&measured] {
            ++measured;
            return kavro::SpeedTestResult{};
        },
        program,
        [&](std::FILE* stream, std::string_view text) {
            (stream == outStream ? out : err) += text;
            return true;
        });
    const bool refused = parsed.action == kavro::CommandLine::Action::Refuse;
    if ((status == 2) != refused) __builtin_trap();
    if (refused &&
        (measured != 0 || !out.empty() || err.empty() || err.find('\n') != err.size() - 1)) {
        __builtin_trap();
    }
    if (parsed.action == kavro::CommandLine::Action::Measure && measured != parsed.runs) {
        __builtin_trap();
    }
    return 0;
}
