#pragma once
// The law of the options windows, shared by the files that hold its rows: a row names a dialog and one
// control set to a value other than its current one; the test runs the row's command with the
// dialog's real logic on a control store, answering OK or Cancel, and compares what the object draws
// and what the document saves before and after, and after Undo.

#include "dialogs/OptionStoreSupport.h"

#include "RecordingDrawingTarget.h"
#include "core/GMessenger.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/meters/GUIThermometer.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace optionlaw {

using namespace optionstore;

// The font the user picks in the chooser: every property known.
inline void PickFont(const AnyStore& store, int32_t id, const std::wstring& family, int32_t size, bool bold) {
    SFontButtonFont font;
    font.family = family;
    font.size = size;
    font.bold = bold;
    OSSetFontButtonFont(store.Dialog(), id, font);
}

struct SLawRow {
    const char* what;
    const char* dialog;
    std::vector<std::wstring> shows; // texts of the written form that only the change gives
    // Adds the object the dialog edits and answers its ID.
    std::function<uint32_t(BoxWorld&)> setUp;
    std::function<bool(BoxWorld&, GUIObject*)> run;
    // Plays the dialog named: the change, then what OK answers.
    std::function<bool(const std::string& name, std::any record)> play;
    // The object whose drawing shows the change, when it is not the edited one (a column is drawn by
    // the table that shows it); answers its ID.
    std::function<uint32_t(BoxWorld&)> drawer = nullptr;
    // An automatic fit is made again after Undo, from trial starts of its own: its error may then
    // differ in the last digits, and is not compared.
    bool refits = false;
    // A window whose OK is no undoable change of the document (the file settings) records no step.
    bool undoable = true;
};

// The files' tables of rows, entered by each file for the laws over all rows: a table is asked for only
// when a law runs.
using LawRowTable = const std::vector<SLawRow>& (*)();
inline std::vector<LawRowTable>& LawRowTables() {
    static std::vector<LawRowTable> tables;
    return tables;
}
inline bool EnterLawRows(LawRowTable table) {
    LawRowTables().push_back(table);
    return true;
}

// The written form with the contents of every fit error element left out.
inline std::wstring WithoutFitErrors(std::wstring text) {
    const std::wstring open = L"<CurveFitError>", close = L"</CurveFitError>";
    for (size_t from = text.find(open); from != std::wstring::npos; from = text.find(open, from + 1)) {
        const size_t to = text.find(close, from);
        if (to == std::wstring::npos)
            break;
        text.erase(from + open.size(), to - from - open.size());
    }
    return text;
}

// A histogram set up as the insert command sets it up: it counts the run's last column.
inline uint32_t AddHistogram(BoxWorld& world) {
    auto* histogram = new GUIGraphHistogram(world.page);
    world.page->InsertObject(histogram);
    histogram->Message(kMsgObjectSetUpNew, nullptr);
    DeliverAllPendingMessages();
    return histogram->GetID();
}

// The graph's legend box, listing its column.
inline uint32_t AddLegend(BoxWorld& world) {
    world.graph->Message(kMsgGraphLegendOn, nullptr);
    const std::vector<GUIObject*> boxes = world.graph->GetSubordinateObjects(kTypePageHelperLegend);
    return boxes.empty() ? 0 : boxes.front()->GetID();
}

template <bool (GPage::*Edit)(const std::vector<GUIObject*>&)>
std::function<bool(BoxWorld&, GUIObject*)> PageEdit() {
    return [](BoxWorld& world, GUIObject* object) { return (world.page->*Edit)({object}); };
}

// One dialog's play: its logic on a store with the given controls.
template <class Logic, class Record>
std::function<bool(const std::string&, std::any)>
One(std::function<void(Logic&, const AnyStore&)> user, std::vector<int32_t> colorButtons = {},
    std::vector<int32_t> trees = {}, std::vector<int32_t> fontButtons = {}) {
    auto play = Play<Logic, Record>(std::move(user), std::move(colorButtons), std::move(trees),
                                    std::move(fontButtons));
    return [play](const std::string&, std::any record) { return play(record); };
}

