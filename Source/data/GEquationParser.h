#pragma once
// Parsing equation text into expression trees.
//
// ParseEquationString serves calculated columns, calibrations and unit conversions;
// ParseFunctionEquation serves curve-fit and user-defined function models (an independent-variable
// name, and the document's pi). Both run the equation scanner and grammar (EquationScanner.l,
// EquationGrammar.y) over one module-wide parser state.
//
// The parser state and gParseErrorText are used on the GUI thread only: one parse at a time, and
// nothing inside a parse calls back into the parser.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GTreeNode;

// The message of the last failed parse; emptied at the start of every parse. GUI thread only.
extern std::wstring gParseErrorText;

// Parses the text (the user's form: it is delocalized first). The caller owns the tree and releases
// it with DeleteTree. Null when the text does not parse; gParseErrorText then holds the message
// unless the error came at the very end of the text.
GTreeNode* ParseEquationString(const std::wstring& text);

// Normalises the text in place (FixupEquationString) and parses it with variableName as the
// independent variable; coefficients named like the document's pi constant become that constant.
GTreeNode* ParseFunctionEquation(std::wstring& text, const std::wstring& variableName);

// Deletes every node of the parse-node list in list order, passing over empty entries, then empties
// the list and forgets the parse result. A failed parse calls it, so that it returns no tree and
// leaks no node.
void ReleaseParseNodes();
// The nodes the running (or last) parse made, children included; a successful parse's nodes belong
// to its tree.
std::vector<GTreeNode*>& GetParseNodeList();
// The root of the last parse; null after a failed one.
GTreeNode* GetParseResult();

// ---- Called by the scanner and the grammar actions during a parse.

// Runs the scanner and the grammar over the parser's input: 0 when the text was accepted, 1 after a
// syntax error, 2 when the grammar's stack was exhausted (EquationScanner.l).
int RunEquationGrammar();

// For a built-in English function name: sets type to its node type, remembers the name as the
// innermost open call and answers its argument count (1 to 7). Otherwise answers 0.
int32_t LookUpFunctionName(const std::string& name, int32_t* type);
// The node type of a name: 89 for the independent variable, 83 to 88 for the coefficients in order of
// first appearance, -1 for a seventh distinct coefficient.
int32_t ClassifyName(const std::string& name);
// Removes and answers the innermost open call's name; empty when none is open.
std::string PopFunctionName();
// Copies up to size - 1 bytes of the remaining input into buffer, zero-terminated; 0 at the end.
size_t ReadParserInput(char* buffer, size_t size);
// The grammar's error hook: composes the message of a syntax error into gParseErrorText. False when
// a message was already stored or the error came at the end of the input.
bool ReportParseError();

// The scanner's bookkeeping of the current token: its text (empty at the end of the input) and the
// texts of name and column tokens, which the token values refer to by index.
void SetParserTokenText(const char* text, size_t length);
int32_t StoreParserTokenText(const char* text, size_t length);
const std::string& GetParserTokenText(int32_t index);
// The token the last parse stopped at (the scanner's text): empty when the parse went to the end of
// its text, which is where an error without a message came.
const std::string& GetLastParseTokenText();
// The accepted tree of the running parse.
void SetParseRoot(GTreeNode* root);
// Reads a number token ("." or, in the comma state, "," as decimal point).
double ScanNumberValue(const char* text, size_t length);
