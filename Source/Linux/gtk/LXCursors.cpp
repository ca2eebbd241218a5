// The cursor table and the cursor pictures, drawn from a few strokes: white shapes get a black
// outline, and black marks stay black.
#include "Linux/gtk/LXCursors.h"

#include <cmath>
#include <cstdlib>

namespace {

// Fills a table of GDK cursors, one slot per type number, on the first call of LXCursors::Get()
// and answers later calls from it. kCursors decides whether a slot gets a stock cursor, a drawn
// picture or nothing. A picture passes from DrawPicture(), which puts strokes on a Canvas, through
// Canvas::Rows(), which adds the outline, to PictureBits(), which packs it into the two bitmaps
// GDK takes. The type number indexes kCursors and gTable and is also the case label in
// DrawPicture(), so all three must stay in step.
constexpr int kSize = 32;

// A picture being drawn: 'X' white, '#' black, ' ' transparent; Rows() outlines the white.
class Canvas {
public:
    Canvas() : fRows(kSize, std::string(kSize, ' ')) {}
    // Pixels outside the grid are dropped, so the shapes below need no clipping of their own.
    void Set(int x, int y, char c) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            fRows[y][x] = c;
    }
    // Both corners are included: Box(4, 8, 5, 24) is 2 pixels wide and 17 high. Corners in reverse
    // order draw nothing, and ' ' erases.
    void Box(int x0, int y0, int x1, int y1, char c = 'X') {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, c);
    }
    // The stroke is 2 * half - 1 pixels thick: 1, 3 or 5 for a half of 1, 2 or 3.
    void Line(int x0, int y0, int x1, int y1, int half = 1, char c = 'X') {
        // Stepping along the longer axis leaves no gaps. Equal end points give zero steps; the
        // tests below then avoid a division by zero and one dot is drawn.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
            const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
            Box(x - half + 1, y - half + 1, x + half - 1, y + half - 1, c);
        }
    }
    // A wavy shaft between two points along x or y.
    void Wave(int x0, int y0, int x1, int y1) {
        // Unequal y values mean a vertical shaft, for which x1 is ignored; slanted waves are not
        // supported.
        const bool horizontal = y0 == y1;
        const int length = horizontal ? std::abs(x1 - x0) : std::abs(y1 - y0);
        const int step = (horizontal ? x1 - x0 : y1 - y0) > 0 ? 1 : -1;
        for (int i = 0; i <= length; ++i) {
            // The sine times 1.5 rounds to -1, 0 or 1 here, so the three-pixel shaft stays within
            // two pixels of its axis.
            const int offset = static_cast<int>(std::lround(1.5 * std::sin(i * 0.8)));
            if (horizontal)
                Box(x0 + i * step, y0 + offset - 1, x0 + i * step, y0 + offset + 1);
            else
                Box(x0 + offset - 1, y0 + i * step, x0 + offset + 1, y0 + i * step);
        }
    }
    // A filled arrowhead with its tip at (x, y), pointing in direction (dx, dy), size long.
    void Head(int x, int y, int dx, int dy, int size, char c = 'X') {
        // d counts back from the tip, and the slice there is 2 * d + 1 pixels wide. Head(25, 16,
        // 1, 0, 6) sets one pixel at x = 25 and widens to eleven at x = 20, from y = 11 to 21.
        for (int d = 0; d < size; ++d)
            for (int w = -d; w <= d; ++w)
                Set(x - dx * d + (dy ? w : 0), y - dy * d + (dx ? w : 0), c);
    }
    // A letter other than X, Y or R is drawn as T. The strokes are black marks, so Rows() puts no
    // outline around them.
    void Letter(int x, int y, char letter) {
        static const char* const kX[] = {"X...X", ".X.X.", "..X..", ".X.X.", "X...X"};
        static const char* const kY[] = {"X...X", ".X.X.", "..X..", "..X..", "..X.."};
        static const char* const kR[] = {"XXXX.", "X...X", "XXXX.", "X..X.", "X...X"};
        static const char* const kT[] = {"XXXXX", "..X..", "..X..", "..X..", "..X.."};
        const char* const* glyph = letter == 'X' ? kX : letter == 'Y' ? kY : letter == 'R' ? kR : kT;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph[row][col] == 'X')
                    Box(x + col, y + row, x + col, y + row, '#');
    }
    // Gains one pixel of width every second row: size 8 gives widths 1, 1, 2, 2, 3, 3, 4, 4 with a
    // straight left edge.
    void Pointer(int x, int y, int size) {
        for (int row = 0; row < size; ++row)
            Box(x, y + row, x + row / 2, y + row);
    }
    // Covers w + 1 by h + 1 pixels. Black rules cross it every third row and leave the side
    // columns white: Column(12, 6, 6, 20) has them at y = 8, 11, 14, 17, 20 and 23.
    void Column(int x, int y, int w, int h) {
        Box(x, y, x + w, y + h);
        for (int row = y + 2; row < y + h; row += 3)
            Box(x + 1, row, x + w - 1, row, '#');
    }
    // A filled white disc with eight black marks, 45 degrees apart and one pixel inside the rim.
    // Dial(13, 13, 8) puts the first at (20, 13) and the second at (18, 18).
    void Dial(int cx, int cy, int r) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    Set(cx + x, cy + y, 'X');
        for (int a = 0; a < 8; ++a)
            Set(cx + static_cast<int>(std::lround((r - 1) * std::cos(a * M_PI / 4))),
                cy + static_cast<int>(std::lround((r - 1) * std::sin(a * M_PI / 4))), '#');
    }
    // White pixels get a black outline; black marks become '.'.
    std::vector<std::string> Rows() const {
        // The neighbour tests read fRows while the results go into this copy; testing the copy
        // would mix finished output into the source.
        std::vector<std::string> rows = fRows;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (fRows[y][x] == '#') {
                    rows[y][x] = '.';
                    continue;
                }
                if (fRows[y][x] != ' ')
                    continue;
                // Any of the eight neighbours being white turns a transparent pixel black, which
                // gives an outline one pixel thick, corners included. A shape touching the grid's
                // edge has no outline on that side.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && fRows[ny][nx] == 'X')
                            rows[y][x] = '.';
                    }
            }
        return rows;
    }

