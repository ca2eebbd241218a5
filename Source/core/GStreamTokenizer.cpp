/*
 * Each call cuts one token off the input and leaves m_position behind it, so the next call goes on
 * from there.
 */
#include "core/GStreamTokenizer.h"

GStreamTokenizer::GStreamTokenizer(std::wistream& stream, const std::wstring& delimiters)
    : m_position(stream.rdbuf()), m_delimiters(delimiters) {}

GStreamTokenizer::~GStreamTokenizer() = default;

std::wstring GStreamTokenizer::GetNextToken(bool collapseDelimiters) {
    std::wstring token;
    while (m_position != m_end && !IsDelimiter(*m_position)) {
        token += *m_position;
        ++m_position;
    }
    if (m_position != m_end)
        ++m_position;
    // With a comma as delimiter, "a,,b" gives a, an empty token and b; collapsed, it gives a and
    // b.
    if (collapseDelimiters) {
        while (m_position != m_end && IsDelimiter(*m_position))
            ++m_position;
    }
    return token;
}
