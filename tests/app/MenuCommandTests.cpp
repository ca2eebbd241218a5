/*
 * Checks the table of menu commands from three sides: its own order and lookups, the path of a
 * dispatched code, and the menu file that names the codes. A code goes through the dispatcher's
 * SendToObject, which notes the target and passes on only what is meant for the application; the
 * controller's routing then ends in DeliverToOwner, which notes the owner and runs nothing. The
 * two recordings are compared with the row's receiver and number. Both pile up over successive
 * dispatches, so a test clears them before it looks at one command.
 */
#include "app/GMenuCommands.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXMLElement.h"
#include "core/GXMLReader.h"
#include "page/GPage.h"
#include "page/meters/GUIDigitalMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The controller with its routes watched (nothing is delivered).
class WatchedApp : public GApplicationBrain {
public:
    std::vector<std::pair<uint32_t, int32_t>> deliveries;

protected:
    // Answers 0 for each owner, so a message that goes down a chain is seen at all the owners it
    // is offered to. A null owner has no ID to record and is passed over.
    int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void*) override {
        if (owner != nullptr)
            deliveries.emplace_back(owner->GetID(), messageID);
        return 0;
    }
};

// The dispatcher with its messages and help pages recorded; messages to the application go through
// its routing.
class RecordingDispatcher : public GMenuDispatcher {
public:
    std::vector<std::pair<uint32_t, int32_t>> sent;
    std::vector<uint32_t> helpTopics;

protected:
    // The entry is recorded before anything is passed on. Only messages to the application go to
    // the real routing; for other targets the answer is 0 and the object is never touched.
    int32_t SendToObject(uint32_t id, int32_t messageID, void* data) override {
        sent.emplace_back(id, messageID);
        return id == kTypeAppBrain ? GMenuDispatcher::SendToObject(id, messageID, data) : 0;
    }
    void OpenHelp(uint32_t topic) override { helpTopics.push_back(topic); }
};

// Cuts each wide character to one char, which is enough for the ASCII codes printed in failure
// messages but not for general text.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Every MenuResourceID of the element and its subtree.
void CollectCodes(const GXMLElement& element, std::set<std::wstring>& codes) {
    std::wstring code;
    // An element without the attribute adds nothing, but its children are still visited. Codes
    // that occur twice merge in the set.
    if (element.GetAttributeValue(L"MenuResourceID", code))
        codes.insert(code);
    for (const auto& child : element.GetChildren())
        CollectCodes(*child, codes);
}

} // namespace

TEST(MenuCommands, NumericFormOfCodes) {
    // The first character lands in the lowest byte: T, o, p, _ are 54, 6F, 70, 5F in hex, which
    // gives 0x5F706F54.
    EXPECT_EQ(ResourceIDFromString(L"Top_"), 0x5F706F54);
    // Text made of digits is read as a decimal number, even at four characters, where it could
    // also have been packed as a code.
    EXPECT_EQ(ResourceIDFromString(L"1234"), 1234);
    EXPECT_EQ(ResourceIDFromString(L"123"), 123);
    EXPECT_EQ(ResourceIDFromString(L"12345"), 12345);
    EXPECT_NE(ResourceIDFromString(L"PAGE"), ResourceIDFromString(L"Page"));
    // Codes differ by case alone here: PAGE is a menu heading without a handler, Page a command of
    // its own. A lookup that ignored case would mix them up.
    const SMenuCommand* group = FindMenuCommand(L"PAGE");
    const SMenuCommand* button = FindMenuCommand(L"Page");
    ASSERT_TRUE(group != nullptr && button != nullptr);
    EXPECT_EQ(group->action, EMenuAction::kNoHandler);
    EXPECT_EQ(button->action, EMenuAction::kSpecial);
    EXPECT_NE(FindMenuCommand(L"fset"), nullptr);
    EXPECT_EQ(FindMenuCommand(L"FSET"), nullptr);
    EXPECT_EQ(FindMenuCommand(L"FNe"), nullptr);
}