private:
    std::vector<std::string> fRows;
};

// The hot spot is used for pictures only; a stock cursor brings its own, so its zeros have no
// effect.
struct SCursorEntry {
    int stock; // a GdkCursorType, or -1 for a picture, -2 for none
    int hotX;
    int hotY;
};

// The position in the list is the type number. Hot spots are grid coordinates and must follow the
// drawing: entry 8 has (25, 16), the tip of the arrowhead that case 8 draws.
const SCursorEntry kCursors[LXCursors::kTypeCount] = {
    {GDK_ARROW, 0, 0},
    {GDK_TOP_LEFT_CORNER, 0, 0},
    {GDK_TOP_RIGHT_CORNER, 0, 0},
    {GDK_BOTTOM_LEFT_CORNER, 0, 0},
    {GDK_BOTTOM_RIGHT_CORNER, 0, 0},
    {GDK_LEFT_SIDE, 0, 0},
    {GDK_RIGHT_SIDE, 0, 0},
    {GDK_SB_H_DOUBLE_ARROW, 0, 0},
    {-1, 25, 16},
    {-1, 16, 16},
    {-1, 16, 16},
    {GDK_TOP_SIDE, 0, 0},
    {GDK_BOTTOM_SIDE, 0, 0},
    {-1, 15, 15},
    {-1, 15, 15},
    {-1, 15, 15},
    {-1, 13, 7},
    {-1, 15, 10},
    {-1, 15, 16},
    {-1, 15, 15},
    {-1, 9, 9},
    {-1, 15, 15},
    {-1, 13, 6},
    {-1, 15, 16},
    {-1, 13, 6},
    {-1, 13, 6},
    {-2, 0, 0},
    {-2, 0, 0},
    {-1, 7, 3},
    {-1, 15, 14},
    {-1, 7, 3},
    {-1, 7, 3},
    {-1, 7, 3},
    {-1, 7, 3},
    {-1, 13, 15},
    {-1, 17, 14},
    {-1, 2, 3},
    {-1, 2, 3},
    {-1, 15, 16},
    {-1, 13, 15},
    {-1, 19, 15},
    {-1, 16, 13},
    {-1, 16, 18},
    {-1, 10, 4},
    {-1, 16, 14},
    {-1, 14, 15},
    {-1, 1, 31},
    {-1, 15, 19},
    {-1, 14, 15},
    {GDK_CLOCK, 0, 0},
    {-1, 12, 6},
    {-1, 12, 23},
};

// Get() hands out these pointers without adding a reference, so a caller must not release one.
// Slots of types with stock -2 stay null.
GdkCursor* gTable[LXCursors::kTypeCount] = {};
int32_t gCount = 0;
// Also serves as the mark that the table has been built.
int32_t gBuilds = 0;

