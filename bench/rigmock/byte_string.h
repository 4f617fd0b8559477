// Builds a byte string from byte values, for the binary CAT commands the benchmarks send.
#pragma once

#include <initializer_list>
#include <string>

inline std::string bytes_of(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}
