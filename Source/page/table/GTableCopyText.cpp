// A table copy's text built a field at a time, as UTF-8 pieces joined once whole or as wide text.
#include "page/table/GTableCopyText.h"

#include "page/table/STableClipCells.h"

#include <algorithm>

GTableCopyText::GTableCopyText(bool wide) : fWide(wide), fDigest(STableClipCells::kDigestStart) {}

// A piece is not grown past its reserved room, so its text is not copied while building. A new
// piece doubles the last, as 64 KiB then 128 KiB, up to 16 MiB. The reference holds until the next
// call, which may move the pieces.
std::string& GTableCopyText::PieceWithRoom(size_t bytes) {
    if (fPieces.empty() || fPieces.back().capacity() - fPieces.back().size() < bytes) {
        const size_t last = fPieces.empty() ? 0 : fPieces.back().capacity();
        fPieces.emplace_back();
        fPieces.back().reserve(std::max(bytes, std::min(kLargestPiece, std::max(kFirstPiece, 2 * last))));
    }
    return fPieces.back();
}

void GTableCopyText::AppendUTF8(uint32_t c) {
    // Four bytes is the longest UTF-8 form written here, so one request covers the pushes below.
    std::string& piece = PieceWithRoom(4);
    if (c < 0x80) {
        piece.push_back(static_cast<char>(c));
        return;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    // The branches write the leading bytes and the shared last push the final one: 0xE9 gives
    // 0xC3, then 0xA9.
    if (c < 0x800) {
        piece.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        piece.push_back(static_cast<char>(0xE0 | (c >> 12)));
        piece.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        piece.push_back(static_cast<char>(0xF0 | (c >> 18)));
        piece.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        piece.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    piece.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

void GTableCopyText::Append(wchar_t c) {
    ++fLength;
    fDigest = STableClipCells::Digested(fDigest, c);
    if (fWide)
        fWideText.push_back(c);
    else
        AppendUTF8(static_cast<uint32_t>(c));
}

void GTableCopyText::Append(const std::wstring& piece) {
    for (wchar_t c : piece)
        Append(c);
}

std::string GTableCopyText::TakeUTF8() {
    size_t bytes = 0;
    for (const std::string& piece : fPieces)
        bytes += piece.size();
    std::string text;
    // A single piece is swapped out without a copy. Otherwise reserving the full size first keeps
    // the joined text from being reallocated as pieces are added.
    if (fPieces.size() == 1) {
        text.swap(fPieces.front());
    } else {
        text.reserve(bytes);
        for (std::string& piece : fPieces) {
            text += piece;
            std::string().swap(piece);
        }
    }
    std::vector<std::string>().swap(fPieces);
    return text;
}

std::wstring GTableCopyText::TakeWide() {
    std::wstring text;
    text.swap(fWideText);
    return text;
}
