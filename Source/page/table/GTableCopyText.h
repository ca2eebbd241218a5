#pragma once
// The text of a table copy as it is built, a field at a time. For the clipboard it is built as UTF-8
// (the form the clipboard keeps) in pieces that grow to a bounded size and are joined once the text
// is whole, so that a copy of a large table never holds its text as wide characters nor twice over:
// at most the text and its largest piece. For the callers that read it within the program it is
// built as wide text. Either way its length and digest are those of the wide text, as a paste reads
// the clipboard back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GTableCopyText {
public:
    explicit GTableCopyText(bool wide);

    void Append(const std::wstring& piece);
    void Append(wchar_t c);

    // Its length in wide characters and their digest (STableClipCells::DigestOf).
    size_t GetLength() const { return fLength; }
    uint64_t GetDigest() const { return fDigest; }
    // The whole text as UTF-8, each piece given up as soon as it is joined (built as UTF-8).
    std::string TakeUTF8();
    // The whole text as wide characters (built wide).
    std::wstring TakeWide();

    // The largest piece of UTF-8, and the first.
    static constexpr size_t kLargestPiece = size_t(16) << 20;
    static constexpr size_t kFirstPiece = size_t(64) << 10;

private:
    // The UTF-8 of one character: surrogates and values past U+10FFFF as U+FFFD, as the program's
    // conversion writes them.
    void AppendUTF8(uint32_t c);
    // A piece with room for bytes more.
    std::string& PieceWithRoom(size_t bytes);

    bool fWide;
    std::wstring fWideText;
    std::vector<std::string> fPieces;
    size_t fLength = 0;
    uint64_t fDigest;
};
