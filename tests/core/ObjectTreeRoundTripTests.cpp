// A tree holding every kind of document element of the object model, written, read back and written
// again, must give the same text to the byte.
#include "core/GFileIO.h"
#include "core/GFontSpec.h"
#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GStyledText.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GVectorUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// A data object in its own block, as columns are written.
class TDataColumn : public GKRXData {
public:
    explicit TDataColumn(GStdObject* parent) : GKRXData(kTypeDataColumn, parent) {}
    void WriteToXKDXStream(std::wostream& out) override {
        WriteStartTag(out, kTagDataColumn, true);
        GKRXData::WriteToXKDXStream(out);
        WriteEndTag(out, kTagDataColumn, true);
    }
};

// A text box: its font, its text and the text's style runs.
class TTextObject : public GStdObject {
public:
    explicit TTextObject(GStdObject* parent) : GStdObject(kTypePage, parent) {}
    void WriteToXKDXStream(std::wostream& out) override {
        WriteStartTag(out, kTagPageText, true);
        GStdObject::WriteToXKDXStream(out);
        fFont.WriteToXKDXStream(out);
        WriteStartTag(out, kTagTextText, false);
        out << CopyWithCharactersEscaped(fText.m_text, true);
        WriteEndTag(out, kTagTextText, false);
        fText.WriteStyleRuns(out);
        WriteEndTag(out, kTagPageText, true);
    }
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        switch (tag) {
        case kTagFont:
            fFont.ReadFromFile(reader);
            return true;
        case kTagTextText:
            fText.SetText(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)), fFont);
            return true;
        case kTagStyleRun:
            return fText.ProcessTag(reader, tag);
        default:
            return GStdObject::ProcessTag(reader, tag);
        }
    }
    GFontSpec fFont;
    GStyledText fText;
};

// An animated display: one point and its arrows.
class TAnimatedDisplay : public GStdObject {
public:
    explicit TAnimatedDisplay(GStdObject* parent) : GStdObject(kTypePage, parent) {}
    void WriteToXKDXStream(std::wostream& out) override {
        WriteStartTag(out, kTagPageAnimatedMeter, true);
        GStdObject::WriteToXKDXStream(out);
        fPoint.WriteToXKDXStream(out);
        for (GArrow& arrow : fArrows)
            arrow.WriteToXKDXStream(out);
        WriteEndTag(out, kTagPageAnimatedMeter, true);
    }
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        switch (tag) {
        case kTagAnimatedMeterPoint:
            fPoint.ReadFromFile(reader);
            return true;
        case kTagAnimatedMeterArrow:
            fArrows.emplace_back();
            fArrows.back().ReadFromFile(reader);
            return true;
        default:
            return GStdObject::ProcessTag(reader, tag);
        }
    }
    GPoint fPoint;
    std::vector<GArrow> fArrows;
};

// The top of the tree: its own base elements, then each child's block.
class TPage : public GStdObject {
public:
    TPage() : GStdObject(kTypePage, nullptr) {}
    void WriteToXKDXStream(std::wostream& out) override {
        WriteStartTag(out, kTagPage, true);
        GStdObject::WriteToXKDXStream(out);
        for (GStdObject* child : GetChildList())
            child->WriteToXKDXStream(out);
        WriteEndTag(out, kTagPage, true);
    }
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        GStdObject* child = nullptr;
        if (tag == kTagDataColumn)
            child = new TDataColumn(this);
        else if (tag == kTagPageText)
            child = new TTextObject(this);
        else if (tag == kTagPageAnimatedMeter)
            child = new TAnimatedDisplay(this);
        else
            return GStdObject::ProcessTag(reader, tag);
        InsertObject(child);
        child->ReadFromFile(reader);
        return true;
    }
};

std::unique_ptr<TPage> BuildTree() {
    auto page = std::make_unique<TPage>();

    auto* column = new TDataColumn(page.get());
    page->InsertObject(column);
    column->SetName(L"Temperature <°C> & \"more\"", false);
    column->m_shortName = L"T";
    column->m_color = GetStandardColor(12);
    column->m_precision = 3;
    column->m_bAutomaticDecimal = false;
    column->m_bThickLines = true;

    auto* text = new TTextObject(page.get());
    page->InsertObject(text);
    text->fFont.m_size = 14;
    text->fFont.m_rotation = 0.1;
    text->fText.SetText(L"Line one\nline <two> & ünïcödé", text->fFont);
    GFontSpec bold = text->fFont;
    bold.m_styles[GFontSpec::kStyleBold] = true;
    bold.m_color = GXColor(0xffff, 0, 0x8000);
    text->fText.m_runs = {GStyleRun(0, 4, text->fFont), GStyleRun(4, 20, bold),
                          GStyleRun(20, 29, text->fFont)};

    auto* display = new TAnimatedDisplay(page.get());
    page->InsertObject(display);
    display->fPoint.m_fixedX = false;
    display->fPoint.m_xComponentID = static_cast<int32_t>(column->GetID());
    display->fPoint.m_fixedYValue = -9.81;
    display->fArrows.resize(2);
    display->fArrows[0].m_name = L"Velocity & <v>";
    display->fArrows[0].m_scaleFactor = 1.0 / 3.0;
    display->fArrows[1].m_hidden = true;
    display->fArrows[1].m_vectorDefined = true;
    display->fArrows[1].m_color.alpha = 0x7000;

    page->SetVisible(false);
    page->AddListener(display->GetID());
    page->AddListener(column->GetID());
    column->AddListener(text->GetID());
    column->AddListener(99999); // no such object: dropped when written
    return page;
}

std::wstring Write(GStdObject& object) {
    std::wostringstream out;
    object.WriteToXKDXStream(out);
    return out.str();
}

std::unique_ptr<TPage> Read(const std::wstring& text) {
    auto page = std::make_unique<TPage>();
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

} // namespace

TEST(ObjectTreeRoundTripTest, WrittenTreesReadBackToTheSameText) {
    std::unique_ptr<TPage> tree = BuildTree();
    const std::wstring first = Write(*tree);
    for (const wchar_t* part : {L"<BroadcastTo>2 ", L"<Visible>0</Visible>", L"<StyleRun>", L"<Font>",
                                L"<AnimatedMeterArrow>", L"<DataObjectName>"})
        EXPECT_NE(first.find(part), std::wstring::npos) << part;

    tree.reset(); // the IDs are free again, so the objects read keep them
    std::unique_ptr<TPage> read = Read(first);
    ASSERT_EQ(read->GetChildCount(), 3u);
    EXPECT_EQ(Write(*read), first);

    auto* text = dynamic_cast<TTextObject*>(read->GetChildAtIndex(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fText.m_text, L"Line one\nline <two> & ünïcödé");
    EXPECT_EQ(text->fText.m_runs.size(), 3u);
}
