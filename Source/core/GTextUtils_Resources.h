#pragma once
// The resource-string table: every user text and many settings are looked up by key in a table read
// from the keyed text files of the runtime support folder. The first lookup loads the table through
// the platform (OSInitResourceStrings); dialogs may append their own files later.
//
// A resource file is UTF-8 text, one entry a line: the key (it contains "IDSX" or "LINUXSX_"), blanks
// or tabs, and the text between the first and the last double quote of the line. "//" outside quotes
// starts a comment; \" \n \t and \\ are the escapes of a text. Texts take indices in load order, so
// keys read as a run (from a first key up to a last key) must stay on consecutive lines.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class GFileRef;

// The text of a key. A missing key is traced ("Bad Key: "), reported in a message box and gives "".
// While resource files are missing (NoteMissingResourceFiles), a missing key is traced only and
// gives its own name: the installation was told once as broken, and no box follows per key.
std::wstring GetStringByKey(const std::wstring& key);
// The message that told the person which resource files could not be read and where they were
// looked for, or "" to say that every file was read. Set by the platform's load of the table, kept
// until the table is cleared.
void NoteMissingResourceFiles(const std::wstring& told);
std::wstring MissingResourceFiles();
// The same for keys read for every element of a document: text and generation hold the text last
// found and the table's state it was found in (0 for none), and the table is searched again only
// when it has changed since. Callers keep the pair per thread. A missing key is reported every time.
const std::wstring& GetStringByKeyCached(const wchar_t* key, std::wstring& text, uint64_t& generation);
// The text of a key as UTF-8. A missing key is traced and gives "" (no message box).
std::string GetNarrowStringByKey(const std::wstring& key);
// The text index of a key. A missing key is traced and gives the current length of the texts list,
// so that a run bounded by it walks nothing past the table.
uint32_t GetStringIndexByKey(const std::wstring& key);
// The text at an index; an index past the end is traced ("Bad Index: ") and gives "".
std::wstring GetStringByIndex(uint32_t index);
// The key's text read as a number, or the default when it is not a finite number. The value of the
// first lookup of a key (default included) holds for the rest of the run. Safe from any thread.
double GetStringNumberByKey(const std::wstring& key, double defaultValue);
// Appends the entries of a resource file; false when the file does not open.
bool ReadStringsFromFile(const std::wstring& path);
// Loads the table now when no lookup has loaded it yet, so that files appended next (a dialog's
// layout) join it instead of standing for it.
void EnsureStringTableLoaded();
// Empties the texts and the keys; the next lookup loads the table again. Cached numbers stay.
void ClearStringTable();

// Replaces each "<IDSX_...>" reference by the text of its key, also inside inserted texts. A reference
// that leads back to itself stays as it is, and so does the rest of a text after "<IDSX_" without ">".
std::wstring ExpandEmbeddedKeys(const std::wstring& text);

// The text with every placeholder replaced by the count. Where the count reads 1, a count unit the
// text writes right after the placeholder takes its one-count form: "{COUNT} samples" gives
// "1 sample", "{RATE} samples/s" gives "1 sample/s". The units are the word pairs of the key
// IDSX_COUNT_UNITS, each unit followed by its one-count form.
std::wstring ReplaceCountInString(const std::wstring& text, const std::wstring& placeholder,
                                  const std::wstring& count);

// For the text utilities and the platform's loading (they do not load the table):
// the number of texts held.
uint32_t GetStringTableLength();
// Replaces the text at an index (an index past the end changes nothing).
void SetStringByIndex(uint32_t index, const std::wstring& text);
// The text of a key without any report; false when the key is missing.
bool FindStringByKey(const std::wstring& key, std::wstring& text);
// Calls visit(key, text) for every key in key order until it returns false. The table must not be
// changed from inside visit.
void VisitStringTable(const std::function<bool(const std::wstring& key, const std::wstring& text)>& visit);

// Platform side (Source/Linux).
// Reads LocalizableStrings.txt, UserSettings.txt and EnglishStrings.txt of the runtime support
// folder in that order (the file read last wins) and rewrites every text for the user interface.
void OSInitResourceStrings();
// The text as a GTK label that takes a mnemonic shows it: a text of the table whose mnemonic marker the
// loading turned into "_" keeps that mark, with its other underscores doubled; any other text has each
// underscore doubled, so that it shows as written.
std::wstring OSMnemonicLabelText(const std::wstring& text);
// Reads the next line without its line end; carriage returns are dropped. False when nothing could
// be read.
bool ReadLineFromStream(std::wistream& stream, std::wstring& line);
// Every line break as carriage return and line feed; two carriage returns in a row count as one.
std::wstring OSNormalizeLineEndings(const std::wstring& text);
// A menu resource id: four characters with a non-digit among them make a four-character code (first
// character in the low byte); any other text is read as a decimal number.
int32_t ResourceIDFromString(const std::wstring& text);
// Point the reference at Menus.xml / UnitConversions.xml / sensormap.xml / sensormapextensions.xml
// of the runtime support folder; true when the file exists. False without a reference.
bool OSGetMenusFileRef(GFileRef* fileRef);
bool OSGetUnitConversionsFileRef(GFileRef* fileRef);
bool OSGetSensorMapFileRef(GFileRef* fileRef);
bool OSGetSensorMapExtensionsFileRef(GFileRef* fileRef);

// Hooks of other platforms; nothing reaches them here.
std::wstring OSGetOSStringByKey(const std::wstring& key);
const void* OSConvertCPPToCFStringRef(const std::wstring& text);
std::wstring OSGetKeyFromResourceID(int32_t resourceID);
