#include "core/GCodecvtUTF8.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(sizeof(std::mbstate_t) >= 2 * sizeof(uint32_t), "the conversion state holds two words");
static_assert(sizeof(wchar_t) == 4, "wide characters are 32-bit");

namespace {

// Windows-1252 bytes 0x80-0x9F; the unassigned positions give 0. 0xA0-0xFF are Latin-1.
const char32_t kWindows1252High[32] = {0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
                                       0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};

constexpr uint32_t kReplacement = 0xFFFD;

// What is written for a character: itself when it is a Unicode scalar value, U+FFFD for a surrogate
// and for a value past U+10FFFF, which have no well-formed UTF-8.
uint32_t Writable(uint32_t value) {
    return (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF ? kReplacement : value;
}

// The length of a scalar value's encoding.
int EncodedLength(uint32_t value) {
    if (value < 0x80)
        return 1;
    if (value < 0x800)
        return 2;
    if (value < 0x10000)
        return 3;
    return 4;
}

const unsigned char kLeadMark[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};

void Encode(uint32_t value, int length, char* out) {
    if (length == 1) {
        out[0] = static_cast<char>(value);
        return;
    }
    out[0] = static_cast<char>((kLeadMark[length] | (value >> (6 * (length - 1)))) & 0xFF);
    for (int i = 1; i < length; ++i)
        out[i] = static_cast<char>(0x80 | ((value >> (6 * (length - 1 - i))) & 0x3F));
}

// The well-formed sequences of the Unicode standard (its table of well-formed UTF-8 byte
// sequences): for a lead byte, the length of its sequence, its value bits and the range of the byte
// after it; the bytes after that range over 80-BF. False for a byte that leads no sequence (80-C1,
// F5-FF): those and the overlong forms, the surrogates and the values past U+10FFFF are not
// well-formed.
bool LeadInfo(unsigned char lead, int& length, uint32_t& bits, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        bits = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        bits = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        bits = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90; // no overlong form
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return false;
    }
    return true;
}

// Widens the ASCII bytes at the start of from (at most count) into characters; returns how many.
// Blocks of 16 are widened whole (there is room for them); the count stops at the first byte that
// is not ASCII, and what was stored past it is overwritten later.
inline __attribute__((always_inline)) size_t WidenASCII(const char* from, wchar_t* to, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low8 = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high8 = _mm_unpackhi_epi8(bytes, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi16(low8, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_unpackhi_epi16(low8, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpacklo_epi16(high8, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 12), _mm_unpackhi_epi16(high8, zero));
        const int notASCII = _mm_movemask_epi8(bytes);
        if (notASCII != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(notASCII)));
    }
#endif
    for (; i < count && static_cast<unsigned char>(from[i]) < 0x80; ++i)
        to[i] = static_cast<wchar_t>(from[i]);
    return i;
}

// Narrows the characters 1-0x7F at the start of from (at most count) into bytes; returns how many.
// As above, blocks of 16 are stored whole. The character 0 ends the run too, so that a caller that
// leaves it out sees it.
inline __attribute__((always_inline)) size_t NarrowASCII(const wchar_t* from, char* to, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
        // Saturating packs: 1-0x7F stay, 0x80 and above give a byte with the high bit set, 0 and
        // the values with the sign bit set give 0.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), bytes);
        const int stop = _mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero)));
        if (stop != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(stop)));
    }
#endif
    for (; i < count && static_cast<uint32_t>(from[i]) - 1 < 0x7F; ++i)
        to[i] = static_cast<char>(from[i]);
    return i;
}

enum class Step { kChar, kInvalid, kIncomplete };

