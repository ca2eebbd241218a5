#pragma once
// What the data benchmarks share: freed memory kept by the program, the readings they store, a wide
// buffer that keeps what is written to it, and the median and worst of measured times.

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <malloc.h>
#include <streambuf>
#include <string>
#include <vector>

namespace bench {

// The seconds since the start on the steady clock.
inline double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of the values (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The largest of the values; 0 for none.
inline double Worst(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// A listener that only counts what it is told.
class CountingListener : public GStdObject {
public:
    CountingListener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    int32_t Message(int32_t, void*) override {
        ++fCount;
        return 0;
    }
    int64_t fCount = 0;
};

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

// Reads string tables of the English resource folder, in the order given.
inline void ReadEnglishStringFiles(std::initializer_list<const char*> files) {
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
    for (const char* file : files) {
        const std::string path = folder + file;
        ReadStringsFromFile(std::wstring(path.begin(), path.end()));
    }
}

// Adds columns "Sensor 1", "Sensor 2", ... of rows readings to the data set; column c holds the readings
// of column c + readingOffset, shown with precision decimal places when one is given (-1: the default).
inline std::vector<GColumn*> AddSensorColumns(GDataSet* set, int columns, int64_t rows, int readingOffset = 0,
                                              int32_t precision = -1) {
    std::vector<GColumn*> added;
    for (int c = 0; c < columns; ++c) {
        auto* column = new GColumn(set);
        column->SetName(L"Sensor " + std::to_wstring(c + 1), false);
        if (precision >= 0)
            column->m_precision = precision;
        for (int64_t i = 0; i < rows; ++i)
            column->AppendValue(Reading(c + readingOffset, i));
        set->AddColumn(column, false);
        added.push_back(column);
    }
    return added;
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
