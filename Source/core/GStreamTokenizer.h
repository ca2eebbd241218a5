#pragma once
// Splits the characters of a wide input stream into tokens at any of a set of delimiter characters.

#include <istream>
#include <iterator>
#include <string>

// Reads straight from the stream's buffer, so the stream's own state flags are neither read nor
// set. The stream must outlive the tokenizer.
class GStreamTokenizer {
public:
    // Starts at the stream's current read position. Every character of delimiters is a delimiter.
    GStreamTokenizer(std::wistream& stream, const std::wstring& delimiters);
    virtual ~GStreamTokenizer();

    // The characters up to the next delimiter, which is consumed; with collapseDelimiters the
    // delimiters right after it are consumed too. Delimiters before a token are not passed over:
    // input that starts with one gives an empty token. At the end of the input the token is what is
    // left, possibly empty.
    std::wstring GetNextToken(bool collapseDelimiters);

private:
    bool IsDelimiter(wchar_t c) const { return m_delimiters.find(c) != std::wstring::npos; }

    std::istreambuf_iterator<wchar_t> m_position;
    std::istreambuf_iterator<wchar_t> m_end;
    std::wstring m_delimiters;
};
