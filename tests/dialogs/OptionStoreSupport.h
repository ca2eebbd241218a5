#pragma once
// What the tests of the options commands share: a control store that stands for any options dialog,
// a responder that plays a dialog's logic on it, and an object's written form.

#include "dialogs/analysis/HelperBoxOptionsTestSupport.h"

#include <any>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace optionstore {

using namespace helperboxoptions;

// A dialog's controls: an edit for every ID the options dialogs use, a colour button or a column
// tree where the logic needs one; once the logic has filled them, a control it gave items is a
// pop-up.
class AnyStore {
public:
    explicit AnyStore(const std::vector<int32_t>& colorButtons = {}, const std::vector<int32_t>& trees = {},
                      const std::vector<int32_t>& fontButtons = {})
        : fDialog(OSNewDialogStore()) {
        for (int32_t id = 100; id <= 3000; ++id)
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : colorButtons)
            OSAddControl(fDialog, id, EControlKind::kColorButton);
        for (int32_t id : trees)
            OSAddControl(fDialog, id, EControlKind::kColumnTree);
        for (int32_t id : fontButtons)
            OSAddControl(fDialog, id, EControlKind::kFontButton);
    }
    ~AnyStore() { OSDeleteDialogStore(fDialog); }
    AnyStore(const AnyStore&) = delete;
    AnyStore& operator=(const AnyStore&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }
    SControlState& operator[](int32_t id) const { return *OSControlState(fDialog, id); }
    void Filled() const {
        for (int32_t id = 100; id <= 3000; ++id)
            if (SControlState* control = OSControlState(fDialog, id);
                control->kind == EControlKind::kText && !control->items.empty())
                control->kind = EControlKind::kPopup;
    }
    void Type(int32_t id, const std::wstring& text) const { OSSetControlText(fDialog, id, text); }
    void Click(int32_t id, bool checked) const { OSTriStateSetState(fDialog, id, true, checked); }
    // Picks the last row of a pop-up the logic filled, or the given one.
    void PickLast(int32_t id) const { Pick(id, static_cast<int32_t>((*this)[id].items.size()) - 1); }
    void Pick(int32_t id, int32_t row) const {
        SControlState& popup = (*this)[id];
        ASSERT_LT(row, static_cast<int32_t>(popup.items.size()));
        ASSERT_NE(popup.popupIndex, row);
        popup.popupIndex = row;
    }
    // Chooses a column (the first unless told) of the first data set a column tree offers.
    void ChooseColumn(int32_t tree, size_t index = 0) const {
        const std::vector<uint32_t>& sets = (*this)[tree].treeDataSets;
        ASSERT_FALSE(sets.empty());
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(sets.front()));
        ASSERT_NE(set, nullptr);
        const std::vector<uint32_t> columns = set->GetColumnIDs(true);
        ASSERT_LT(index, columns.size());
        OSSelectColumnTreeIDs(fDialog, tree, {columns[index]});
    }

private:
    SPlatformDialog* fDialog;
};

// Opens the logic on the record, lets the user change one setting, and presses OK.
template <class Logic, class Record>
inline std::function<bool(std::any)>
Play(std::function<void(Logic&, const AnyStore&)> user, std::vector<int32_t> colorButtons = {},
     std::vector<int32_t> trees = {}, std::vector<int32_t> fontButtons = {}) {
    return [user, colorButtons, trees, fontButtons](std::any record) {
        AnyStore store(colorButtons, trees, fontButtons);
        Logic logic;
        logic.Initialize(store.Dialog(), std::any_cast<Record*>(record));
        store.Filled();
        user(logic, store);
        return logic.OnOK();
    };
}

// What the object writes, without the document's modification time: a run that crosses a minute
// would otherwise differ there alone.
inline std::wstring Written(GStdObject* object) {
    std::wostringstream out;
    if (object != nullptr)
        object->WriteToXKDXStream(out);
    std::wstring text = out.str();
    const std::wstring open = L"<ModifiedDateTime>", close = L"</ModifiedDateTime>";
    const size_t from = text.find(open);
    const size_t to = from == std::wstring::npos ? from : text.find(close, from);
    if (to != std::wstring::npos)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

// A new object of the kind on the world's page (a meter showing the world's y column); answers its ID.
template <class Object> uint32_t AddToPage(BoxWorld& world) {
    auto* object = new Object(world.page);
    world.page->InsertObject(object);
    return object->GetID();
}

template <class Meter> uint32_t AddMeter(BoxWorld& world) {
    auto* meter = new Meter(world.page);
    world.page->InsertObject(meter);
    meter->SetColumnID(world.y->GetID());
    return meter->GetID();
}

} // namespace optionstore
