/*
 * Stands between a page's option edit and its window and takes a snapshot of the record before and
 * after the window runs. A test opens a document, names the dialog with Watch and starts the edit;
 * the responder installed in SetUp does the rest. Snapshots are maps of text, so records of
 * different types are compared in the same way, and Definite reduces them to setting names. Watch
 * must come before each edit, since it chooses the record type and makes the responder ready
 * again. A field that SettingsOf leaves out goes unnoticed by comparisons.
 */
#pragma once
// The display objects' option windows in their program: the application with a document of the
// meters fixtures open, the shell's dialog responder (so the real option edits open the real
// windows), the record each edit hands its window as it came in and as it went out, and each record
// kind's settings as (definite flag, value text) by name.

#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "page/GPage.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"
#include "page/meters/SGUIConstantDlgOptions.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"
#include "page/meters/SGUIGaugeDlgOptions.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace meteroptions {

// A record's settings by name: its definite flag and its value as text.
using Settings = std::map<std::string, std::pair<bool, std::string>>;

// Seventeen significant digits are enough to tell any two different doubles apart, so equal texts
// mean equal values. The price is that 0.1 reads as 0.10000000000000001.
inline std::string Number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// Transparency is part of the text because it shares one definite flag with the color: a
// transparent black gives "0,0,0 transparent", which differs from a solid "0,0,0".
inline std::string Color(const GXColor& color, bool transparent = false) {
    return std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) +
           (transparent ? " transparent" : "");
}

// Uses the object's own written form, so a difference in anything that WriteMobTags writes shows
// up as different text.
inline std::string MobText(const GMob& mob) {
    std::wostringstream text;
    mob.WriteMobTags(text);
    return WideToUTF8String(text.str());
}

// The names are what the tests look for in the result of Definite, so renaming one here means
// renaming it there. The list of available columns is not a setting and is left out; flags appear
// as "0" or "1".
inline Settings SettingsOf(const SGUIDigitalMeterDlgOptions& r) {
    return {{"column", {r.m_bColumnSet, WideToUTF8String(r.m_ColumnName)}},
            {"black text", {r.m_bBlackTextSet, std::to_string(r.m_BlackText)}},
            {"background", {r.m_bColorSet, Color(r.m_Color, r.m_Transparent)}},
            {"font", {r.m_bFontNameSet, WideToUTF8String(r.m_FontName)}},
            {"bold", {r.m_bBoldSet, std::to_string(r.m_Bold)}},
            {"italic", {r.m_bItalicSet, std::to_string(r.m_Italic)}},
            {"alarm", {r.m_bAlarmEnabledSet, std::to_string(r.m_AlarmEnabled)}},
            {"above", {r.m_bAlarmAboveSet, std::to_string(r.m_AlarmAbove)}},
            {"limit", {r.m_bAlarmLimitSet, Number(r.m_AlarmLimit)}},
            {"sound", {r.m_bAlertSoundSet, std::to_string(r.m_AlertSound)}},
            {"short name", {r.m_bShortNameSet, std::to_string(r.m_UseShortName)}}};
}

inline Settings SettingsOf(const SGUIGaugeDlgOptions& r) {
    return {{"column", {r.m_bColumnSet, WideToUTF8String(r.m_ColumnName)}},
            {"hide name", {r.m_bHideNameSet, std::to_string(r.m_HideName)}},
            {"autoscale", {r.m_bAutoscaleSet, std::to_string(r.m_Autoscale)}},
            {"log", {r.m_bLogSet, std::to_string(r.m_Log)}},
            {"min", {r.m_bMinSet, Number(r.m_Min)}},
            {"max", {r.m_bMaxSet, Number(r.m_Max)}}};
}

inline Settings SettingsOf(const SGUIConstantDlgOptions& r) {
    return {{"constant", {r.constantKnown, WideToUTF8String(r.constantName)}},
            {"font", {r.fontKnown, WideToUTF8String(r.fontFamily)}},
            {"bold", {r.boldKnown, std::to_string(r.bold)}},
            {"italic", {r.italicKnown, std::to_string(r.italic)}},
            {"text color", {r.textColorKnown, Color(r.textColor)}},
            {"background", {r.backColorKnown, Color(r.backColor, r.backTransparent)}}};
}