TEST(MenuCommands, TableOrderAndFamilies) {
    std::set<std::wstring> codes;
    std::vector<std::wstring> groups;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const std::wstring code = GetMenuCommand(i).code;
        EXPECT_EQ(code.size(), 4u) << i;
        EXPECT_TRUE(codes.insert(code).second) << Narrow(code);
        // The headings are gathered in table order, so the comparison below checks their sequence
        // as well as their presence.
        if (code == L"FILE" || code == L"EDIT" || code == L"EXPR" || code == L"DATA" || code == L"ANLZ" ||
            code == L"INST" || code == L"OPTS" || code == L"PAGE" || code == L"HELP" || code == L"DEBG")
            groups.push_back(code);
    }
    EXPECT_EQ(std::wstring(GetMenuCommand(0).code), L"FILE");
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"FILE", L"EDIT", L"EXPR", L"DATA", L"ANLZ", L"INST",
                                                 L"OPTS", L"PAGE", L"HELP", L"DEBG"}));
    // Counted from the end: AScg, four more rows, then the 26 context-help rows, whose codes end
    // in He. A row added in this tail shifts these positions.
    EXPECT_EQ(std::wstring(GetMenuCommand(kMenuCommandCount - 31).code), L"AScg");
    size_t contextHelp = 0;
    for (size_t i = kMenuCommandCount - 26; i < kMenuCommandCount; ++i)
        contextHelp += std::wstring(GetMenuCommand(i).code).substr(2) == L"He";
    EXPECT_EQ(contextHelp, 26u);

    // Every family's sub-menu is a code of the table; generated items find their family.
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i) {
        const SMenuCommand* subMenu = FindMenuCommand(GetMenuFamily(i).subMenuCode);
        ASSERT_NE(subMenu, nullptr) << i;
        EXPECT_EQ(subMenu->action, EMenuAction::kSubMenu) << i;
    }
    int32_t index = -1;
    // A generated item is its family's prefix followed by a decimal index: DDS12 splits into DDS
    // and 12, and so belongs to the sub-menu ShDS.
    const SMenuFamily* family = FindMenuFamilyOfItem(L"DDS12", &index);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(std::wstring(family->subMenuCode), L"ShDS");
    EXPECT_EQ(index, 12);
    family = FindMenuFamilyOfItem(L"CUni3", &index);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->number, 327);
    // The prefix alone, or one followed by something other than digits, is no item.
    EXPECT_EQ(FindMenuFamilyOfItem(L"DDS", &index), nullptr);
    EXPECT_EQ(FindMenuFamilyOfItem(L"DDSx", &index), nullptr);
}

TEST(MenuCommands, EveryRowReachesItsReceiver) {
    WatchedApp app;
    ASSERT_NE(GetCurrentPage(false), nullptr);
    const uint32_t page = GetCurrentPage(true)->GetID();
    // The object IDs expected for each receiver. The page's is read at run time, the others are
    // fixed. The order within kChain matters, since the vectors are compared element by element.
    const std::map<EMenuReceiver, std::vector<uint32_t>> owners = {
        {EMenuReceiver::kDocument, {5}},
        {EMenuReceiver::kPage, {page}},
        {EMenuReceiver::kDataWorld, {6}},
        {EMenuReceiver::kMainWindow, {7}},
        {EMenuReceiver::kBrain, {4}},
        {EMenuReceiver::kSourceServer, {13}},
        {EMenuReceiver::kChain, {6, 5, 7, 13, 14, 4}},
    };
    const std::set<int32_t> insertNumbers = {197, 198, 199, 200, 228, 397, 398, 399,
                                             400, 401, 402, 404, 405, 409, 410};
    std::set<int32_t> inserts;
    RecordingDispatcher dispatcher;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& row = GetMenuCommand(i);
        const std::string code = Narrow(row.code);
        switch (row.action) {
        case EMenuAction::kApp:
            ASSERT_NE(row.receiver, EMenuReceiver::kNone) << code;
            // For a message the application handles itself only the route is checked; the command
            // is not dispatched, so its handler does not run.
            if (row.receiver == EMenuReceiver::kItself) {
                EXPECT_EQ(GetAppMessageRoute(row.number), EAppRoute::kOwn) << code;
                break;
            }
            app.deliveries.clear();
            dispatcher.sent.clear();
            EXPECT_TRUE(dispatcher.Dispatch(row.code)) << code;
            EXPECT_EQ(dispatcher.sent,
                      (std::vector<std::pair<uint32_t, int32_t>>{{uint32_t{kTypeAppBrain}, row.number}}))
                << code;
            {
                // Only deliveries of the row's own number count, so other messages sent along the
                // way do not disturb the comparison.
                std::vector<uint32_t> reached;
                for (const auto& [owner, message] : app.deliveries)
                    if (message == row.number)
                        reached.push_back(owner);
                const std::vector<uint32_t>& expected = owners.at(row.receiver);
                // A main-window message may arrive directly, giving just {7}, or by the chain,
                // giving several owners such as {6, 5, 7, 13, 14, 4}; in the second case it is
                // enough that 7 is among them.
                if (row.receiver == EMenuReceiver::kMainWindow && reached.size() > 1)
                    EXPECT_NE(std::find(reached.begin(), reached.end(), 7u), reached.end())
                        << code; // by the chain
                else
                    EXPECT_EQ(reached, expected) << code;
            }
            break;
        case EMenuAction::kBrain:
            dispatcher.sent.clear();
            EXPECT_TRUE(dispatcher.Dispatch(row.code)) << code;
            EXPECT_EQ(dispatcher.sent,
                      (std::vector<std::pair<uint32_t, int32_t>>{{uint32_t{kTypeKDXBrain}, row.number}}))
                << code;
            break;
        case EMenuAction::kHelp:
            // The range is checked first because the number is cast to an unsigned topic below,
            // where a negative one would turn into a huge value.
            EXPECT_GE(row.number, 0) << code;
            EXPECT_LT(row.number, 156) << code;
            dispatcher.helpTopics.clear();
            EXPECT_TRUE(dispatcher.Dispatch(row.code)) << code;
            EXPECT_EQ(dispatcher.helpTopics, (std::vector<uint32_t>{static_cast<uint32_t>(row.number)}))
                << code;
            break;
        case EMenuAction::kInsert:
            // Insert rows are collected, not dispatched; the set is compared after the loop, so a
            // number that is missing or new in the table fails there.
            inserts.insert(row.number);
            break;
        case EMenuAction::kNoHandler:
        case EMenuAction::kNoAction:
            EXPECT_FALSE(dispatcher.Dispatch(row.code)) << code;
            break;
        // Sub-menus and special commands are not dispatched by this loop.
        default:
            break;
        }
    }
    EXPECT_EQ(inserts, insertNumbers);

    // The data browser's toggle goes to object 8.
    dispatcher.sent.clear();
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    ASSERT_EQ(dispatcher.sent.size(), 1u);
    EXPECT_EQ(dispatcher.sent[0].first, uint32_t{kTypeDataBrowser});
    EXPECT_FALSE(dispatcher.Dispatch(L"None"));
}