// Later strokes overwrite earlier ones, so the order within a case matters. Types without a case
// here are the stock and the empty ones.
void DrawPicture(uint32_t type, Canvas& c) {
    switch (type) {
    case 8:
        c.Box(4, 8, 5, 24);
        c.Wave(7, 16, 20, 16);
        c.Head(25, 16, 1, 0, 6);
        break;
    case 9:
        c.Head(4, 16, -1, 0, 6);
        c.Wave(9, 16, 23, 16);
        c.Head(28, 16, 1, 0, 6);
        break;
    case 10:
        c.Head(7, 16, -1, 0, 6);
        c.Wave(12, 16, 25, 16);
        c.Box(27, 8, 28, 24);
        break;
    case 13:
        c.Head(15, 4, 0, -1, 6);
        c.Wave(15, 9, 15, 22);
        c.Box(7, 25, 23, 26);
        break;
    case 14:
        c.Head(15, 3, 0, -1, 6);
        c.Wave(15, 8, 15, 22);
        c.Head(15, 28, 0, 1, 6);
        break;
    case 15:
        c.Box(7, 4, 23, 5);
        c.Wave(15, 8, 15, 21);
        c.Head(15, 27, 0, 1, 6);
        break;
    case 16:
        c.Box(12, 7, 14, 16);
        c.Box(9, 16, 20, 26);
        break;
    case 17:
        c.Box(11, 10, 20, 22);
        c.Line(5, 4, 10, 9);
        c.Line(26, 4, 21, 9);
        c.Line(5, 28, 10, 23);
        c.Line(26, 28, 21, 23);
        break;
    case 18:
        c.Line(15, 3, 15, 29);
        c.Line(2, 16, 28, 16);
        c.Box(13, 14, 17, 18);
        break;
    case 19:
        // Drawn with black marks alone, so the result has no white and gets no outline.
        c.Box(12, 6, 18, 6, '#');
        c.Box(15, 6, 15, 24, '#');
        c.Box(12, 24, 18, 24, '#');
        break;
    case 20:
        c.Box(3, 8, 15, 10);
        c.Box(8, 3, 10, 15);
        break;
    case 21:
        c.Box(6, 6, 10, 7);
        c.Box(6, 6, 7, 10);
        c.Box(20, 6, 24, 7);
        c.Box(23, 6, 24, 10);
        c.Box(6, 23, 10, 24);
        c.Box(6, 20, 7, 24);
        c.Box(20, 23, 24, 24);
        c.Box(23, 20, 24, 24);
        c.Box(13, 13, 17, 17);
        break;
    case 22:
        c.Dial(13, 13, 8);
        break;
    case 23:
    case 24:
    case 25:
        c.Pointer(2, 1, 8);
        c.Column(12, 6, 6, 20);
        // Type 23 is the plain form; 24 and 25 add X and Y.
        if (type > 23)
            c.Letter(22, 24, type == 24 ? 'X' : 'Y');
        break;
    case 28:
        c.Pointer(2, 1, 8);
        c.Dial(16, 18, 9);
        break;
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
        c.Pointer(2, 1, 8);
        c.Column(9, 6, 6, 20);
        c.Column(17, 6, 6, 20);
        // Type 29 has no letter. The others index the string from 30, so type 32 takes index 2,
        // the R.
        if (type > 29)
            c.Letter(25, 25, "XYRT"[type - 30]);
        break;
    case 34:
        c.Box(8, 6, 9, 25);
        c.Box(8, 6, 12, 7);
        c.Box(8, 24, 12, 25);
        c.Line(4, 15, 24, 15);
        c.Head(2, 15, -1, 0, 4);
        c.Head(27, 15, 1, 0, 4);
        break;
    case 35:
        c.Box(21, 6, 22, 25);
        c.Box(18, 6, 22, 7);
        c.Box(18, 24, 22, 25);
        c.Line(6, 14, 26, 14);
        c.Head(4, 14, -1, 0, 4);
        c.Head(29, 14, 1, 0, 4);
        break;
    case 36:
    case 37:
        c.Pointer(2, 3, 14);
        c.Letter(16, 18, type == 36 ? 'X' : 'Y');
        break;
    case 38:
        c.Line(8, 9, 22, 23);
        c.Head(5, 6, -1, -1, 5);
        c.Head(25, 26, 1, 1, 5);
        break;
    case 39:
        c.Head(6, 15, -1, 0, 8);
        c.Box(13, 13, 26, 17);
        break;
    case 40:
        c.Head(26, 15, 1, 0, 8);
        c.Box(5, 13, 19, 17);
        break;
    case 41:
        c.Head(16, 6, 0, -1, 8);
        c.Box(14, 13, 18, 26);
        break;
    case 42:
        c.Head(16, 25, 0, 1, 8);
        c.Box(14, 5, 18, 18);
        break;
    case 43:
        c.Line(4, 4, 16, 4);
        c.Head(1, 4, -1, 0, 4);
        c.Head(20, 4, 1, 0, 4);
        break;
    case 44:
        c.Line(8, 6, 24, 22, 2, '#');
        c.Line(24, 6, 8, 22, 2, '#');
        // Drawn last so that the white square replaces the black crossing at (16, 14), which is
        // also the hot spot.
        c.Box(14, 12, 18, 16);
        break;
    case 45:
        c.Box(5, 6, 19, 18);
        c.Box(11, 12, 25, 24);
        // Clearing the inside and filling a smaller box leaves a white frame, a one-pixel gap and
        // a white core. Rows() turns the gap black, which keeps the front box distinct from the
        // one behind.
        c.Box(12, 13, 24, 23, ' ');
        c.Box(13, 14, 23, 22);
        break;
    case 46:
        c.Line(4, 27, 24, 7, 3);
        // This thin black line ends at (1, 31), the hot spot of the type.
        c.Line(1, 31, 4, 27, 1, '#');
        break;
    case 47:
        c.Box(15, 19, 16, 30);
        c.Column(9, 4, 10, 14);
        c.Box(20, 8, 22, 12);
        break;
    case 48:
        c.Box(14, 2, 14, 12, '#');
        c.Box(14, 18, 14, 28, '#');
        c.Box(1, 15, 11, 15, '#');
        c.Box(17, 15, 27, 15, '#');
        break;
    case 50:
        c.Head(12, 6, 0, -1, 10, '#');
        c.Box(11, 16, 13, 20, '#');
        break;
    case 51:
        c.Head(12, 23, 0, 1, 10, '#');
        c.Box(11, 9, 13, 13, '#');
        break;
    default:
        break;
    }
}

} // namespace

