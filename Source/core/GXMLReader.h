#pragma once
// The reader of the resource XML files (menus, unit conversions, sensor map). It takes a plain subset
// of XML: nested elements, attributes with double-quoted values, character data in front of the first
// child, comments and declaration tags ("<?...?>"). Numeric character references are decoded in
// attribute values only; there are no named entities. Of well-formedness it checks only that a closing
// tag names its element.

#include "core/GXMLElement.h"

#include <istream>
#include <string>
#include <vector>

// Replaces the list's contents with the top-level elements read from the stream. A leading declaration
// is the first element (named after its first word, "?xml"). False when nothing was read, or at the
// first top-level element that fails; the elements read before it stay in the list.
bool ReadDocument(std::wistream* stream, GXMLElementList* list);

// The functions below read from an in-memory stream, as ReadDocument hands them one: they look one
// character past a '<' and put it back.

// Reads one element with its subtree into an empty element. A child that fails ends the reading of
// its parent's children without failing the parent.
bool ReadElement(std::wistream* stream, GXMLElement* element);
// Reads the next tag and gives its text without the angle brackets ("?" and "!" tags keep their
// closing '?' or '-'). Comments are passed over. False at the end of input, when something other
// than a tag comes next (not consumed), or when the input ends inside the tag.
bool ReadTag(std::wistream* stream, std::wstring* tagText);
// Consumes the closing tag of the named element when it comes next.
bool PeekForClosingTag(std::wistream* stream, const std::wstring& name);
// Splits a tag's text into its name (the first word) and its attributes; the tag closes itself when
// its text ends in '/' or '?'. False for an empty text or name, and when a value's opening quote ends
// the text (that attribute is dropped).
bool ParseTagText(const std::wstring& tagText, std::wstring& name, std::vector<GXMLAttribute>& attributes,
                  bool& selfClosing);
