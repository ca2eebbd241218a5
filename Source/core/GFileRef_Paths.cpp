// Path helpers of file references: relative paths, unique and default file names, clearing a folder
// and the media paths a document names.

#include "core/GFileRef.h"

#include "core/GAppContext.h"
#include "core/GKRXStream.h"
#include "core/GStreamTokenizer.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GWildcardMatch.h"

#include <algorithm>
#include <locale>

std::wstring GetRelativePath(const std::wstring& basePath, const std::wstring& targetPath) {
    // The comparison upper-cases with the preferences' locale.
    Assert(AppPrefsExist(), __FILE__, __func__, __LINE__);
    size_t common = 0;
    if (!basePath.empty()) {
        const std::locale locale = GetAppLocale();
        for (size_t i = 0; i < basePath.size() && i < targetPath.size(); ++i) {
            if (std::toupper(basePath[i], locale) != std::toupper(targetPath[i], locale))
                break;
            if (basePath[i] == L'/')
                common = i + 1;
        }
    }
    const auto folders =
        std::count(basePath.begin() + static_cast<std::ptrdiff_t>(common), basePath.end(), L'/');
    std::wstring result;
    for (std::ptrdiff_t i = 0; i < folders; ++i)
        result += L"../";
    return result + targetPath.substr(common);
}

std::wstring ResolveRelativePath(const std::wstring& basePath, const std::wstring& relativePath) {
    const size_t lastSlash = basePath.rfind(L'/');
    if (lastSlash == std::wstring::npos)
        return std::wstring();
    std::wstring folder = basePath.substr(0, lastSlash + 1);
    std::wstring rest = relativePath;
    while (rest.compare(0, 3, L"../") == 0) {
        rest.erase(0, 3);
        if (folder.empty() || folder == L"/")
            continue;
        folder.pop_back();
        const size_t previous = folder.rfind(L'/');
        folder = previous == std::wstring::npos ? std::wstring() : folder.substr(0, previous + 1);
    }
    return folder + rest;
}

GFileRef GetUniqueFileRef(const std::wstring& path) {
    const std::wstring folder = GetFolderFromPath(path);
    const std::wstring fileName = GetFileNameFromPath(path);
    std::wstring stem = GetFileNameWithoutExtension(fileName);
    // The extension of the file name: a '.' in a folder name starts none.
    const std::wstring extension = GetFileExtension(fileName);
    Assert(!folder.empty() && !stem.empty(), __FILE__, __func__, __LINE__);

    size_t digitsStart = stem.size();
    while (digitsStart > 0 && stem[digitsStart - 1] >= L'0' && stem[digitsStart - 1] <= L'9')
        --digitsStart;
    const std::wstring numberText = stem.substr(digitsStart);
    stem.erase(digitsStart);
    // A run of digits longer than any counter stops growing the number; the candidates stay distinct.
    constexpr uint64_t kNumberLimit = 1000000000000000ULL;
    uint64_t number = 0;
    for (const wchar_t digit : numberText)
        number = std::min(number * 10 + static_cast<uint64_t>(digit - L'0'), kNumberLimit);
    if (numberText.empty())
        number = 1;

    GFileRef candidate(folder + stem + numberText + extension, 0);
    while (candidate.OSExists()) {
        candidate.SetPath(folder + stem + std::to_wstring(number) + extension, 0);
        ++number;
    }
    return candidate;
}

std::wstring GetDefaultFileName(int32_t fileType) {
    std::wstring name = GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") + L".";
    switch (fileType) {
    case 0:
        return name + GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP");
    case 1:
        return name + GetStringByKey(L"IDSX_EXPORT_TEXT_FILE_EXTENSION");
    case 2:
        // The handheld's own extension (its filter text would make no file name).
        return name + GetStringByKey(L"IDSX_OMBRIX_FILE_EXTENSION");
    case 5:
        return name + GetStringByKey(L"IDSX_EXPORT_CSV_FILE_EXTENSION");
    default:
        return name;
    }
}

void DeleteFolderContents(const std::wstring& folderPath) {
    if (folderPath.empty())
        return;
    std::wstring folder = folderPath;
    if (folder.back() != L'/')
        folder += L'/';
    // Deleting an entry removes a folder with everything below it, and a link without following it.
    for (const std::wstring& name : GFileRef(folder).OSGetFolderItems())
        GFileRef(folder + name).OSDeleteFile();
}

std::vector<std::wstring> GetDocumentMediaPaths(const std::wstring& documentPath) {
    std::vector<std::wstring> paths;
    GFileRef file(documentPath);
    if (!file.OSOpenFStream(std::ios::in | std::ios::binary, false))
        return paths;
    const std::wstring startTag = L"<QTAbsolutePath>";
    const std::wstring endTag = L"</QTAbsolutePath>";
    GStreamTokenizer lines(*file.GetStream(), L"\n\r");
    for (std::wstring line = lines.GetNextToken(true); !line.empty(); line = lines.GetNextToken(true)) {
        const size_t start = line.find(startTag);
        if (start == std::wstring::npos)
            continue;
        const size_t from = start + startTag.size();
        const size_t end = line.find(endTag, from);
        paths.push_back(line.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from));
    }
    file.OSCloseFStream();
    return paths;
}

std::vector<std::wstring> GetMatchingFileNames(const GFileRef& folder, const std::wstring& pattern,
                                               bool withFolder) {
    std::vector<std::wstring> names;
    if (!folder.OSIsFolder())
        return names;
    for (const std::wstring& name : folder.OSGetFolderItems())
        if (WildcardMatch(pattern, name))
            names.push_back(withFolder ? folder.GetPathName() + name : name);
    return names;
}
