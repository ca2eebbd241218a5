#pragma once
// Conversion facet between 32-bit wide characters and bytes: writes UTF-8, reads UTF-8 or, in a
// single-byte mode, ISO 8859-1 or Windows-1252.

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <locale>
#include <string>

// Input UTF-8 is decoded per the Unicode standard's table of well-formed sequences: overlong forms,
// surrogates and values past U+10FFFF are invalid input. Output is always well-formed UTF-8: a
// character that has no encoding (a surrogate, a value past U+10FFFF) is written as U+FFFD.
//
// Differences from the usual facet contract: a conversion that consumed anything answers ok even
// when input is left over, and output is UTF-8 whatever the mode. The second word of the conversion
// state is the byte-order-mark flag: 0 means the mark EF BB BF is still to be written before the
// first output character. Input neither reads nor changes the state.
class GCodecvtUTF8 : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
    enum : int32_t { kModeLatin1 = 0, kModeUTF8 = 1, kModeWindows1252 = 2 };

    GCodecvtUTF8();
    ~GCodecvtUTF8() override;

    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }

    // Whole-string conversions. ConvertToUTF8 switches the facet to UTF-8 and writes no mark;
    // ConvertFromUTF8 reads in the current mode up to where the conversion stops.
    void ConvertToUTF8(std::string& out, const std::wstring& in);
    void ConvertFromUTF8(std::wstring& out, const std::string& in) const;

    // Bulk conversions for text streams, which go on past bad input.
    // Encodes characters as UTF-8 into at most room bytes, leaving out the character 0 (it has no
    // place in text); stops before a character that does not fit. Returns the bytes written; from
    // moves past the characters taken.
    static size_t EncodeText(const wchar_t*& from, const wchar_t* end, char* to, size_t room);
    // Decodes bytes in the given mode into at most room characters. Each ill-formed piece (a byte
    // that leads no sequence, or the start of a sequence up to the byte that breaks it) gives one
    // U+FFFD and sets invalid; decoding goes on after it. Stops before a well-formed beginning that
    // the bytes cut short; an unknown mode converts nothing. Returns the characters written; from moves past
    // the bytes taken.
    static size_t DecodeText(int32_t mode, const char*& from, const char* end, wchar_t* to, size_t room,
                             bool& invalid);

    // The byte-order-mark flag word of a conversion state.
    static uint32_t GetStateFlag(const std::mbstate_t& state);
    static void SetStateFlag(std::mbstate_t& state, uint32_t flag);

protected:
    result do_out(state_type& state, const intern_type* from, const intern_type* fromEnd,
                  const intern_type*& fromNext, extern_type* to, extern_type* toEnd,
                  extern_type*& toNext) const override;
    result do_unshift(state_type& state, extern_type* to, extern_type* toEnd,
                      extern_type*& toNext) const override;
    result do_in(state_type& state, const extern_type* from, const extern_type* fromEnd,
                 const extern_type*& fromNext, intern_type* to, intern_type* toEnd,
                 intern_type*& toNext) const override;
    int do_encoding() const noexcept override;
    bool do_always_noconv() const noexcept override;
    int do_length(state_type& state, const extern_type* from, const extern_type* end,
                  std::size_t max) const override;
    int do_max_length() const noexcept override;

private:
    int32_t m_mode = kModeUTF8;
};
