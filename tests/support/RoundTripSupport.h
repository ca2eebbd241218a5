#pragma once
// What the save-open-save tests share: the fixture documents, and comparing two saves element by
// element, so that a failure names the element's path and both contents.

#include <string>
#include <vector>

// One element of a document's markup: the path of tags that leads to it, and its content (a leaf's
// text, a container's tag alone).
struct SMarkupElement {
    std::wstring path;
    std::wstring content;
};

// The elements of a document's markup in order. A leaf whose content runs over several lines (the
// rows of a column) is one element.
std::vector<SMarkupElement> MarkupElements(const std::wstring& text);

// Empty when the two markups hold the same elements but for the stamps of the save (its moment and
// the program's build); else the first difference, named by its path.
std::string FirstMarkupDifference(const std::wstring& first, const std::wstring& second);

// The fixture documents (relative to the fixture folder, in order), every one the folder holds; some
// are damaged on purpose and refused when opened.
std::vector<std::string> FixtureDocuments();
