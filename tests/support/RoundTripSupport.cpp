// What the save-open-save tests share: the fixture documents and the comparison of two saves.
#include "RoundTripSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <sstream>

namespace {

// Strips the indentation only; trailing blanks stay, so a change in them still shows as a
// difference. A blank line becomes empty.
std::wstring Trimmed(const std::wstring& line) {
    const size_t first = line.find_first_not_of(L" \t");
    return first == std::wstring::npos ? std::wstring() : line.substr(first);
}

// Elements whose content is the moment or the program of the save, not the document.
bool IsStampOfTheSave(const std::wstring& path) {
    // Compares the end of the path, so the depth of the element does not matter.
    for (const wchar_t* tag : {L"ApplicationBuildDateTime", L"ModifiedDateTime"})
        if (path.size() >= std::wcslen(tag) &&
            path.compare(path.size() - std::wcslen(tag), std::wstring::npos, tag) == 0)
            return true;
    return false;
}

} // namespace

// Reads line by line, keeping the tags of the open containers in path. It relies on the layout of
// one tag or leaf per line and is no general markup parser.
std::vector<SMarkupElement> MarkupElements(const std::wstring& text) {
    std::vector<SMarkupElement> elements;
    std::vector<std::wstring> path;
    std::wistringstream in(text);
    std::wstring line;
    auto joined = [&path](const std::wstring& last) {
        std::wstring result;
        for (const std::wstring& tag : path)
            result += tag + L"/";
        return result + last;
    };
    while (std::getline(in, line)) {
        const std::wstring item = Trimmed(line);
        if (item.empty())
            continue;
        if (item.size() > 2 && item[0] == L'<' && item[1] == L'/') {
            // An end tag closes the innermost container without its name being compared; a surplus
            // one is ignored.
            if (!path.empty())
                path.pop_back();
            continue;
        }
        const size_t close = item.find(L'>');
        if (item[0] != L'<' || close == std::wstring::npos) {
            // Text outside any leaf is kept under "?" so that the comparison does not lose it.
            elements.push_back({joined(L"?"), item});
            continue;
        }
        const std::wstring tag = item.substr(1, close - 1);
        const std::wstring end = L"</" + tag + L">";
        if (close + 1 == item.size()) {
            // A container, or a leaf whose content begins on the next line.
            std::wstring content;
            bool leaf = false;
            // Telling a leaf from a container takes reading ahead, and a container's lines must
            // then be read again from here.
            std::streampos at = in.tellg();
            std::wstring next;
            while (std::getline(in, next)) {
                // Another tag before the own end tag shows that this is a container.
                if (Trimmed(next).rfind(L"<", 0) == 0 && Trimmed(next) != end)
                    break;
                if (Trimmed(next) == end) {
                    leaf = true;
                    break;
                }
                content += next + L"\n";
            }
            // A start tag followed directly by its end tag has no content and is treated as a
            // container.
            if (leaf && !content.empty()) {
                elements.push_back({joined(tag), content});
                continue;
            }
            // The look-ahead may have hit the end of the text, and a stream in a failed state
            // would refuse to seek.
            in.clear();
            in.seekg(at);
            path.push_back(tag);
            elements.push_back({joined(L""), L"<" + tag + L">"});
            continue;
        }
        // For <Name>Run 1</Name>, close is 5 and endAt 11, so the content is the 5 characters from
        // 6 on.
        const size_t endAt = item.rfind(end);
        elements.push_back({joined(tag), endAt == std::wstring::npos
                                             ? item.substr(close + 1)
                                             : item.substr(close + 1, endAt - close - 1)});
    }
    return elements;
}

std::string FirstMarkupDifference(const std::wstring& first, const std::wstring& second) {
    const std::vector<SMarkupElement> a = MarkupElements(first), b = MarkupElements(second);
    // Elements are paired by position, so an inserted one shows up as a changed path where it was
    // inserted. Paths are compared before contents, and a stamp may differ in content but not be
    // missing.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size())
            return "second save has more: " + WideToUTF8String(b[i].path + L" = " + b[i].content);
        if (i >= b.size())
            return "second save lacks: " + WideToUTF8String(a[i].path + L" = " + a[i].content);
        if (a[i].path != b[i].path)
            return "element " + std::to_string(i) + ": " + WideToUTF8String(a[i].path) + " became " +
                   WideToUTF8String(b[i].path);
        if (a[i].content != b[i].content && !IsStampOfTheSave(a[i].path))
            return WideToUTF8String(a[i].path) + ": \"" + WideToUTF8String(a[i].content) + "\" became \"" +
                   WideToUTF8String(b[i].content) + "\"";
    }
    return "";
}

std::vector<std::string> FixtureDocuments() {
    std::vector<std::string> paths;
    const std::filesystem::path root = FixturePath("");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".ckdx")
            paths.push_back(std::filesystem::relative(entry.path(), root).string());
    // Directory iteration has no defined order; sorting gives each run the same sequence.
    std::sort(paths.begin(), paths.end());
    return paths;
}