// Draws afresh on each call and uses no GDK. The range test comes first because it guards the
// table index; stock, empty and unknown types give no rows.
std::vector<std::string> LXCursors::Picture(uint32_t type) {
    if (type >= kTypeCount || kCursors[type].stock != -1)
        return {};
    Canvas canvas;
    DrawPicture(type, canvas);
    return canvas.Rows();
}

// The mask says which pixels are opaque and the data which of those are white: 'X' sets both bits,
// '.' only the mask, ' ' neither. Rows or columns that are missing stay transparent, and those
// beyond 32 are ignored.
void LXCursors::PictureBits(const std::vector<std::string>& rows, unsigned char data[128],
                            unsigned char mask[128]) {
    for (int i = 0; i < 128; ++i)
        data[i] = mask[i] = 0;
    for (int y = 0; y < kSize && y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < kSize && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            // A row takes four bytes with the leftmost pixel in the lowest bit, as GDK bitmaps
            // expect: x = 10, y = 2 is bit 2 of byte 9. This and the 128-byte arrays depend on
            // kSize being 32.
            const int byte = y * 4 + x / 8;
            const unsigned char bit = static_cast<unsigned char>(1u << (x % 8));
            if (c != ' ')
                mask[byte] |= bit;
            if (c != ' ' && c != '.')
                data[byte] |= bit;
        }
}

// The first call builds every slot, whatever type it asks for, so the display must be open by
// then. Unknown and empty types give null.
GdkCursor* LXCursors::Get(uint32_t type) {
    if (gBuilds == 0) {
        // Raised before the loop and never reset, so a cursor that GDK fails to make stays null
        // and is not tried again.
        ++gBuilds;
        for (uint32_t t = 0; t < kTypeCount; ++t) {
            const SCursorEntry& entry = kCursors[t];
            if (entry.stock >= 0) {
                gTable[t] = gdk_cursor_new(static_cast<GdkCursorType>(entry.stock));
            } else if (entry.stock == -1) {
                unsigned char data[128];
                unsigned char mask[128];
                PictureBits(Picture(t), data, mask);
                GdkPixmap* source =
                    gdk_bitmap_create_from_data(nullptr, reinterpret_cast<const gchar*>(data), kSize, kSize);
                GdkPixmap* maskMap =
                    gdk_bitmap_create_from_data(nullptr, reinterpret_cast<const gchar*>(mask), kSize, kSize);
                // Passed as the foreground, white fills the set data bits, and black the clear
                // ones, wherever the mask is set.
                GdkColor white = {0, 65535, 65535, 65535};
                GdkColor black = {0, 0, 0, 0};
                gTable[t] =
                    gdk_cursor_new_from_pixmap(source, maskMap, &white, &black, entry.hotX, entry.hotY);
                // The finished cursor does not need the bitmaps any more, so both references are
                // dropped at once.
                g_object_unref(source);
                g_object_unref(maskMap);
            }
            if (gTable[t])
                ++gCount;
        }
    }
    return type < kTypeCount ? gTable[type] : nullptr;
}

// Counts the slots that hold a cursor; it is zero until the first Get().
int32_t LXCursors::GetCursorCount() {
    return gCount;
}

int32_t LXCursors::GetBuildCount() {
    return gBuilds;
}
