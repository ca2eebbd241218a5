// Saving, opening and saving again in the main window writes the same page and object bounds: the
// page view lays each opened document out in its own shape, and what nobody moved stays as it was
// read, to the last digit.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAssertReport.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of a saved document that hold the page's and the objects' bounds, in order.
std::vector<std::wstring> BoundsLines(const std::wstring& path) {
    std::wstring text;
    ReadFileIntoString(path, &text);
    std::vector<std::wstring> lines;
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        if (line.find(L"<Bounds>") != std::wstring::npos || line.find(L"<PageBounds>") != std::wstring::npos)
            lines.push_back(line);
    return lines;
}

} // namespace

TEST(GuiDocumentRoundTripTest, SavingWhatWasOpenedInThePageViewKeepsTheBounds) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    GApplicationBrain app(window.get());
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    window->resize(800, 600);
    window->show();
    RunMainLoopFor(300);

    const std::string folder = MakeTestFolder("GuiDocumentRoundTrip");
    // A page wider than the window's first page and one as wide.
    for (const char* fixture : {"shell/graph_page.ckdx", "sensor_displays/meters.ckdx"}) {
        SCOPED_TRACE(fixture);
        GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/" + fixture));
        std::vector<std::vector<std::wstring>> saves;
        for (int round = 0; round < 3; ++round) {
            std::wstring name;
            ASSERT_TRUE(document->OpenFile(&file, false, name, false)) << round;
            RunMainLoopFor(300); // the page view lays the page out
            const GFileRef target(UTF8ToWideString(folder + "/" + std::to_string(round) + "-" +
                                                   WideToUTF8String(file.GetFileName())));
            bool saved = false;
            document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
            ASSERT_TRUE(saved) << round;
            saves.push_back(BoundsLines(target.GetPathName()));
            ASSERT_FALSE(saves.back().empty());
            file = target;
        }
        EXPECT_EQ(saves[1], saves[0]);
        EXPECT_EQ(saves[2], saves[1]);
    }
}
