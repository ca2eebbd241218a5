// Text pasted into a small data table: any bytes, taken as clipboard text (invalid UTF-8 decodes as
// U+FFFD), pasted at a cell the first byte picks, without a crash, a leak, an endless loop, a failed
// internal check or memory out of proportion to the text.

#include "FuzzSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool kStrings = [] {
        FuzzLoadSourceStrings({"EnglishStrings.txt", "LocalizableStrings.txt"});
        return true;
    }();
    (void)kStrings;
    FuzzAbortOnFailedAssertions();
    if (size == 0)
        return 0;
    const uint8_t pick = data[0];
    const std::wstring text =
        UTF8ToWideString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    {
        GStdObject app(kTypeAppBrain, nullptr);
        auto* world = new GDataWorld(&app);
        app.InsertObject(world);
        auto* document = new GStdObject(kTypeDocument, &app);
        app.InsertObject(document);
        auto* page = new GPage(document);
        document->InsertObject(page);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        std::vector<uint32_t> ids;
        for (int c = 0; c < 3; ++c) {
            GColumn* column = set->CreateDefaultColumn();
            for (int row = 0; row < 5 + c; ++row)
                column->AppendValue(row * 1.5 + c);
            column->m_bProtected = c == 2 && (pick & 0x40) != 0;
            ids.push_back(column->GetID());
        }
        auto* table = new GUITable(page);
        page->InsertObject(table);
        table->SetColumnList(ids, true);
        if ((pick & 0x80) == 0)
            table->SelectCell(ids[pick % 3], (pick >> 2) % 12);
        table->PasteClipData(text, (pick & 0x20) != 0);
        (void)table->GetSelectedTabText();
    }
    return 0;
}
