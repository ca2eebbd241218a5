// Arbitrary texts, sensor groups and flags (as documents, devices and preferences may give them)
// through every pop-up menu's UI text, the handheld's configuration menu's too: the text must stay
// well-formed for GLib's markup parser, name only the pop-up's generated actions, each once, and nest
// no deeper than the menus allow; every label must be valid UTF-8 without a NUL.
#include "FuzzSupport.h"

#include "app/GPopupMenuText.h"
#include "core/GTextUtils_Convert.h"

#include <glib.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

bool HasGeneratedName(const std::string& name) {
    for (const char* prefix : {"float_", "floatsub_", "stringitem_", "sensoritem_", "sensor_", "OXConfig_"}) {
        const size_t length = std::strlen(prefix);
        if (name.compare(0, length, prefix) != 0 || name.size() == length)
            continue;
        size_t at = length;
        if (name[at] == '-')
            ++at;
        if (at < name.size() && name.find_first_not_of("0123456789", at) == std::string::npos)
            return true;
    }
    return false;
}

struct SWalk {
    std::set<std::string> named; // the actions the text names
    std::string popup;
    int depth = 0;
    int deepest = 0;
    bool broken = false;
};

void Start(GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
           gpointer data, GError**) {
    auto* walk = static_cast<SWalk*>(data);
    ++walk->depth;
    if (std::strcmp(element, "menu") == 0)
        walk->deepest = std::max(walk->deepest, walk->depth);
    for (size_t i = 0; names[i] != nullptr; ++i) {
        if (std::strcmp(names[i], "name") == 0 && std::strcmp(element, "popup") == 0)
            walk->popup = values[i];
        else if (std::strcmp(names[i], "action") == 0 && !walk->named.insert(values[i]).second)
            walk->broken = true; // an action twice
        else if (std::strcmp(names[i], "action") != 0)
            walk->broken = true;
    }
}

void End(GMarkupParseContext*, const gchar*, gpointer data, GError**) {
    --static_cast<SWalk*>(data)->depth;
}

void Check(const SPopupMenu& menu, const char* which) {
    GMarkupParser parser{};
    parser.start_element = Start;
    parser.end_element = End;
    SWalk walk;
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &walk, nullptr);
    GError* error = nullptr;
    const bool parsed =
        g_markup_parse_context_parse(context, menu.uiText.c_str(), gssize(menu.uiText.size()), &error) &&
        g_markup_parse_context_end_parse(context, &error);
    if (error != nullptr)
        g_error_free(error);
    g_markup_parse_context_free(context);
    if (!parsed)
        FuzzFail(which, 1, static_cast<long long>(menu.uiText.size()));
    if (walk.broken || walk.popup != menu.popupName)
        FuzzFail(which, 2, 0);
    // <ui> <popup> and at most a sub-menu in a sub-menu.
    if (walk.deepest > 4)
        FuzzFail(which, 3, walk.deepest);
    std::set<std::string> entries;
    for (const SPopupMenuEntry& entry : menu.entries) {
        if (!HasGeneratedName(entry.name) || !entries.insert(entry.name).second)
            FuzzFail(which, 4, static_cast<long long>(entries.size()));
        if (!g_utf8_validate(entry.label.data(), gssize(entry.label.size()), nullptr))
            FuzzFail(which, 5, static_cast<long long>(entry.label.size()));
    }
    if (entries != walk.named)
        FuzzFail(which, 6, static_cast<long long>(walk.named.size()));
}

// A text: UTF-8, or raw 32-bit units (any value, surrogates and values past Unicode included).
std::wstring Text(const std::string& bytes, bool raw) {
    if (!raw)
        return UTF8ToWideString(bytes);
    std::wstring text;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t unit = 0;
        for (size_t k = 0; k < 4; ++k)
            unit = unit << 8 | static_cast<uint8_t>(bytes[i + k]);
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool loaded =
        (FuzzLoadSourceStrings({"LocalizableStrings.txt"}), FuzzAbortOnFailedAssertions(), true);
    (void)loaded;
    if (size > 8192)
        return 0;
    FuzzInput in(data, size);
    const bool raw = (in.Byte() & 1) != 0;
    const int32_t first = in.Int();
    const int32_t controlID = in.Int();
    const int32_t targetID = in.Int();
    const uint32_t enabledBits = static_cast<uint32_t>(in.Int());
    const uint32_t checkedBits = static_cast<uint32_t>(in.Int());

    // The rest: records split at line feeds; a record starting with a tab is a sensor group, its names
    // split at '|'; any other record is an entry text.
    std::vector<std::wstring> texts;
    std::vector<std::vector<std::wstring>> groups;
    std::string record;
    auto flush = [&] {
        if (!record.empty() && record[0] == '\t') {
            std::vector<std::wstring> group;
            size_t from = 1;
            for (size_t bar = record.find('|', from);; bar = record.find('|', from)) {
                group.push_back(Text(record.substr(from, bar == std::string::npos ? bar : bar - from), raw));
                if (bar == std::string::npos)
                    break;
                from = bar + 1;
            }
            groups.push_back(group);
        } else {
            texts.push_back(Text(record, raw));
        }
        record.clear();
    };
    while (!in.Empty()) {
        const char c = static_cast<char>(in.Byte());
        if (c == '\n')
            flush();
        else
            record += c;
    }
    flush();
    std::vector<bool> enabled, checked;
    for (size_t i = 0; i < texts.size(); ++i) {
        enabled.push_back((enabledBits >> (i % 32) & 1) != 0);
        checked.push_back((checkedBits >> (i % 32) & 1) != 0);
    }

    Check(GPopupMenuText::FloatingMenu(texts, first, controlID, targetID), "floating");
    // The first text as the header marker, and as the sensor menu's separator and chooser texts.
    const std::wstring marker = texts.empty() ? std::wstring() : texts.front();
    Check(GPopupMenuText::FloatingMenu(texts, first, controlID, targetID, marker), "floating, own marker");
    Check(GPopupMenuText::AxisMenu(texts), "axis");
    Check(GPopupMenuText::SensorMenu(texts, groups, enabled, checked), "sensor");
    const std::wstring second = texts.size() > 1 ? texts[1] : std::wstring();
    Check(GPopupMenuText::SensorMenu(texts, groups, enabled, checked, marker, second), "sensor, own texts");
    Check(GPopupMenuText::ConfigMenu(texts, enabled, checked), "configuration");
    Check(GPopupMenuText::ConfigMenu(texts, enabled, checked, marker), "configuration, own separator");
    for (const std::vector<std::wstring>& group : groups)
        for (const std::wstring& name : group)
            if (!g_utf8_validate(GPopupMenuText::LabelText(name).c_str(), -1, nullptr))
                FuzzFail("label", 7, 0);
    return 0;
}
