// Resource strings on Linux: loading the three resource files and rewriting their texts for the GTK
// user interface, and the small text services the readers of support files share.
#include "Linux/LXStartup.h"
#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <algorithm>
#include <istream>
#include <map>
#include <string>

namespace {

// The resource files, in reading order: a key defined in more than one takes the text of the last.
const wchar_t* const kResourceFiles[] = {L"LocalizableStrings.txt", L"UserSettings.txt",
                                         L"EnglishStrings.txt"};

// A loaded text as the user interface shows it, before its references are expanded.
std::wstring RewriteText(std::wstring text, const std::wstring& mnemonicMarker, const std::wstring& okMarker,
                         const std::wstring& okText, const std::wstring& appNameMarker) {
    text = ReplaceAllInStringChecked(text, mnemonicMarker, L"_");
    text = ReplaceAllInStringChecked(text, okMarker, okText);
    ReplaceCharacterEscapesWithCharacters(text);
    text = ReplaceAllInStringChecked(text, appNameMarker, GetApplicationName());
    text = ReplaceAllInStringChecked(text, L"\n", L"\r\n");
    return ReplaceAllInStringChecked(text, L"\\n", L"\r\n");
}

// The table's texts whose mnemonic marker became "_", each with its form for a label that takes a
// mnemonic (written by the loading, read on the GUI thread).
std::map<std::wstring, std::wstring>& MarkedTexts() {
    static std::map<std::wstring, std::wstring> texts;
    return texts;
}

bool PointAtSupportFile(GFileRef* fileRef, const wchar_t* name) {
    if (!fileRef)
        return false;
    fileRef->SetPathName(SupportFilePath(name));
    return fileRef->OSExists();
}

} // namespace

void OSInitResourceStrings() {
    std::wstring firstMissing;
    for (const wchar_t* name : kResourceFiles) {
        std::wstring path = SupportFilePath(name);
        if (!ReadStringsFromFile(path) && firstMissing.empty())
            firstMissing = path;
    }
    if (!firstMissing.empty()) {
        // Told once, with where the files were looked for; the texts missing then read as their keys'
        // names, without a message each.
        const std::wstring told = L"Error opening support file: " + firstMissing + L"\nLooked for in: " +
                                  GetRuntimeSupportFolder() + L" and " + OSGetTopLevelFolder() + L"Support/" +
                                  L"\nYour installation may be corrupted. Please reinstall this software.";
        NoteMissingResourceFiles(told);
        GTRACE(L"Error opening support file: " + firstMissing);
        MessageBox(told);
    }
    uint32_t count = GetStringTableLength();
    if (count == 0)
        return;

    std::wstring mnemonicMarker = GetStringByKey(L"IDSX_AMPERSAND_SUB");
    std::wstring okMarker = GetStringByKey(L"IDSX_OK_DONE_SUB");
    std::wstring okText = GetStringByKey(L"IDSX_OK_REPLACEMENT");
    std::wstring appNameMarker = GetStringByKey(L"IDSX_APPNAME_SUB");
    // A text that held the marker, itself or through a text it refers to, keeps apart the underscores
    // it was written with: its form for a mnemonic label has those doubled and the marker's places
    // marked.
    MarkedTexts().clear();
    std::map<uint32_t, std::wstring> marked;
    for (uint32_t index = 0; index < count; ++index) {
        const std::wstring text = GetStringByIndex(index);
        if (mnemonicMarker.empty() || mnemonicMarker == L"_" ||
            (text.find(mnemonicMarker) == std::wstring::npos && text.find(L"<IDSX_") == std::wstring::npos))
            continue;
        marked[index] = RewriteText(ReplaceAllInStringChecked(text, L"_", L"__"), mnemonicMarker, okMarker,
                                    okText, appNameMarker);
    }
    for (uint32_t index = 0; index < count; ++index)
        SetStringByIndex(
            index, RewriteText(GetStringByIndex(index), mnemonicMarker, okMarker, okText, appNameMarker));
    // References are expanded once every text is rewritten, so that a text inserted from further down
    // the table has its line ends and markers rewritten too.
    for (uint32_t index = 0; index < count; ++index)
        SetStringByIndex(index, ExpandEmbeddedKeys(GetStringByIndex(index)));
    for (auto& [index, form] : marked) {
        // A reference takes the form of the text it names (one level deep).
        for (size_t at = form.find(L"<IDSX_"); at != std::wstring::npos; at = form.find(L"<IDSX_", at)) {
            const size_t end = form.find(L'>', at);
            if (end == std::wstring::npos)
                break;
            const std::wstring key =
                ReplaceAllInStringChecked(form.substr(at + 1, end - at - 1), L"__", L"_");
            std::wstring text;
            if (!FindStringByKey(key, text)) {
                at = end;
                continue;
            }
            const auto named = marked.find(GetStringIndexByKey(key));
            const std::wstring inserted = named != marked.end() && named->first != index
                                              ? named->second
                                              : ReplaceAllInStringChecked(text, L"_", L"__");
            form.replace(at, end - at + 1, inserted);
            at += inserted.size();
        }
        const std::wstring text = GetStringByIndex(index);
        if (form != ReplaceAllInStringChecked(text, L"_", L"__"))
            MarkedTexts()[text] = form;
    }
}

