#pragma once
// Numbers in the "C" form on the calling thread for the life of the object: while one lives, that
// thread reads GetAppLocale() as the classic locale and GetAppDecimalPoint() as '.', so that what it
// formats and reads has the point and no digit grouping. Other threads keep the user's form. Files
// for other programs (CSV, GIS) are written and read under one.

#include <cstdint>

class StClassicNumbers {
public:
    StClassicNumbers();
    ~StClassicNumbers();
    StClassicNumbers(const StClassicNumbers&) = delete;
    StClassicNumbers& operator=(const StClassicNumbers&) = delete;

    // Whether one lives on the calling thread.
    static bool IsActive();

private:
    static thread_local int32_t sDepth;
};