// Decodes one well-formed UTF-8 sequence at p. kChar: value set, p moved past it. kInvalid: the
// bytes up to where the sequence broke are one ill-formed piece, p moved past it (past a byte that
// leads no sequence, or onto the byte that broke the sequence). kIncomplete: the bytes before end
// begin a well-formed sequence that they do not finish; p unchanged.
Step DecodeOne(const char*& p, const char* end, uint32_t& value) {
    const auto lead = static_cast<unsigned char>(*p);
    if (lead < 0x80) {
        value = lead;
        ++p;
        return Step::kChar;
    }
    int length = 0;
    uint32_t bits = 0;
    unsigned char low = 0;
    unsigned char high = 0;
    if (!LeadInfo(lead, length, bits, low, high)) {
        ++p;
        return Step::kInvalid;
    }
    const char* q = p + 1;
    for (int i = 1; i < length; ++i, ++q) {
        if (q == end)
            return Step::kIncomplete;
        const auto c = static_cast<unsigned char>(*q);
        if (c < low || c > high) {
            p = q;
            return Step::kInvalid;
        }
        bits = (bits << 6) | (c & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    value = bits;
    p = q;
    return Step::kChar;
}

} // namespace

GCodecvtUTF8::GCodecvtUTF8() : std::codecvt<wchar_t, char, std::mbstate_t>(std::size_t{0}) {}

GCodecvtUTF8::~GCodecvtUTF8() = default;

uint32_t GCodecvtUTF8::GetStateFlag(const std::mbstate_t& state) {
    uint32_t flag = 0;
    std::memcpy(&flag, reinterpret_cast<const char*>(&state) + sizeof(uint32_t), sizeof flag);
    return flag;
}

void GCodecvtUTF8::SetStateFlag(std::mbstate_t& state, uint32_t flag) {
    std::memcpy(reinterpret_cast<char*>(&state) + sizeof(uint32_t), &flag, sizeof flag);
}

GCodecvtUTF8::result GCodecvtUTF8::do_out(state_type& state, const intern_type* from,
                                          const intern_type* fromEnd, const intern_type*& fromNext,
                                          extern_type* to, extern_type* toEnd, extern_type*& toNext) const {
    const wchar_t* f = from;
    char* t = to;
    bool marked = GetStateFlag(state) != 0;
    while (f != fromEnd && t != toEnd) {
        if (marked) {
            const size_t count =
                NarrowASCII(f, t, static_cast<size_t>(std::min<std::ptrdiff_t>(fromEnd - f, toEnd - t)));
            f += count;
            t += count;
            if (f == fromEnd || t == toEnd)
                break;
        }
        const uint32_t value = Writable(static_cast<uint32_t>(*f));
        const int length = EncodedLength(value);
        if (!marked) {
            if (toEnd - t < 3 + length)
                break;
            *t++ = static_cast<char>(0xEF);
            *t++ = static_cast<char>(0xBB);
            *t++ = static_cast<char>(0xBF);
            SetStateFlag(state, 1);
            marked = true;
        }
        if (toEnd - t < length)
            break;
        Encode(value, length, t);
        t += length;
        ++f;
    }
    fromNext = f;
    toNext = t;
    return f == from ? partial : ok;
}

GCodecvtUTF8::result GCodecvtUTF8::do_unshift(state_type&, extern_type* to, extern_type*,
                                              extern_type*& toNext) const {
    toNext = to;
    return ok;
}

GCodecvtUTF8::result GCodecvtUTF8::do_in(state_type&, const extern_type* from, const extern_type* fromEnd,
                                         const extern_type*& fromNext, intern_type* to, intern_type* toEnd,
                                         intern_type*& toNext) const {
    fromNext = from;
    toNext = to;
    if (m_mode == kModeLatin1 || m_mode == kModeWindows1252) {
        const std::ptrdiff_t count = std::min(fromEnd - from, toEnd - to);
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const auto byte = static_cast<unsigned char>(from[i]);
            char32_t c = byte;
            if (m_mode == kModeWindows1252 && byte >= 0x80 && byte < 0xA0)
                c = kWindows1252High[byte - 0x80];
            to[i] = static_cast<wchar_t>(c);
        }
        fromNext += count;
        toNext += count;
        return ok;
    }
    if (m_mode != kModeUTF8)
        return ok;
    if (from == fromEnd || to == toEnd)
        return partial;
    const char* f = from;
    wchar_t* t = to;
    while (f != fromEnd && t != toEnd) {
        const size_t count =
            WidenASCII(f, t, static_cast<size_t>(std::min<std::ptrdiff_t>(fromEnd - f, toEnd - t)));
        f += count;
        t += count;
        if (f == fromEnd || t == toEnd)
            break;
        uint32_t value = 0;
        const Step step = DecodeOne(f, fromEnd, value);
        if (step == Step::kInvalid) {
            fromNext = f;
            toNext = t;
            return error;
        }
        if (step == Step::kIncomplete)
            break;
        *t++ = static_cast<wchar_t>(value);
    }
    fromNext = f;
    toNext = t;
    return f == from ? partial : ok;
}

int GCodecvtUTF8::do_encoding() const noexcept {
    return m_mode == kModeUTF8 ? 0 : 1;
}

bool GCodecvtUTF8::do_always_noconv() const noexcept {
    return false;
}

int GCodecvtUTF8::do_length(state_type&, const extern_type* from, const extern_type* end,
                            std::size_t max) const {
    if (m_mode != kModeUTF8)
        return static_cast<int>(std::min(static_cast<std::size_t>(end - from), max));
    const char* p = from;
    for (std::size_t count = 0; count < max && p != end; ++count) {
        uint32_t value = 0;
        const char* q = p;
        if (DecodeOne(q, end, value) != Step::kChar)
            break;
        p = q;
    }
    return static_cast<int>(p - from);
}

int GCodecvtUTF8::do_max_length() const noexcept {
    return m_mode == kModeUTF8 ? 4 : 1;
}