std::wstring OSMnemonicLabelText(const std::wstring& text) {
    const auto found = MarkedTexts().find(text);
    if (found != MarkedTexts().end())
        return found->second;
    return ReplaceAllInStringChecked(text, L"_", L"__");
}

bool ReadLineFromStream(std::wistream& stream, std::wstring& line) {
    if (!std::getline(stream, line, L'\n'))
        return false;
    line.erase(std::remove(line.begin(), line.end(), L'\r'), line.end());
    return true;
}

std::wstring OSNormalizeLineEndings(const std::wstring& text) {
    std::wstring result = ReplaceAllInString(text, L"\r\r", L"\r");
    result = ReplaceAllInString(result, L"\r\n", L"\n");
    result = ReplaceAllInString(result, L"\r", L"\r\n");
    result = ReplaceAllInString(result, L"\n", L"\r\n");
    return ReplaceAllInString(result, L"\r\r", L"\r");
}

int32_t ResourceIDFromString(const std::wstring& text) {
    if (text.size() == 4) {
        for (wchar_t c : text) {
            unsigned low = static_cast<unsigned>(c) & 0xFFu;
            if (low < '0' || low > '9') {
                uint32_t code = 0;
                for (size_t i = 0; i < 4; ++i)
                    code |= (static_cast<uint32_t>(text[i]) & 0xFFu) << (8 * i);
                return static_cast<int32_t>(code);
            }
        }
    }
    return StringToInt(text);
}

bool OSGetMenusFileRef(GFileRef* fileRef) {
    return PointAtSupportFile(fileRef, L"Menus.xml");
}

bool OSGetUnitConversionsFileRef(GFileRef* fileRef) {
    return PointAtSupportFile(fileRef, L"UnitConversions.xml");
}

bool OSGetSensorMapFileRef(GFileRef* fileRef) {
    return PointAtSupportFile(fileRef, L"sensormap.xml");
}

bool OSGetSensorMapExtensionsFileRef(GFileRef* fileRef) {
    return PointAtSupportFile(fileRef, L"sensormapextensions.xml");
}

std::wstring OSGetOSStringByKey(const std::wstring& key) {
    GASSERT(false, std::wstring());
    return std::wstring();
}

const void* OSConvertCPPToCFStringRef(const std::wstring& text) {
    GASSERT(false, std::wstring());
    return nullptr;
}

std::wstring OSGetKeyFromResourceID(int32_t resourceID) {
    GLOG(L"No reason to call OSGetKeyFromResourceID - just use the key directly");
    return std::wstring();
}
