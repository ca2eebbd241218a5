// Menu enabling: the rows of the File menu.
#include "app/GMenuEnabling.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/GKDXBrain.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"

#include <initializer_list>

namespace {

bool IsOneOf(const std::wstring& code, std::initializer_list<const wchar_t*> codes) {
    for (const wchar_t* candidate : codes)
        if (code == candidate)
            return true;
    return false;
}
} // namespace

bool HaveValidDataSets() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDataWorld* world = app != nullptr ? app->GetDataWorld() : nullptr;
    if (world == nullptr)
        return false;
    for (uint32_t id : world->GetChildIDVector()) {
        const GDataSet* dataSet = world->GetDataSetByID(id);
        if (dataSet != nullptr && !dataSet->GetColumnIDs(true).empty())
            return true;
    }
    return false;
}

bool IsMenuItemEnabled(const std::wstring& code) {
    const GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr || app->GetKDXBrainObject() == nullptr || app->GetDocument() == nullptr ||
        app->GetDataWorld() == nullptr)
        return false;
    GPage* page = GetCurrentPageObject(app);
    if (page == nullptr)
        return false;
    const bool collecting = app->GetKDXBrainObject()->IsCollecting();
    const GDocument& document = *app->GetDocument();

    if (IsOneOf(code, {L"FNew", L"FOpN", L"FSas", L"Quit"}))
        return true;
    if (code == L"Rcnt") {
        const GPreferences* prefs = app->GetPreferences();
        return prefs != nullptr && prefs->m_bShowMostRecentFiles && !prefs->GetRecentFileNames().empty();
    }
    if (code == L"FSav")
        return document.IsModified() &&
               (!document.IsStationery() || document.GetFileRef().GetPathName().empty());
    if (IsOneOf(code, {L"ImTI", L"ImQP", L"ImTx", L"ImCV", L"ImLO", L"ExTx", L"EGIS", L"ExCS", L"PgSe",
                       L"PrOp", L"Prvw", L"Prin", L"Pref", L"fset"}))
        return !collecting;
    if (code == L"EGoo")
        return !collecting && app->GetDataWorld()->GetValidValueColumnIDs().size() >= 2;
    if (code == L"PrDt")
        return !collecting && !page->GetObjectIDsOfType(kTypePageTable).empty();
    if (code == L"PrGr") {
        bool graphs = false;
        for (int32_t type :
             {int32_t(kTypePageGraphCartesian), int32_t(kTypePageGraphHistogram), int32_t(kTypePageGraphFFT)})
            graphs = graphs || !page->GetObjectIDsOfType(type).empty();
        return !collecting && graphs;
    }
    // The handheld file commands and the audio commands need device and graph support that is not
    // here yet; the other menus come with their own rows.
    return false;
}