inline std::vector<double> Corners(const GRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A thermometer that OK must leave where it stood, beside a graph it is not linked to.
inline void KeepsItsPlace(BoxWorld& world, GUIObject* object, const GRect& bounds, const GRect& graphBounds) {
    auto* thermometer = dynamic_cast<GUIThermometer*>(object);
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(Corners(thermometer->GetXBounds()), Corners(bounds)) << "the thermometer stays put";
    EXPECT_TRUE(thermometer->GetYLinkIDs().empty()) << "and unlinked";
    EXPECT_EQ(Corners(world.graph->GetXBounds()), Corners(graphBounds)) << "the graph keeps its size";
}

// A recording target that records a turned string as a text as well: the fit boxes draw their lines so.
class LawDrawingTarget : public RecordingDrawingTarget {
public:
    void DrawRotatedString(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                           const GRealPoint& point, const GRect& clip) override {
        DrawStringInRect(context, font, text, GRect(point.x, point.y, clip.right, clip.bottom));
    }
};

inline GXDrawingContext MakeLawContext(std::shared_ptr<LawDrawingTarget>& target) {
    target = std::make_shared<LawDrawingTarget>();
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, 10.0, 8.0), GRect(0.0, 0.0, 720.0, 576.0));
    context.SetTarget(target);
    context.SetOutputResolution(72);
    return context;
}

// A page object laid out and drawn afresh, twice: a graph's areas settle on the text widths its first
// drawing measured.
inline std::shared_ptr<LawDrawingTarget> DrawnAfresh(GUIObject& element) {
    std::shared_ptr<LawDrawingTarget> target;
    for (int pass = 0; pass < 2; ++pass) {
        GXDrawingContext context = MakeLawContext(target);
        element.ResizeElementAreas(context);
        element.OSDrawUncached(context);
    }
    return target;
}

// What a page object draws, or a page with its visible objects, fonts and colours of the texts
// included.
inline std::string Drawn(GStdObject* object) {
    std::vector<std::shared_ptr<LawDrawingTarget>> targets;
    if (auto* page = dynamic_cast<GPage*>(object)) {
        targets.emplace_back();
        GXDrawingContext context = MakeLawContext(targets.back());
        page->XDraw(context);
        for (GUIObject* element : page->GetUIObjectList())
            if (element->IsVisible())
                targets.push_back(DrawnAfresh(*element));
    } else if (auto* element = dynamic_cast<GUIObject*>(object)) {
        targets.push_back(DrawnAfresh(*element));
    }
    std::string text;
    for (const std::shared_ptr<LawDrawingTarget>& target : targets) {
        text += target->Text();
        for (const SRecordedDrawing& op : target->Operations())
            for (const GFontSpec& font : op.fonts)
                text += WideToUTF8String(font.m_name) + " " + std::to_string(font.m_size) + " styles " +
                        std::to_string(font.m_styles[GFontSpec::kStyleBold]) +
                        std::to_string(font.m_styles[GFontSpec::kStyleItalic]) +
                        std::to_string(font.m_styles[GFontSpec::kStyleUnderline]) + " justified " +
                        std::to_string(font.m_justification) + " colour " + std::to_string(font.m_color.red) +
                        " " + std::to_string(font.m_color.green) + " " + std::to_string(font.m_color.blue) +
                        "\n";
    }
    return text;
}

// The first object of the kind on the world's current page; its ID, 0 when there is none.
template <class Object> uint32_t FirstOnPage(BoxWorld& world) {
    for (GUIObject* object : world.w.brain->GetDocument()->GetCurrentPage()->GetUIObjectList())
        if (dynamic_cast<Object*>(object) != nullptr)
            return object->GetID();
    return 0;
}

inline void PrintTo(const SLawRow& row, std::ostream* out) {
    *out << row.what;
}

inline std::string RowName(const ::testing::TestParamInfo<SLawRow>& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class OptionWindowLawTest : public ::testing::TestWithParam<SLawRow> {
protected:
    // Runs the row's command with its dialog played, answering OK or Cancel; what the command answered.
    bool Run(BoxWorld& world, uint32_t id, bool confirm) {
        const SLawRow& row = GetParam();
        std::vector<std::string> opened;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            opened.push_back(name);
            const bool ok = row.play(name, record);
            return name == row.dialog ? ok && confirm : ok;
        });
        const bool ran = row.run(world, dynamic_cast<GUIObject*>(GetObjectByID(id)));
        DeliverAllPendingMessages();
        EXPECT_FALSE(opened.empty());
        if (!opened.empty())
            EXPECT_EQ(opened.front(), row.dialog);
        return ran;
    }
    // The ID of the object whose drawing shows the row's change.
    uint32_t DrawerID(BoxWorld& world, uint32_t id) const {
        const SLawRow& row = GetParam();
        return row.drawer ? row.drawer(world) : id;
    }
};

// A data-world command answers nothing: it applied the dialog when the object's written form changed.
inline std::function<bool(BoxWorld&, GUIObject*)> Changes(std::function<uint32_t(BoxWorld&)> edited,
                                                          std::function<void(BoxWorld&, uint32_t)> command) {
    return [edited, command](BoxWorld& world, GUIObject*) {
        const uint32_t id = edited(world);
        const std::wstring before = Written(GetObjectByID(id));
        command(world, id);
        return Written(GetObjectByID(id)) != before;
    };
}

} // namespace optionlaw
