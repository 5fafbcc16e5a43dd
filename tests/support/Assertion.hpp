#pragma once

#include <string>

namespace gorv::test {

// A death-test pattern that matches the framework's whole assertion line and nothing else on it.
inline std::string assertionLine(const std::string& expression, const std::string& file,
                                 unsigned line) {
    const std::string text =
        "Assertion failed: " + expression + ", file " + file + ", line " + std::to_string(line);
    std::string pattern = "(^|\n)";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "\n";
}

} // namespace gorv::test
