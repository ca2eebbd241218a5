#pragma once
// The damage report of a document that could not be read: a short excerpt of its text around the
// place where the reading stopped, escaped so that whatever the file holds shows as plain text, and
// the report page that holds it, written to the user's cache folder. The report is for whoever
// looks into the damage later; the user is told in the application-error dialog, which offers it.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Where the excerpt is taken: a character position of the text, or one of these.
constexpr uint64_t kDamageAtStart = 0;
constexpr uint64_t kDamageAtEnd = UINT64_MAX;

// The most characters of the text an excerpt shows, and of those the most that lie before a
// position in the middle of the text.
constexpr size_t kDamageExcerptLength = 300;
constexpr size_t kDamageExcerptBefore = 240;
// The most characters of the reader's description of the damage that the report and the message show.
constexpr size_t kDamageDescriptionLength = 120;

// Text for the report page. Markup characters become entities and the backslash is doubled; the
// line feed stays; other control characters (C0, DEL, C1) become \xNN, characters that print nothing
// (zero-width and bidirectional marks, the byte-order mark) become \u{NNNN}, and values that are no
// Unicode character become U+FFFD. No character takes more than 8 characters.
std::wstring EscapeForDamageReport(std::wstring_view text);

// Whether the text shows as it is in a message: no control characters, nothing that prints nothing,
// nothing outside Unicode.
bool IsPrintableText(std::wstring_view text);

// The escaped excerpt of the text read from the stream. From the start: its first
// kDamageExcerptLength characters. At the end: its last ones. At a position: up to
// kDamageExcerptBefore characters before it and the rest after it (the last characters when the
// text ends before the position). The stream is read no further than the excerpt reaches and no
// more of it is held than the excerpt shows, whatever the length of the text.
std::wstring DamageExcerpt(std::wistream& text, uint64_t at);
// The same from a document file read as the open command reads it (UTF-8, plain or
// gzip-compressed). False when the file does not open.
bool DamageExcerptOfFile(const std::wstring& path, uint64_t at, std::wstring* excerpt);

// Finds the damaged line a reader kept in the document file read as the open command reads it: the
// first line of the file that is that line (blanks around either aside), else the first that holds
// it. Its number (the first line is 1) and the character position where it begins; false when the
// file does not open or holds no such line. The file is read once, and no more of a line is held
// than the damaged line with room for the tags beside it.
bool FindDamagedLineInFile(const std::wstring& path, const std::wstring& line, uint64_t* number,
                           uint64_t* at);

// The report page (HTML, every outside text escaped): the message the user was shown, the reader's
// description of the damage (shortened to kDamageDescriptionLength characters; none when empty), and
// the excerpt as DamageExcerpt made it, with a line saying where in the text it was taken (the
// number of the damaged line it begins with, when not 0).
std::wstring DamageReportPage(const std::wstring& message, const std::wstring& damage, uint64_t at,
                              const std::wstring& excerpt, uint64_t lineNumber = 0);

// Writes the page as UTF-8 into a new file of the user's cache folder named
// "DamageReport-<local date and time>.html". Its path, or empty (traced) when it could not be written,
// *error (when given) then holding the cause (an errno value).
std::wstring WriteDamageReport(const std::wstring& page, int* error = nullptr);

// Tells the user that the document file could not be read: the application-error dialog (a message
// box when no dialog can be shown or no report was written) with the IDSX_BAD_FILE_PARSING text, or the
// IDSX_BAD_TAG_FILE_PARSING text naming the reader's description of the damage when that is short and
// printable, the file's path in place of their placeholders. Before it, a damage report is written with the
// excerpt of the file's text taken at `at` (where the reading stopped, or kDamageAtStart or kDamageAtEnd).
// The message shows whether or not the report could be written. Answers the report's path, or empty.
std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage, uint64_t at);
// The same for a reader that kept the damaged line: where the file holds it, the message names the
// line's number and quotes its start, and the excerpt is taken where the line begins (else at `at`).
std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage, uint64_t at,
                                   const std::wstring& damagedLine);
// The same with the excerpt taken at the end of the text when nothing was described (the reading
// ran to the end of the text), else at its start: for a reader that does not know its position.
std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage);
