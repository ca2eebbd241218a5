#pragma once
// What the data benchmarks share: freed memory kept by the program, the readings they store and a
// wide buffer that keeps what is written to it.

#include <cmath>
#include <cstdint>
#include <malloc.h>
#include <streambuf>
#include <string>

namespace bench {

// Large blocks stay with the program once freed, as in a program that saves and reads documents
// repeatedly: the figures then show the work done, not the system's first touch of fresh pages (which
// the printf and strtod loops, writing into buffers they keep, do not pay either).
inline const bool kKeepFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// Readings as a sensor delivers them after a calibration: full-precision doubles.
inline double Reading(int column, int64_t i) {
    return 9.81 * std::sin(static_cast<double>(i) * 0.001 + column) + static_cast<double>(i % 13) * 0.0173;
}

// A wide buffer that keeps what it is given.
class WideBuffer : public std::wstreambuf {
public:
    std::wstring text;

protected:
    std::streamsize xsputn(const wchar_t* s, std::streamsize n) override {
        text.append(s, static_cast<size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof())
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
};

} // namespace bench