// Gives 33 settings: the 15 named at once and six for each of three arrows.
inline Settings SettingsOf(const SGUIAnimatedMeterDlgOptions& record) {
    SGUIAnimatedMeterDlgOptions r = record;
    // Both coordinates carry the text of the whole point, so a new x changes the value under
    // "point y" too. Their flags tell which of the two is definite.
    Settings s = {{"point x", {r.m_bPointXSet, MobText(r.m_point)}},
                  {"point y", {r.m_bPointYSet, MobText(r.m_point)}},
                  {"background", {r.m_bSetBackground, Color(r.m_backgroundColor, r.m_bTransparent)}},
                  {"names", {r.m_bSetShowNames, std::to_string(r.m_bShowNames)}},
                  {"components", {r.m_bSetShowComponents, std::to_string(r.m_bShowComponents)}},
                  {"xy values", {r.m_bSetShowXYValues, std::to_string(r.m_bShowXYValues)}},
                  {"axes", {r.m_bSetShowAxes, std::to_string(r.m_bShowAxes)}},
                  {"vmin", {r.m_bSetVerticalMin, Number(r.m_verticalMin)}},
                  {"vmax", {r.m_bSetVerticalMax, Number(r.m_verticalMax)}},
                  {"hmin", {r.m_bSetHorizontalMin, Number(r.m_horizontalMin)}},
                  {"hmax", {r.m_bSetHorizontalMax, Number(r.m_horizontalMax)}},
                  {"spacing", {r.m_bSetEqualSpacing, std::to_string(r.m_bEqualSpacing)}},
                  {"footprints", {r.m_bSetShowFootprints, std::to_string(r.m_bShowFootprints)}},
                  {"interval", {r.m_bSetFootprintInterval, std::to_string(r.m_footprintInterval)}},
                  {"trace", {r.m_bSetTrace, std::to_string(r.m_bTrace)}}};
    for (int i = 0; i < 3; ++i) {
        const std::string v = "arrow " + std::to_string(i + 1) + " ";
        const auto& f = r.m_vectorFlags[i];
        // All six settings of an arrow share this one text. A new scale changes the value under
        // "arrow 1 color" as well, and again only the flags tell them apart.
        const std::string arrow = MobText(r.m_vectors[i]) + " scale " + Number(r.m_vectors[i].m_scaleFactor) +
                                  " defined " + std::to_string(r.m_vectors[i].m_vectorDefined);
        // Names are counted from 1, so the flags at index 0 become "arrow 1 x", "arrow 1 y" and so
        // on.
        for (const auto& [name, flag] : {std::pair<const char*, bool>{"x", f.m_bX},
                                         {"y", f.m_bY},
                                         {"name", f.m_bName},
                                         {"scale", f.m_bScaleFactor},
                                         {"color", f.m_bColor},
                                         {"hidden", f.m_bHidden}})
            s[v + name] = {flag, arrow};
    }
    return s;
}

// The names of the settings whose definite flag is on.
inline std::set<std::string> Definite(const Settings& settings) {
    // The values play no part: with min as (true, "5") and max as (false, "0") the result is
    // {min}.
    std::set<std::string> names;
    for (const auto& [name, setting] : settings)
        if (setting.first)
            names.insert(name);
    return names;
}

// The application with a document open, the shell's windows answering the dialogs, and the records
// that went into and came out of the edit's window (the first showing of the dialog name).
class MeterOptionsWorld : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        // Messages left by an earlier test would otherwise be delivered below to the new
        // application.
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        // The application is given the window's bare pointer, so the window is made first and must
        // outlive it.
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        RegisterDialogWindows();
        previous = SetDialogResponder([this](const std::string& dialog, std::any record) {
            // Decided once, before seen is switched on, and kept for the second snapshot; asking
            // again after the window has run would give false. Later showings of the same dialog
            // are answered but not recorded.
            const bool watched = dialog == watchedDialog && !seen;
            if (watched) {
                seen = true;
                before = capture(record);
            }
            const bool answer = RunShellDialog(dialog, record);
            // The record holds a pointer, so capture now reads what the window wrote through it.
            // The snapshot is taken whether the window was confirmed or cancelled.
            if (watched)
                after = capture(record);
            return answer;
        });
    }
    void TearDown() override {
        // The responder refers to this fixture, so it goes first. The application follows before
        // the window it points to, and messages still waiting are dropped last.
        SetDialogResponder(previous);
        app.reset();
        window.reset();
        DeleteAllPendingMessages();
    }

    // Opens a copy of the fixture of the meters folder as the document (a question to save the
    // document before is answered by saving, so the fixture itself is never opened).
    void Open(const std::string& fixture) {
        const std::filesystem::path folder = std::filesystem::path(TestTempRoot()) / "meter-options";
        std::filesystem::create_directories(folder);
        // Overwriting brings back the fixture's own content when a test opens the same name again
        // after the copy was saved with changes.
        std::filesystem::copy_file(FixturePath("documents/meters/" + fixture), folder / fixture,
                                   std::filesystem::copy_options::overwrite_existing);
        const GFileRef file(UTF8ToWideString((folder / fixture).string()));
        std::wstring name;
        ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
        // The pointer is fetched anew after each opening, since the former document's page is no
        // longer the current one.
        page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
    }
    // Keeps the order of the page's list and also finds classes derived from T. A page must be
    // set.
    template <class T> std::vector<GUIObject*> ObjectsOf() const {
        std::vector<GUIObject*> found;
        for (GUIObject* object : page->GetUIObjectList())
            if (dynamic_cast<T*>(object) != nullptr)
                found.push_back(object);
        return found;
    }
    // Nothing here deletes the object; it is handed to the page, and the caller gets a pointer for
    // setting it up.
    template <class T> T* Add() {
        auto* object = new T(page);
        page->InsertObject(object);
        return object;
    }
    // Watches the dialog name's record, of type TRecord.
    template <class TRecord> void Watch(const std::string& dialog) {
        watchedDialog = dialog;
        // Makes the responder record the next showing. The former snapshots stay in place until
        // then, which is why the tests assert seen before they compare anything.
        seen = false;
        capture = [](const std::any& record) {
            // This form of any_cast gives null for a record of another type instead of throwing,
            // and the snapshot is then an empty map.
            auto* const* typed = std::any_cast<TRecord*>(&record);
            return typed != nullptr && *typed != nullptr ? SettingsOf(**typed) : Settings();
        };
    }

    // Message boxes are recorded, not shown.
    StScriptMessageBoxes boxes;
    // Declared before the application, so that even without TearDown the members would be
    // destroyed in the right order, the application first.
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GPage* page = nullptr;
    DialogResponder previous;
    std::string watchedDialog;
    bool seen = false;
    std::function<Settings(const std::any&)> capture;
    Settings before;
    Settings after;
};

} // namespace meteroptions
