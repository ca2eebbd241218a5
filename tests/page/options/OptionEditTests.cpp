// The common pattern of options edits: merge, dialog, undo step, apply, announce.
#include "PageTestSupport.h"

#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SShapeRecord {
    bool m_bNameCommon = true;
    std::wstring m_name;
    bool m_bWidthCommon = true;
    double m_width = 0.0;
    uint8_t m_colorCommon = 1;
    GXColor m_color;
};

class Shape : public PlainObject {
public:
    explicit Shape(GStdObject* parent) : PlainObject(parent) {}
    void OptionsChanged() override { ++fOptionsChanged; }
    std::wstring fName;
    double fWidth = 1.0;
    GXColor fColor;
    int fOptionsChanged = 0;
};

SOptionEditKind<SShapeRecord, Shape> ShapeKind() {
    SOptionEditKind<SShapeRecord, Shape> kind;
    kind.editName = L"EditShapeOptions";
    kind.dialogName = "OSShapeOptionsDialog";
    kind.undoKey = L"IDSX_ONSHAPEOPTIONS";
    kind.get = [](Shape& shape, SShapeRecord& record) {
        record.m_name = shape.fName;
        record.m_width = shape.fWidth;
        record.m_color = shape.fColor;
    };
    kind.merge = [](SShapeRecord& reference, const SShapeRecord& other) {
        MergeOptionEntry(reference.m_bNameCommon, reference.m_name, other.m_name);
        MergeOptionEntry(reference.m_bWidthCommon, reference.m_width, other.m_width);
        MergeOptionEntry(reference.m_colorCommon, reference.m_color, other.m_color);
    };
    kind.set = [](Shape& shape, const SShapeRecord& record) {
        if (record.m_bNameCommon)
            shape.fName = record.m_name;
        if (record.m_bWidthCommon)
            shape.fWidth = record.m_width;
        if (record.m_colorCommon != 0)
            shape.fColor = record.m_color;
    };
    return kind;
}

struct OptionEditTest : ::testing::Test {
    PageWorld world;
    Shape* Add(const std::wstring& name, double width) {
        auto* shape = world.Add<Shape>(GRect(0.0, 0.0, 1.0, 1.0));
        shape->fName = name;
        shape->fWidth = width;
        return shape;
    }
};

TEST_F(OptionEditTest, MergedFlagsShowWhatTheObjectsShare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, double>> objects;
        bool nameCommon, widthCommon;
    } cases[] = {
        {"one object", {{L"a", 1.0}}, true, true},
        {"width differs", {{L"a", 1.0}, {L"a", 2.0}}, true, false},
        {"cleared by the second stays cleared", {{L"a", 1.0}, {L"b", 1.0}, {L"a", 1.0}}, false, true},
        {"NaNs differ", {{L"a", nan}, {L"a", nan}}, true, false},
        {"texts differ in length", {{L"a", 1.0}, {L"ab", 1.0}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageWorld local;
        std::vector<GUIObject*> list;
        for (const auto& [name, width] : c.objects) {
            auto* shape = local.Add<Shape>(GRect(0.0, 0.0, 1.0, 1.0));
            shape->fName = name;
            shape->fWidth = width;
            list.push_back(shape);
        }
        SShapeRecord shown;
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            shown = *std::any_cast<SShapeRecord*>(record);
            return false;
        });
        EXPECT_FALSE(RunOptionEdit(list, ShapeKind()));
        EXPECT_EQ(shown.m_bNameCommon, c.nameCommon);
        EXPECT_EQ(shown.m_bWidthCommon, c.widthCommon);
        EXPECT_EQ(shown.m_name, c.objects.front().first);
    }
}

TEST_F(OptionEditTest, ColoursDifferingOnlyInOpacityAreEqual) {
    Shape* a = Add(L"a", 1.0);
    Shape* b = Add(L"a", 1.0);
    a->fColor = GXColor(10, 20, 30);
    b->fColor = GXColor(10, 20, 30);
    b->fColor.alpha = 40;
    b->fColor.standardIndex = kCustomColor;
    uint8_t common = 9;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        common = std::any_cast<SShapeRecord*>(record)->m_colorCommon;
        return false;
    });
    RunOptionEdit({a, b}, ShapeKind());
    EXPECT_EQ(common, 1);
}

TEST_F(OptionEditTest, OkAppliesSharedEntriesUnderOneUndoStepAndAnnounces) {
    Shape* a = Add(L"a", 1.0);
    Shape* b = Add(L"b", 2.0);
    StScriptDialogs dialogs([](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSShapeOptionsDialog");
        auto* options = std::any_cast<SShapeRecord*>(record);
        options->m_width = 5.0; // the user types a width; the name stays undetermined
        options->m_bWidthCommon = true;
        return true;
    });
    world.App().fMessages.clear();
    EXPECT_TRUE(RunOptionEdit({a, b}, ShapeKind()));
    EXPECT_EQ(a->fName, L"a");
    EXPECT_EQ(b->fName, L"b");
    EXPECT_EQ(a->fWidth, 5.0);
    EXPECT_EQ(b->fWidth, 5.0);
    EXPECT_EQ(a->fOptionsChanged + b->fOptionsChanged, 2);
    ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Host().fUndoSteps[0].first, L"IDSX_ONSHAPEOPTIONS");
    EXPECT_EQ(world.App().fMessages, (std::vector<int32_t>{52, 573}));
}

TEST_F(OptionEditTest, CancelAndEmptyListsChangeNothing) {
    Shape* a = Add(L"a", 1.0);
    world.App().fMessages.clear();
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            std::any_cast<SShapeRecord*>(record)->m_width = 7.0;
            return false;
        });
        EXPECT_FALSE(RunOptionEdit({a}, ShapeKind()));
        EXPECT_FALSE(RunOptionEdit({}, ShapeKind()));
        EXPECT_EQ(dialogs.Names().size(), 1u);
    }
    EXPECT_EQ(a->fWidth, 1.0);
    EXPECT_EQ(a->fOptionsChanged, 0);
    EXPECT_TRUE(world.Host().fUndoSteps.empty());
    EXPECT_TRUE(world.App().fMessages.empty());
}

} // namespace
