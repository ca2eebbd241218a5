// The law over the typed fields of the options windows under Xvfb: every text field the window, built
// from its layout resource, shows and lets the user type in is found in the window's own control
// table and given letters, an empty text, NaN, 1e308, 1e400, a negative number, a whole number past
// the range of 32 bits and a number written with the other decimal separator in turn, then OK, under
// the "C" locale and under de_DE.UTF-8 (a comma-decimal desktop). The windows are those of the
// options laws' window table, found from the program's layout files (GuiOptionWindowTable.h), and
// windows in a state of their own or reached through another window's button (the animated
// display's point and arrow windows).
// No character of what is typed is dropped from the field. Each is either taken as typed (the window
// closes without a word and shows the same value when it opens again) or refused with a message, the
// window open on the field with the text as typed, the
// object unchanged after Cancel. A value is never replaced by another without a word. The message of
// a refusal names the field as the window does (its caption, the heading over it or its group's
// title), with every part of it filled in.
#include "GuiOptionWindowTable.h"
#include "TestSupport.h"

#include "app/GDocument.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SMathConstant.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxentry.h>
#include <gtkmm/entry.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/notebook.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <sstream>

using namespace optionwindows;

namespace {

// Letters, nothing, not a number, the largest double, one past it, negatives, zero, a whole number
// past what a count, a number of places or any whole-number field holds, a number with the decimal
// separator the desktop does not use (under "C" a comma, under de_DE a point) and a digit of another
// script (Arabic-Indic three).
const char* const kTyped[] = {"abc", "",  "nan",        "1e308", "1e400", "-5",
                              "-1",  "0", "2147483648", "2,5",   "2.5",   "\xd9\xa3"};

// The desktops the law runs under.
const char* const kLocales[] = {"C", "de_DE.UTF-8"};

// The text as a whole number, either separator taken as the point; NaN when it is none.
double WholeNumber(const std::string& text) {
    std::string point = text;
    std::replace(point.begin(), point.end(), ',', '.');
    std::istringstream in(point);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return point.empty() || in.fail() || in.peek() != std::char_traits<char>::eof() ? std::nan("") : value;
}

// Whether what the window shows again is what was typed: the same text, or the same finite number to
// the digits shown (a limit is shown to its column's digits).
bool ShownAsTyped(const std::string& typed, const std::string& shown) {
    if (typed == shown)
        return true;
    const double a = WholeNumber(typed), b = WholeNumber(shown);
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    int digits = 0;
    for (char c : shown.substr(0, shown.find_first_of("eE")))
        if (std::isdigit(static_cast<unsigned char>(c)) && (digits > 0 || c != '0'))
            ++digits;
    const double tolerance = std::max(1e-9, std::pow(10.0, 1 - std::max(digits, 1)));
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(a));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A text field and the page of the window it is on (-1: a window without pages).
struct SField {
    int page;
    int32_t id;
    std::vector<std::string> names; // what the window calls it (FieldNames)
};

// Shows the page of the window (nothing for -1).
void ShowPage(LXDialog& dialog, int page) {
    if (Gtk::Notebook* notebook = FindNotebook(&dialog); notebook != nullptr && page >= 0) {
        notebook->set_current_page(page);
        RunMainLoopFor(20);
    }
}

// The text field under the id: a text field, or the field of a pop-up that takes typing.
Gtk::Entry* FieldEntry(LXDialog& dialog, int32_t id) {
    if (auto* withEntry = ControlAs<Gtk::ComboBoxEntry>(dialog, id))
        return withEntry->get_entry();
    return ControlAs<Gtk::Entry>(dialog, id);
}

std::vector<std::string> FieldNames(LXDialog& dialog, Gtk::Widget& field);

// The text fields of the window the user can type in as it opens: on each of its pages in turn,
// those shown, sensitive and editable there.
std::vector<SField> TypedFields(LXDialog& dialog) {
    std::vector<SField> fields;
    Gtk::Notebook* notebook = FindNotebook(&dialog);
    const int pages = notebook != nullptr ? notebook->get_n_pages() : 0;
    for (int page = pages > 0 ? 0 : -1; page < pages; ++page) {
        ShowPage(dialog, page);
        for (const auto& [id, kind] : ControlKinds(dialog)) {
            Gtk::Entry* entry = FieldEntry(dialog, id);
            if (entry != nullptr && entry->get_visible() && entry->is_sensitive() && entry->is_drawable() &&
                entry->get_editable() &&
                std::none_of(fields.begin(), fields.end(), [id = id](const SField& f) { return f.id == id; }))
                fields.push_back({page, id, FieldNames(dialog, *dialog.GetControlWidget(id))});
        }
    }
    return fields;
}

// The shown labels of the window, but those of its buttons, check boxes and radio buttons.
void ShownLabels(Gtk::Widget* widget, std::vector<Gtk::Label*>& labels) {
    if (widget == nullptr || !widget->is_drawable() || dynamic_cast<Gtk::Button*>(widget) != nullptr)
        return;
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        labels.push_back(label);
    if (auto* frame = dynamic_cast<Gtk::Frame*>(widget))
        ShownLabels(frame->get_label_widget(), labels);
    if (auto* container = dynamic_cast<Gtk::Container*>(widget))
        for (Gtk::Widget* child : container->get_children())
            ShownLabels(child, labels);
}

// The names the window gives the field, in lower case and without their colons: the text of the
// label before it on its row (or after it, when none is before it), of the nearest label over it (a caption
// or a column's heading) and the title of the group drawn around it. Empty when it has none.
std::vector<std::string> FieldNames(LXDialog& dialog, Gtk::Widget& field) {
    std::vector<Gtk::Label*> labels;
    ShownLabels(&dialog, labels);
    const int fieldWidth = field.get_allocation().get_width(),
              fieldHeight = field.get_allocation().get_height();
    Gtk::Label *before = nullptr, *above = nullptr, *group = nullptr, *after = nullptr;
    int beforeEdge = 0, aboveEdge = 0, groupArea = 0, afterEdge = 0;
    for (Gtk::Label* label : labels) {
        int x = 0, y = 0;
        if (label->get_text().empty() || field.is_ancestor(*label))
            continue;
        // A group's title: the smallest titled frame around the field (a frame holds the field, or
        // lies under it in the same layout).
        if (auto* frame = dynamic_cast<Gtk::Frame*>(label->get_parent());
            frame != nullptr && frame->get_label_widget() == label) {
            const int width = frame->get_allocation().get_width(),
                      height = frame->get_allocation().get_height();
            if (frame->translate_coordinates(field, 0, 0, x, y) && x <= 0 && y <= 0 &&
                x + width >= fieldWidth && y + height >= fieldHeight &&
                (group == nullptr || width * height < groupArea)) {
                group = label;
                groupArea = width * height;
            }
            continue;
        }
        if (!label->translate_coordinates(field, 0, 0, x, y))
            continue;
        const int right = x + label->get_allocation().get_width(),
                  bottom = y + label->get_allocation().get_height();
        if (right <= 8 && y < fieldHeight && bottom > 0 && (before == nullptr || right > beforeEdge)) {
            before = label;
            beforeEdge = right;
        } else if (bottom <= 4 && x < fieldWidth && right > 0 && (above == nullptr || bottom > aboveEdge)) {
            above = label;
            aboveEdge = bottom;
        } else if (x >= fieldWidth - 8 && y < fieldHeight && bottom > 0 &&
                   (after == nullptr || x < afterEdge)) {
            after = label;
            afterEdge = x;
        }
    }
    // A field with no caption before it may have one after it ("10 samples/second").
    if (before == nullptr)
        before = after;
    std::vector<std::string> names;
    for (Gtk::Label* label : {before, above, group}) {
        if (label == nullptr)
            continue;
        std::string name = Lower(label->get_text().raw());
        while (!name.empty() && (name.back() == ':' || name.back() == ' '))
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// Fields where the law found a fault not mended yet: each is left out of the law, with what it found.
struct SFieldAtFault {
    const char* layout;
    int32_t field;
    const char* found;
};
// None is left out at present.
const std::vector<SFieldAtFault> kFieldsAtFault = {};

const SFieldAtFault* FieldAtFault(const std::string& layout, int32_t field) {
    for (const SFieldAtFault& each : kFieldsAtFault)
        if (layout == each.layout && field == each.field)
            return &each;
    return nullptr;
}

struct SWindowRow {
    std::string what;
    // Puts the object the window edits on the page (or answers the document, for a window of the
    // document's own) and answers it, the edit that opens the window, and where the window keeps what
    // it sets (the options laws' set-up, GuiOptionWindowTable.h).
    SWindowSetUp setUp;
    bool hasFields = true;
    // The button of the window the edit opens that opens the window under the law (0: that window
    // itself); the first window is confirmed once the second closes.
    int32_t opener = 0;
};

class TypedFieldLawTest : public OptionWindowsWorld {
protected:
    // Opens the window on the object, plays the user on it.
    void Edit(const SWindowRow& row, uint32_t id, std::function<void(LXDialog&)> play) {
        if (row.opener == 0) {
            EXPECT_TRUE(OpenWindow(*this, row.setUp, id, play)) << "the window opened";
            return;
        }
        bool shown = false;
        EXPECT_TRUE(OpenWindow(*this, row.setUp, id, [&](LXDialog& first) {
            // The window the button opens: the shown one of the program's windows other than the first.
            sigc::connection when = Glib::signal_timeout().connect(
                [&] {
                    for (Gtk::Window* window : Gtk::Window::list_toplevels())
                        if (auto* second = dynamic_cast<LXDialog*>(window);
                            second != nullptr && second != &first && second->get_visible()) {
                            RunMainLoopFor(50);
                            shown = true;
                            play(*second);
                            return false;
                        }
                    return true;
                },
                20);
            Click(first, row.opener);
            when.disconnect();
            EXPECT_TRUE(PressOK(first)) << "the first window took what the second set";
        })) << "the window opened";
        EXPECT_TRUE(shown) << "the window opened through " << row.opener;
    }
    // What the window sets, as it is kept: the object's written form, or where the row says.
    std::wstring Saved(const SWindowRow& row, uint32_t id) {
        return row.setUp.kept ? row.setUp.kept(*this) : Written(GetObjectByID(id));
    }

    void Law(const SWindowRow& row) {
        GStdObject* object = row.setUp.make(*this);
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
        for (const char* locale : kLocales) {
            SCOPED_TRACE(locale);
            const StDesktopLocale desktop(locale);
            if (desktop.Present())
                FieldsLaw(row, id, fields);
        }
    }

    void FieldsLaw(const SWindowRow& row, uint32_t id, const std::vector<SField>& fields) {
        for (const SField& each : fields) {
            const int onPage = each.page;
            const int32_t field = each.id;
            if (const SFieldAtFault* fault = FieldAtFault(row.what, field)) {
                std::cout << "field " << field << " of " << row.what << " left out: " << fault->found
                          << std::endl;
                continue;
            }
            for (const char* typed : kTyped) {
                SCOPED_TRACE(testing::Message()
                             << "field " << field << " on page " << onPage << " typed \"" << typed << "\"");
                const std::wstring before = Saved(row, id);
                const std::function<void()> restore = row.setUp.keep ? row.setUp.keep(*this) : nullptr;
                const size_t told = boxes.Requests().size();
                const size_t undo = app->GetUndoCount();
                bool closed = false, focused = false, kept = false, greyed = false;
                std::string held = typed;
                const std::vector<std::string>& names = each.names;
                Edit(row, id, [&](LXDialog& d) {
                    ShowPage(d, onPage);
                    Gtk::Entry* entry = FieldEntry(d, field);
                    ASSERT_NE(entry, nullptr);
                    entry->set_text(typed);
                    // No character typed is dropped from the field.
                    held = entry->get_text();
                    EXPECT_EQ(held, typed) << "the field dropped a character of what was typed";
                    // A window may grey its OK while a field holds what it cannot take, and say so
                    // in the window itself.
                    greyed = !Sensitive(d, LXDialog::kOKButtonID);
                    closed = PressOK(d);
                    if (closed)
                        return;
                    focused = d.get_focus() == entry;
                    kept = entry->get_text() == held;
                    Click(d, LXDialog::kCancelButtonID);
                });
                const bool said = boxes.Requests().size() > told || greyed;
                if (!closed) {
                    EXPECT_TRUE(said) << "a refusal says what the field takes";
                    EXPECT_TRUE(focused || greyed)
                        << "the window stays open on the field, told: "
                        << (boxes.Requests().size() > told ? WideToUTF8String(boxes.Requests().back().message)
                                                           : "");
                    EXPECT_TRUE(kept) << "the field keeps what was typed";
                    // The message names the field as the window does, whole.
                    if (boxes.Requests().size() > told) {
                        const std::string message = WideToUTF8String(boxes.Requests().back().message);
                        std::string named;
                        for (const std::string& name : names)
                            named += (named.empty() ? "\"" : " or \"") + name + "\"";
                        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                                [&](const std::string& name) {
                                                    return Lower(message).find(name) != std::string::npos;
                                                }))
                            << "the message names the field " << (named.empty() ? "(no caption)" : named)
                            << ": " << message;
                        // A whole-number field offers its own range, not that of the count it is kept in
                        // (its digits grouped or not).
                        std::string digits, unquoted = message;
                        // What was typed, quoted back, is no range.
                        if (const size_t at = unquoted.find(std::string("\"") + typed + "\"");
                            at != std::string::npos && *typed != '\0')
                            unquoted.erase(at, std::strlen(typed) + 2);
                        for (char c : unquoted)
                            if (c != '.' && c != ',' && c != '\'' && c != ' ')
                                digits += c;
                        for (const char* edge : {"2147483648", "2147483647", "4294967295", "4294967296"})
                            EXPECT_EQ(digits.find(edge), std::string::npos)
                                << "the message offers the range of a 32-bit count: " << message;
                        const size_t open = message.find('{');
                        EXPECT_TRUE(open == std::string::npos || message.find('}', open) == std::string::npos)
                            << "the message has a part not filled in: " << message;
                    }
                    EXPECT_EQ(Saved(row, id), before) << "Cancel changes nothing";
                    continue;
                }
                if (!said) {
                    std::string shown;
                    Edit(row, id, [&](LXDialog& d) {
                        if (Gtk::Entry* entry = FieldEntry(d, field))
                            shown = entry->get_text();
                        Click(d, LXDialog::kCancelButtonID);
                    });
                    EXPECT_TRUE(ShownAsTyped(held, shown))
                        << "taken without a word, the window shows \"" << shown << "\" again";
                    // Opened again and left as it shows, OK changes nothing: what the field shows to
                    // fewer digits is not read back in their place.
                    const std::wstring taken = Saved(row, id);
                    Edit(row, id, [&](LXDialog& d) { EXPECT_TRUE(PressOK(d)); });
                    EXPECT_TRUE(Saved(row, id) == taken) << "OK on the window as it opened changed it";
                }
                if (restore)
                    restore();
                while (app->GetUndoCount() > undo) {
                    app->DoAppUndo();
                    DeliverAllPendingMessages();
                }
                page = app->GetDocument()->GetCurrentPage();
            }
        }
    }
};

// An animated display whose point and first arrow take fixed numbers for both components, so that
// every field of the point and arrow windows is open to typing.
GStdObject* AnimatedDisplayWithFixedComponents(OptionWindowsWorld& w) {
    auto* display = dynamic_cast<GUIAnimatedMeter*>(w.Insert(410));
    if (display == nullptr)
        return nullptr;
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    options.m_point.m_fixedX = options.m_point.m_fixedY = true;
    options.m_point.m_fixedXValue = 1.5;
    options.m_point.m_fixedYValue = -2.0;
    GArrow& arrow = options.m_vectors[0];
    arrow.m_fixedX = arrow.m_fixedY = arrow.m_vectorDefined = true;
    arrow.m_fixedXValue = 3.0;
    arrow.m_fixedYValue = 4.0;
    display->SetSGUIAnimatedMeterDlgOptions(options);
    return display;
}

// Windows in a state the set-up table does not make: the triggering page with triggering on, a
// digital meter with its alarm on, whose limit field is open to typing only then; windows reached
// through another window's button.
const std::vector<SWindowRow>& StateRows() {
    static const std::vector<SWindowRow> rows = {
        // Photogate timing ending after a number of events, whose count is open to typing only then.
        {"IDD_COLLECTION_PAGE3 ending after a number of events",
         {{"IDD_COLLECTION_PAGE3"},
          [](OptionWindowsWorld& w) -> GStdObject* {
              GStdObject* document = InCollectionMode(GCollectionRecord::kModeDigitalEvents)(w);
              GCollectionRecord& record = w.App().GetKDXBrainObject()->GetCollectionRecord();
              record.m_bEndDigitalAfterNum = true;
              record.m_numDigitalEvents = 10;
              return document;
          },
          [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
          nullptr,
          KeepCollectionSettings}},
        // Time-based collection started by a sensor crossing a typed value, whose triggering page
        // has both its fields open to typing only then.
        {"IDD_TRIGGERING on a sensor crossing a typed value",
         {{"IDD_COLLECTION_PAGE0", "IDD_TRIGGERING"},
          [](OptionWindowsWorld& w) -> GStdObject* {
              guicollect::AddTriggerSensor(*w.App().GetKDXBrainObject(), 601, 1);
              DeliverAllPendingMessages();
              GStdObject* document = InCollectionMode(GCollectionRecord::kModeTime)(w);
              GKDXBrain* brain = w.App().GetKDXBrainObject();
              // The brain keeps the trigger sensor; the window shows it in the record it opens on.
              brain->SetTriggerSensor(601, 1);
              GCollectionRecord& record = brain->GetCollectionRecord();
              GTriggerRecord& trigger = record.m_triggerRecord;
              record.m_bTriggerEnabled = true;
              record.m_bKDXFastStart = false;
              trigger.m_bUseConstant = false;
              trigger.m_triggerValue = 20.0;
              return document;
          },
          [](OptionWindowsWorld& w, GStdObject*) { SetUpCollection(w); },
          nullptr,
          KeepCollectionSettings}},
        {"digital meter with its alarm on",
         {{"IDD_DIGITALMETER_OPTIONS"},
          [](OptionWindowsWorld& w) -> GStdObject* {
              auto* meter = w.AddMeter<GUIDigitalMeter>();
              SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
              options.m_bAlarmEnabledSet = options.m_AlarmEnabled = true;
              meter->SetSGUIDigitalMeterDlgOptions(options);
              return meter;
          },
          [](OptionWindowsWorld& w, GStdObject* o) {
              w.CurrentPage()->EditDigitalMeterOptions({Element(o)});
          }}},
        // A graph with a right Y axis, whose window's limits are open to typing only then.
        {"IDD_DOUBLEYAXISOPTIONS with a right axis",
         {{"IDD_DOUBLEYAXISOPTIONS"},
          [](OptionWindowsWorld& w) -> GStdObject* {
              GUIGraphCartesian* graph = w.Graph();
              auto* set = dynamic_cast<GDataSet*>(w.temperature->GetParent());
              auto* pressure = new GColumn(set);
              pressure->SetName(L"Pressure", false);
              pressure->SetUnits(L"kPa");
              for (double value : {101.0, 102.5, 99.0})
                  pressure->AppendValue(value);
              set->InsertObject(pressure);
              graph->SetRightYAxis(true);
              graph->AddRightYAxisColumn(pressure->GetID());
              return graph;
          },
          [](OptionWindowsWorld& w, GStdObject* o) {
              w.CurrentPage()->EditGraphYAxisOptions({Element(o)}, true);
          }}},
        {"IDD_ANIMATEDMETER_SETPOINT",
         {{"IDD_ANIMATEDMETER_SETPOINT"}, AnimatedDisplayWithFixedComponents, DoubleClick()},
         true,
         GAnimatedMeterOptionsDlg::kSetPointButton},
        {"IDD_ANIMATEDMETER_SETARROW",
         {{"IDD_ANIMATEDMETER_SETARROW"}, AnimatedDisplayWithFixedComponents, DoubleClick()},
         true,
         GAnimatedMeterOptionsDlg::kArrow1Button},
    };
    return rows;
}

// Each row on its own, so that the shards of the run share them out.
class TypedFieldLawStateRows : public TypedFieldLawTest, public testing::WithParamInterface<size_t> {};

TEST_P(TypedFieldLawStateRows, EveryTypedFieldOfAWindowInAStateOfItsOwnHoldsTheLaw) {
    const SWindowRow& row = StateRows()[GetParam()];
    SCOPED_TRACE(row.what);
    Law(row);
}

INSTANTIATE_TEST_SUITE_P(States, TypedFieldLawStateRows, testing::Range<size_t>(0, StateRows().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : StateRows()[info.param].what)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// Every window of the options laws' table, its fields found in the window built from its layouts.
class TypedFieldLawRows : public TypedFieldLawTest, public testing::WithParamInterface<size_t> {};

TEST_P(TypedFieldLawRows, EveryTypedFieldTakesAValueAsTypedOrRefusesItOnTheField) {
    const SWindowSetUp& setUp = WindowSetUps()[GetParam()];
    SCOPED_TRACE(setUp.layouts.front());
    Law({setUp.layouts.front(), setUp, false});
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedFieldLawRows, testing::Range<size_t>(0, WindowSetUps().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : WindowSetUps()[info.param].layouts.front())
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