TEST(MenuCommands, NothingIsDispatchedWhileAProgressMonitorIsShown) {
    WatchedApp app;
    RecordingDispatcher dispatcher;
    {
        // The inner scope ends the monitor's life, and with it the block: the same code is refused
        // inside and accepted after it.
        GProgressMonitor monitor;
        monitor.ShowMonitor();
        EXPECT_FALSE(dispatcher.Dispatch(L"FSav"));
        EXPECT_TRUE(dispatcher.sent.empty());
    }
    EXPECT_TRUE(dispatcher.Dispatch(L"FSav"));
}

TEST(MenuCommands, ShippedMenuFileNamesEveryCommandAndOnlyKnownCodes) {
    std::wifstream file(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml");
    ASSERT_TRUE(file.is_open());
    GXMLElementList top;
    ASSERT_TRUE(ReadDocument(&file, &top));
    // Checked before top[1] is read, since the menus are in the second top-level element.
    ASSERT_EQ(top.size(), 2u);
    std::set<std::wstring> codes;
    CollectCodes(*top[1], codes);
    for (const std::wstring& code : codes)
        EXPECT_TRUE(IsKnownMenuCode(code)) << Narrow(code);
    // The reverse direction: a row that does something must appear in the file, while one without
    // handler or action may be absent.
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& row = GetMenuCommand(i);
        if (row.action != EMenuAction::kNoHandler && row.action != EMenuAction::kNoAction)
            EXPECT_TRUE(codes.count(row.code)) << Narrow(row.code);
    }
}

TEST(MenuCommands, TheAudioCommandsRunTheirChoosers) {
    WatchedApp app;
    RecordingDispatcher dispatcher;
    GPage* page = app.GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* meter = new GUIDigitalMeter(page);
    page->InsertObject(meter);
    ASSERT_TRUE(dispatcher.Dispatch(L"FAuM"));
    EXPECT_TRUE(meter->GetAudio());
    // Nothing plotted: nothing is played and nothing is asked.
    StScriptDialogs dialogs;
    // The dialog recorder exists only from here on, so it speaks for this command alone. The list
    // of sent messages was never cleared and covers both audio commands: neither goes through
    // SendToObject.
    EXPECT_TRUE(dispatcher.Dispatch(L"FAuG"));
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_TRUE(dispatcher.sent.empty());
}
