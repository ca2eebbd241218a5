// Documents as the tag reader meets them: any text, driven through the element loop the way objects
// drive it, ends without a crash or an endless loop; a buffered and an unbuffered stream read it
// alike, and the reader takes every character exactly once, or stops where it found damage.

#include "FuzzSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIOObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// A stream buffer without a get area: every character comes through underflow and uflow.
class UnbufferedSource : public std::wstreambuf {
public:
    explicit UnbufferedSource(const std::wstring& text) : fText(text) {}

protected:
    int_type underflow() override {
        return fAt < fText.size() ? traits_type::to_int_type(fText[fAt]) : traits_type::eof();
    }
    int_type uflow() override {
        int_type c = underflow();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            ++fAt;
        return c;
    }

private:
    const std::wstring& fText;
    size_t fAt = 0;
};

class QuietProgress : public GFileIOProgress {
public:
    void SetName(const std::wstring&) override {}
    void SetMessage(const std::wstring&) override {}
    void SetMaxValue(uint32_t) override {}
    void SetValue(uint32_t) override {}
    void ShowMonitor() override {}
    void OSUpdateMaxValue() override {}
    void OSUpdateMonitor() override {}
};

// Even tags are value elements, odd tags blocks (down to a fixed depth), the rest is dropped; the
// transcript records every tag and content.
class TranscriptObject : public GFileIOObject {
public:
    TranscriptObject(std::wstring& transcript, int depth) : fTranscript(transcript), fDepth(depth) {}

    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        fTranscript += L"|" + std::to_wstring(tag) + L":" + reader.GetCurrentTagName();
        if (tag == kTagClose)
            return true;
        if (tag >= 0 && tag % 2 == 0) {
            fTranscript += L"=" + reader.GetTagContent(tag);
            return true;
        }
        if (tag > 0 && fDepth < 40) {
            TranscriptObject child(fTranscript, fDepth + 1);
            child.ReadFromFile(reader);
            return true;
        }
        return false;
    }

private:
    std::wstring& fTranscript;
    int fDepth;
};

std::wstring ReadThrough(std::wistream& stream, const std::wstring& text, uint32_t expectedLength) {
    GFileIO reader(stream, expectedLength, L"fuzz");
    std::wstring transcript;
    // A closing tag ends a loop early; the loop starts again until the input has ended.
    int rounds = 0;
    while (stream.good()) {
        TranscriptObject top(transcript, 0);
        top.ReadFromFile(reader);
        if (++rounds > static_cast<int>(text.size()) + 1)
            std::abort(); // each round takes at least one character
    }
    // Damage (a name or a content past its bound) ends the reading where it was found.
    if (reader.GetDamage().empty() ? reader.GetCharactersRead() != text.size()
                                   : reader.GetCharactersRead() > text.size())
        std::abort();
    return transcript;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static bool makerSet = false;
    if (!makerSet) {
        makerSet = true;
        SetFileIOProgressMaker([] { return std::unique_ptr<GFileIOProgress>(new QuietProgress); });
    }
    // Bytes as characters: markup characters, line ends and everything else.
    std::wstring text(data, data + size);

    std::wistringstream buffered(text);
    std::wstring first = ReadThrough(buffered, text, 0);

    UnbufferedSource source(text);
    std::wistream unbuffered(&source);
    std::wstring second = ReadThrough(unbuffered, text, 50001); // with a progress window
    if (first != second)
        std::abort();
    return 0;
}
