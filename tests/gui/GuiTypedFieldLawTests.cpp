// The law over the typed fields of the options windows under Xvfb: every text field the window, built
// from its layout resource, shows and lets the user type in is found in the window's own control
// table and given letters, an empty text, NaN, 1e308, 1e400 and a negative number in turn, then OK.
// Each is either taken as typed (the window closes without a word and shows the same value when it
// opens again) or refused with a message, the window open on the field with the text as typed, the
// object unchanged after Cancel. A value is never replaced by another without a word.
#include "GuiDialogSupport.h"
#include "GuiMeterOptionsWorld.h"

#include "app/GDocument.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SMathConstant.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/notebook.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <sstream>

using namespace guidialog;
using namespace meteroptions;

namespace {

const char* const kTyped[] = {"abc", "", "nan", "1e308", "1e400", "-5"};

std::wstring Written(GStdObject* object) {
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

// The text as a whole number, NaN when it is none.
double WholeNumber(const std::string& text) {
    const std::wstring wide = UTF8ToWideString(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.c_str(), &end);
    return wide.empty() || end == nullptr || *end != L'\0' ? std::nan("") : value;
}

// Whether what the window shows again is what was typed: the same text, or the same finite number.
bool ShownAsTyped(const std::string& typed, const std::string& shown) {
    if (typed == shown)
        return true;
    const double a = WholeNumber(typed), b = WholeNumber(shown);
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// The notebook of a window with pages, or null.
Gtk::Notebook* FindNotebook(Gtk::Widget* widget) {
    if (auto* notebook = dynamic_cast<Gtk::Notebook*>(widget))
        return notebook;
    if (auto* container = dynamic_cast<Gtk::Container*>(widget))
        for (Gtk::Widget* child : container->get_children())
            if (Gtk::Notebook* found = FindNotebook(child))
                return found;
    return nullptr;
}

// A text field and the page of the window it is on (-1: a window without pages).
struct SField {
    int page;
    int32_t id;
};

// Shows the page of the window (nothing for -1).
void ShowPage(LXDialog& dialog, int page) {
    if (Gtk::Notebook* notebook = FindNotebook(&dialog); notebook != nullptr && page >= 0) {
        notebook->set_current_page(page);
        RunMainLoopFor(20);
    }
}

// The text fields of the window the user can type in as it opens: on each of its pages in turn,
// those shown, sensitive and editable there.
std::vector<SField> TypedFields(LXDialog& dialog) {
    std::vector<SField> fields;
    Gtk::Notebook* notebook = FindNotebook(&dialog);
    const int pages = notebook != nullptr ? notebook->get_n_pages() : 0;
    for (int page = pages > 0 ? 0 : -1; page < pages; ++page) {
        ShowPage(dialog, page);
        for (const auto& [id, kind] : ControlKinds(dialog)) {
            auto* entry = ControlAs<Gtk::Entry>(dialog, id);
            if (kind == "entry" && entry != nullptr && entry->get_visible() && entry->is_sensitive() &&
                entry->is_drawable() && entry->get_editable() &&
                std::none_of(fields.begin(), fields.end(), [id = id](const SField& f) { return f.id == id; }))
                fields.push_back({page, id});
        }
    }
    return fields;
}

bool PressOK(LXDialog& dialog) {
    int response = 0;
    sigc::connection watch = dialog.signal_response().connect([&response](int r) { response = r; });
    Click(dialog, LXDialog::kOKButtonID);
    watch.disconnect();
    return response == Gtk::RESPONSE_OK;
}

struct SWindowRow {
    std::string what;
    // Puts the object the window edits on the page (or answers the document, for a window of the
    // document's own) and answers it.
    std::function<GStdObject*(class TypedFieldLawTest&)> make;
    std::function<bool(GPage*, GStdObject*)> edit;
    bool hasFields = true;
};

class TypedFieldLawTest : public MeterOptionsWorld {
public:
    // Undo may rebuild the page's objects: they are found again by their IDs.
    GUIObject* Thermometer() const { return ObjectsOf<GUIThermometer>().front(); }
    GUIObject* Graph() const { return dynamic_cast<GUIObject*>(GetObjectByID(graphID)); }
    GColumn* temperature = nullptr;
    uint32_t graphID = 0;
    template <class T> T* AddOnPage() { return Add<T>(); }
    GPage* CurrentPage() const { return page; }
    GDocument* Document() const { return app->GetDocument(); }

protected:
    void SetUp() override {
        MeterOptionsWorld::SetUp();
        Open("thermometer_fahrenheit.ckdx");
        auto* thermometer = dynamic_cast<GUIThermometer*>(ObjectsOf<GUIThermometer>().front());
        ASSERT_NE(thermometer, nullptr);
        temperature = thermometer->GetColumn();
        ASSERT_NE(temperature, nullptr);
        auto* set = dynamic_cast<GDataSet*>(temperature->GetParent());
        auto* graph = Add<GUIGraphCartesian>();
        graphID = graph->GetID();
        graph->SetXBounds(GRect(2.5, 0.5, 7.5, 4.5));
        graph->SetXColumn(set->GetColumnIDs(true).front(), true);
        graph->AddYColumn(temperature->GetID(), 0);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
    }

    // Opens the window on the object, plays the user on it, and answers what the edit answered.
    bool Edit(const SWindowRow& row, uint32_t id, std::function<void(LXDialog&)> play) {
        GStdObject* object = GetObjectByID(id);
        EXPECT_NE(object, nullptr);
        if (object == nullptr)
            return false;
        // The double-click route opens the options of the selected objects of the type.
        if (auto* element = dynamic_cast<GUIObject*>(object)) {
            page->SelectAll(false);
            element->SetSelected(true);
        }
        bool shown = false;
        sigc::connection when = WhenShown<LXDialog>([&](LXDialog& d) {
            shown = true;
            play(d);
        });
        const bool edited = row.edit(page, object);
        when.disconnect();
        DeliverAllPendingMessages();
        EXPECT_TRUE(shown) << "the window opened";
        return edited;
    }

    void Law(const SWindowRow& row) {
        GStdObject* object = row.make(*this);
        ASSERT_NE(object, nullptr);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        const uint32_t id = object->GetID();
        std::vector<SField> fields;
        Edit(row, id, [&](LXDialog& d) {
            fields = TypedFields(d);
            Click(d, LXDialog::kCancelButtonID);
        });
        if (row.hasFields)
            EXPECT_FALSE(fields.empty()) << "the window has fields to type in";
        for (const SField& each : fields) {
            const int onPage = each.page;
            const int32_t field = each.id;
            for (const char* typed : kTyped) {
                SCOPED_TRACE(testing::Message()
                             << "field " << field << " on page " << onPage << " typed \"" << typed << "\"");
                const std::wstring before = Written(GetObjectByID(id));
                const size_t told = boxes.Requests().size();
                const size_t undo = app->GetUndoCount();
                bool closed = false, focused = false, kept = false;
                Edit(row, id, [&](LXDialog& d) {
                    ShowPage(d, onPage);
                    auto* entry = ControlAs<Gtk::Entry>(d, field);
                    ASSERT_NE(entry, nullptr);
                    entry->set_text(typed);
                    closed = PressOK(d);
                    if (closed)
                        return;
                    focused = d.get_focus() == entry;
                    kept = entry->get_text() == typed;
                    Click(d, LXDialog::kCancelButtonID);
                });
                const bool said = boxes.Requests().size() > told;
                if (!closed) {
                    EXPECT_TRUE(said) << "a refusal says what the field takes";
                    EXPECT_TRUE(focused) << "the window stays open on the field, told: "
                                         << (said ? WideToUTF8String(boxes.Requests().back().message) : "");
                    EXPECT_TRUE(kept) << "the field keeps what was typed";
                    EXPECT_EQ(Written(GetObjectByID(id)), before) << "Cancel changes nothing";
                    continue;
                }
                if (!said) {
                    std::string shown;
                    Edit(row, id, [&](LXDialog& d) {
                        if (auto* entry = ControlAs<Gtk::Entry>(d, field))
                            shown = entry->get_text();
                        Click(d, LXDialog::kCancelButtonID);
                    });
                    EXPECT_TRUE(ShownAsTyped(typed, shown))
                        << "taken without a word, the window shows \"" << shown << "\" again";
                }
                while (app->GetUndoCount() > undo) {
                    app->DoAppUndo();
                    DeliverAllPendingMessages();
                }
                page = app->GetDocument()->GetCurrentPage();
            }
        }
    }
};

GUIObject* Element(GStdObject* object) {
    return dynamic_cast<GUIObject*>(object);
}

template <class Meter> GStdObject* AddMeter(TypedFieldLawTest& world) {
    auto* meter = world.AddOnPage<Meter>();
    meter->SetColumnID(world.temperature->GetID());
    return meter;
}

// The options windows the page opens on the objects of the fixture, each on one object.
const std::vector<SWindowRow>& Rows() {
    static const std::vector<SWindowRow> rows = {
        {"thermometer", [](TypedFieldLawTest& w) { return w.Thermometer(); },
         [](GPage* p, GStdObject* o) { return p->EditThermometerOptions({Element(o)}); }},
        {"digital meter with its alarm on",
         [](TypedFieldLawTest& w) -> GStdObject* {
             auto* meter = dynamic_cast<GUIDigitalMeter*>(AddMeter<GUIDigitalMeter>(w));
             SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
             options.m_bAlarmEnabledSet = options.m_AlarmEnabled = true;
             meter->SetSGUIDigitalMeterDlgOptions(options);
             return meter;
         },
         [](GPage* p, GStdObject* o) { return p->EditDigitalMeterOptions({Element(o)}); }},
        {"gauge", &AddMeter<GUIGauge>,
         [](GPage* p, GStdObject* o) { return p->EditGaugeOptions({Element(o)}); }},
        {"animated display",
         [](TypedFieldLawTest& w) -> GStdObject* { return w.AddOnPage<GUIAnimatedMeter>(); },
         [](GPage* p, GStdObject* o) { return p->EditAnimatedMeterOptions({Element(o)}); }},
        {"graph X axis", [](TypedFieldLawTest& w) { return w.Graph(); },
         [](GPage* p, GStdObject* o) { return p->EditGraphXAxisOptions({Element(o)}); }},
        {"math constants of the document",
         [](TypedFieldLawTest& w) -> GStdObject* {
             SMathConstantList constants = w.Document()->GetMathConstants();
             constants.push_back(SMathConstant());
             constants.back().name = L"g";
             constants.back().value = 9.8;
             constants.back().increment = 0.1;
             constants.back().editable = true;
             w.Document()->SetMathConstants(constants);
             return w.Document();
         },
         [](GPage*, GStdObject* document) {
             document->Message(kMsgDocEditMathConstants, nullptr);
             return true;
         }},
        {"graph Y axis", [](TypedFieldLawTest& w) { return w.Graph(); },
         [](GPage* p, GStdObject* o) { return p->EditGraphYAxisOptions({Element(o)}); }},
    };
    return rows;
}

// The object an Insert command makes, as the user makes it (its window ends a text's edit first).
GUIObject* Insert(TypedFieldLawTest& world, int32_t command) {
    GPage* page = world.CurrentPage();
    std::vector<uint32_t> before;
    for (GUIObject* object : page->GetUIObjectList())
        before.push_back(object->GetID());
    page->OnInsertCommand(command, nullptr);
    DeliverAllPendingMessages();
    for (GUIObject* object : page->GetUIObjectList())
        if (std::find(before.begin(), before.end(), object->GetID()) == before.end()) {
            object->EndLocalEdit(true);
            return object;
        }
    return nullptr;
}

// A window for every object the Insert menu makes, opened by the double-click route, beside the
// windows of a graph's parts and of a meter's alarm, which no insert opens as such.
std::vector<SWindowRow> InsertRows() {
    std::vector<SWindowRow> rows;
    for (const auto& [command, type] : GPage::InsertCommandTypes()) {
        // A picture or movie starts with a file chooser and has no typed fields; an annotation goes
        // onto a graph, whose window its own row holds.
        if (type == kTypePageQTPicture || type == kTypePageQTMovie || type == kTypePageTextAnnotation)
            continue;
        const int32_t typeCode = type;
        rows.push_back(
            {"insert command " + std::to_string(command),
             [command = command](TypedFieldLawTest& w) -> GStdObject* { return Insert(w, command); },
             [typeCode](GPage* p, GStdObject*) {
                 p->EditSelectedObjectsOfType(typeCode, false, false);
                 return true;
             },
             false});
    }
    return rows;
}

TEST_F(TypedFieldLawTest, EveryTypedFieldTakesAValueAsTypedOrRefusesItOnTheField) {
    for (const SWindowRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        Law(row);
    }
}

TEST_F(TypedFieldLawTest, EveryWindowOfAnInsertedObjectHoldsTheLawOnItsTypedFields) {
    const std::vector<SWindowRow> rows = InsertRows();
    ASSERT_GT(rows.size(), 8u);
    for (const SWindowRow& row : rows) {
        SCOPED_TRACE(row.what);
        Law(row);
    }
}

} // namespace
