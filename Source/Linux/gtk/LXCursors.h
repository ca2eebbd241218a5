#pragma once
// The main window's cursors: one table for types 0 to 51 (26 and 27 have none), built on first use
// and kept for the life of the program. Eleven are GDK's stock cursors; the others come from
// 32 by 32 pictures, one text line per row: a blank is transparent, "." black, anything else white.

#include <gdk/gdk.h>

#include <cstdint>
#include <string>
#include <vector>

class LXCursors {
public:
    static constexpr uint32_t kTypeCount = 52;

    // The cursor of the type, building the table on the first call; none for an unknown type.
    static GdkCursor* Get(uint32_t type);
    // How many cursors the table holds (0 before it is built) and how many times it was built.
    static int32_t GetCursorCount();
    static int32_t GetBuildCount();

    // The 32 rows of the type's picture; empty for stock cursors and unknown types.
    static std::vector<std::string> Picture(uint32_t type);
    // The picture as two 32 by 32 one-bit images, 4 bytes a row, the leftmost pixel in the lowest bit:
    // data bits for white pixels, mask bits for every pixel that is not transparent.
    static void PictureBits(const std::vector<std::string>& rows, unsigned char data[128],
                            unsigned char mask[128]);
};