void GCodecvtUTF8::ConvertToUTF8(std::string& out, const std::wstring& in) {
    m_mode = kModeUTF8;
    std::mbstate_t state{};
    SetStateFlag(state, 1);
    std::vector<char> buffer(in.size() * 6);
    const wchar_t* fromNext = nullptr;
    char* toNext = nullptr;
    do_out(state, in.data(), in.data() + in.size(), fromNext, buffer.data(), buffer.data() + buffer.size(),
           toNext);
    out.assign(buffer.data(), toNext);
}

void GCodecvtUTF8::ConvertFromUTF8(std::wstring& out, const std::string& in) const {
    std::mbstate_t state{};
    std::vector<wchar_t> buffer(in.size() * 2);
    const char* fromNext = nullptr;
    wchar_t* toNext = nullptr;
    do_in(state, in.data(), in.data() + in.size(), fromNext, buffer.data(), buffer.data() + buffer.size(),
          toNext);
    out.assign(buffer.data(), toNext);
}

size_t GCodecvtUTF8::EncodeText(const wchar_t*& from, const wchar_t* end, char* to, size_t room) {
    const wchar_t* f = from;
    char* t = to;
    char* const toEnd = to + room;
    while (f != end && t != toEnd) {
        const uint32_t value = Writable(static_cast<uint32_t>(*f));
        if (value - 1 < 0x7F) {
            const size_t count =
                NarrowASCII(f, t, static_cast<size_t>(std::min<std::ptrdiff_t>(end - f, toEnd - t)));
            f += count;
            t += count;
            continue;
        }
        const std::ptrdiff_t left = toEnd - t;
        if (value == 0) {
            // Nothing to write.
        } else if (value < 0x800 && left >= 2) {
            t[0] = static_cast<char>(0xC0 | (value >> 6));
            t[1] = static_cast<char>(0x80 | (value & 0x3F));
            t += 2;
        } else if (value >= 0x800 && value < 0x10000 && left >= 3) {
            t[0] = static_cast<char>(0xE0 | (value >> 12));
            t[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            t[2] = static_cast<char>(0x80 | (value & 0x3F));
            t += 3;
        } else {
            const int length = EncodedLength(value);
            if (left < length)
                break;
            Encode(value, length, t);
            t += length;
        }
        ++f;
    }
    from = f;
    return static_cast<size_t>(t - to);
}

size_t GCodecvtUTF8::DecodeText(int32_t mode, const char*& from, const char* end, wchar_t* to, size_t room,
                                bool& invalid) {
    const size_t limit = std::min(static_cast<size_t>(end - from), room);
    if (mode == kModeLatin1) {
        for (size_t i = 0; i < limit; ++i)
            to[i] = static_cast<wchar_t>(static_cast<unsigned char>(from[i]));
        from += limit;
        return limit;
    }
    if (mode == kModeWindows1252) {
        for (size_t i = 0; i < limit; ++i) {
            const auto byte = static_cast<unsigned char>(from[i]);
            to[i] = static_cast<wchar_t>(byte - 0x80u < 0x20u ? kWindows1252High[byte - 0x80] : byte);
        }
        from += limit;
        return limit;
    }
    if (mode != kModeUTF8)
        return 0;
    const char* f = from;
    wchar_t* t = to;
    wchar_t* const toEnd = to + room;
    while (f != end && t != toEnd) {
        const auto lead = static_cast<unsigned char>(*f);
        if (lead < 0x80) {
            const size_t count =
                WidenASCII(f, t, static_cast<size_t>(std::min<std::ptrdiff_t>(end - f, toEnd - t)));
            f += count;
            t += count;
            continue;
        }
        // The two- and three-byte sequences of most text are taken here, the rest by DecodeOne:
        // leads E0 and ED, whose second byte has a narrower range, and everything not well-formed.
        const std::ptrdiff_t left = end - f;
        const auto second = static_cast<unsigned char>(left >= 2 ? f[1] : 0);
        if (lead >= 0xC2 && lead < 0xE0 && (second & 0xC0) == 0x80) {
            *t++ = static_cast<wchar_t>(((lead & 0x1Fu) << 6) | (second & 0x3Fu));
            f += 2;
            continue;
        }
        if (lead > 0xE0 && lead < 0xF0 && lead != 0xED && left >= 3 && (second & 0xC0) == 0x80 &&
            (f[2] & 0xC0) == 0x80) {
            *t++ = static_cast<wchar_t>(((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (f[2] & 0x3Fu));
            f += 3;
            continue;
        }
        uint32_t value = 0;
        const Step step = DecodeOne(f, end, value);
        if (step == Step::kIncomplete)
            break;
        if (step == Step::kInvalid) {
            invalid = true;
            value = kReplacement;
        }
        *t++ = static_cast<wchar_t>(value);
    }
    from = f;
    return static_cast<size_t>(t - to);
}
