// Copying page objects to the clipboard (their text, a picture of the first, and their markup with
// the data they need) and pasting that markup back as new objects. The markup is kept in this
// process and offered on the system clipboard; markup that comes from another program is read as
// the document reader reads a file, and a paste that finds damage leaves nothing behind.
#include "page/GPage.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GLongWork.h"
#include "core/GMemoryBudget.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "data/OSClipboard.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/OSPictureClipboard.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <streambuf>
#include <unordered_set>
#include <vector>

namespace {

// The page-object markup of the last copy, and the object whose picture was offered with it. A copy
// keeps its markup as UTF-8, a quarter of its wide form (the markup holds the rows of the objects'
// columns); markup that UTF-8 cannot hold as it stands is kept wide.
struct SPageClipboard {
    bool holdsMarkup = false;
    bool inUTF8 = false;
    std::wstring markup;
    std::string markupUTF8;
    uint32_t pictureObjectID = 0;
};

// A wide stream's characters written into a UTF-8 string a slice at a time, so that the markup of a
// copy is never whole in its wide form. A slice that UTF-8 does not hold as it stands (a character
// that is no Unicode scalar value, a zero, which decoding stops at) marks the sink failed.
class UTF8Sink : public std::wstreambuf {
public:
    explicit UTF8Sink(std::string& out) : fOut(out), fBuffer(kSlice) { Reset(); }
    bool Failed() const { return fFailed; }

protected:
    int_type overflow(int_type c) override {
        Flush();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        Flush();
        return 0;
    }

private:
    static constexpr size_t kSlice = 65536;
    void Reset() { setp(fBuffer.data(), fBuffer.data() + fBuffer.size()); }
    void Flush() {
        const std::wstring slice(pbase(), pptr());
        Reset();
        if (slice.empty() || fFailed)
            return;
        const std::string encoded = WideToUTF8String(slice);
        fFailed = encoded.empty() || slice.find(L'\0') != std::wstring::npos;
        fOut += encoded;
    }
    std::string& fOut;
    std::vector<wchar_t> fBuffer;
    bool fFailed = false;
};

SPageClipboard& PageClipboard() {
    static SPageClipboard clipboard;
    return clipboard;
}

// The function models of pasted curve-fit boxes, up to the Stop element, into the hidden curve-fit
// data set; nothing else of that set is the markup's to change.
class ModelBlockReader : public GFileIOObject {
public:
    explicit ModelBlockReader(GDataSet* set) : fSet(set) {}
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        if (tag == kTagStop)
            reader.GetTagContent(tag);
        if (tag == kTagStop || tag == kTagClose || tag == kTagEndOfFile)
            return true;
        return tag == kTagFunctionModel && fSet != nullptr && fSet->ProcessTag(reader, tag);
    }

private:
    GDataSet* fSet;
};

// The page's own settings are not a paste's: only page-object elements are taken.
class PastedObjectsReader : public GFileIOObject {
public:
    explicit PastedObjectsReader(GPage* page) : fPage(page) {}
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        if (tag == kTagStop)
            reader.GetTagContent(tag);
        if (tag == kTagStop || tag == kTagClose || tag == kTagEndOfFile)
            return true;
        return fPage->ReadPastedObjectTag(reader, tag);
    }

private:
    GPage* fPage;
};

// The empty, automatically made data set of this document (found as
// GDataWorld::RemoveEmptyAutoCreatedDataSet finds it) that a paste from another document takes the
// place of. It is out of the data world while the paste reads, so that the pasted data sets may take
// its name; a paste that goes through deletes it, and one that is refused puts it back where it
// stood (as does the end of the holder's scope, when neither was asked).
class StHeldEmptyDataSet {
public:
    StHeldEmptyDataSet() = default;
    ~StHeldEmptyDataSet() { PutBack(); }
    StHeldEmptyDataSet(const StHeldEmptyDataSet&) = delete;
    StHeldEmptyDataSet& operator=(const StHeldEmptyDataSet&) = delete;

    void Take(GDataWorld* world) {
        const std::vector<GStdObject*>& children = world->GetChildList();
        for (size_t i = 0; i < children.size() && fSet == nullptr; ++i) {
            auto* set = dynamic_cast<GDataSet*>(children[i]);
            if (set == nullptr || !set->m_bAutoCreated || !set->IsDeletable() || !set->IsEmpty())
                continue;
            fWorld = world;
            fSet = set;
            fNextID = i + 1 < children.size() && children[i + 1] != nullptr ? children[i + 1]->GetID() : 0;
            world->RemoveChildByID(set->GetID());
        }
    }
    void Delete() {
        delete fSet;
        fSet = nullptr;
    }
    void PutBack() {
        if (fSet == nullptr)
            return;
        const bool beforeNext = fNextID != 0 && fWorld->FindChildByID(fNextID) != nullptr;
        if (!fWorld->InsertObject(fSet, beforeNext ? fNextID : 0))
            delete fSet;
        fSet = nullptr;
    }

private:
    GDataWorld* fWorld = nullptr;
    GDataSet* fSet = nullptr;
    uint32_t fNextID = 0; // the data set after it, 0 when it was the last
};

void WriteNumbers(std::wostream& out, const GRect& r) {
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(std::numeric_limits<double>::max_digits10) << r.left << L' ' << r.top << L' '
         << r.right << L' ' << r.bottom;
    WriteValueElement(out, kTagCurrentPageBounds, text.str());
}

// The characters of a text read in place, without a copy of the text.
class TextViewBuf : public std::wstreambuf {
public:
    explicit TextViewBuf(const std::wstring& text) {
        auto* first = const_cast<wchar_t*>(text.data());
        setg(first, first, first + text.size());
    }
};

// Whether the markup is whole: every element it opens at the top level is closed again and the
// reader finds no damage in it. Nothing is made while it is checked, so that markup cut short or
// broken changes nothing at all.
bool IsWholeMarkup(const std::wstring& markup) {
    TextViewBuf buffer(markup);
    std::wistream text(&buffer);
    GFileIO reader(text);
    for (;;) {
        const int tag = reader.GetNextTag();
        if (tag == kTagEndOfFile)
            break;
        if (tag == kTagClose)
            return false;
        // The content ends at its end tag, or at the end of the text when the tag never comes.
        const std::wstring end = L"</" + reader.GetCurrentTagName() + L">";
        reader.GetTagContentView(tag);
        const size_t at = reader.GetCharactersRead();
        if (!reader.GetDamage().empty() || at < end.size() || at > markup.size() ||
            markup.compare(at - end.size(), end.size(), end) != 0)
            return false;
    }
    return reader.GetDamage().empty() && !reader.IsStopped();
}

// The direct children of the object, by ID.
std::unordered_set<uint32_t> ChildIDs(const GStdObject* object) {
    std::unordered_set<uint32_t> ids;
    if (object != nullptr)
        for (const GStdObject* child : object->GetChildList())
            ids.insert(child->GetID());
    return ids;
}

// Deletes the children of the object that were not among its children before.
void DeleteNewChildren(GStdObject* object, const std::unordered_set<uint32_t>& before) {
    if (object == nullptr)
        return;
    std::vector<uint32_t> added;
    for (const GStdObject* child : object->GetChildList())
        if (before.count(child->GetID()) == 0)
            added.push_back(child->GetID());
    for (uint32_t id : added)
        DeleteDescendantByID(object, id);
}

// Four finite numbers, or false.
bool ReadRect(const std::wstring& text, GRect& r) {
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    double v[4] = {};
    for (double& each : v)
        if (!(in >> each) || !std::isfinite(each))
            return false;
    r = GRect(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace

void KeepPageObjectsMarkup(const std::wstring& markup) {
    SPageClipboard& clipboard = PageClipboard();
    if (&markup != &clipboard.markup)
        clipboard.markup = markup;
    std::string().swap(clipboard.markupUTF8);
    clipboard.inUTF8 = false;
    clipboard.holdsMarkup = true;
}

bool PageObjectsAvailableInClipboard() {
    return PageClipboard().holdsMarkup;
}

std::wstring GetPageObjectsMarkupOnClipboard() {
    const SPageClipboard& clipboard = PageClipboard();
    return clipboard.inUTF8 ? UTF8ToWideString(clipboard.markupUTF8) : clipboard.markup;
}

std::string GetPageObjectsMarkupUTF8OnClipboard() {
    const SPageClipboard& clipboard = PageClipboard();
    return clipboard.inUTF8 ? clipboard.markupUTF8 : WideToUTF8String(clipboard.markup);
}

uint32_t GetPageObjectPictureOnClipboard() {
    return PageClipboard().pictureObjectID;
}

void ClearPageClipboard() {
    PageClipboard() = SPageClipboard();
}

bool GPage::CopyObjectsToClipboard(const std::vector<GUIObject*>& objects) {
    std::vector<GUIObject*> copy = objects;
    return PageObjectsToClipboard(copy);
}

bool GPage::PageObjectsToClipboard(std::vector<GUIObject*>& objects) {
    if (objects.empty())
        return true;
    const int32_t count = static_cast<int32_t>(objects.size());
    bool textWanted = false, pictureWanted = false;
    for (const GUIObject* object : objects) {
        textWanted = textWanted || object->CopiesTextToClipboard(count);
        pictureWanted = pictureWanted || object->CopiesPictureToClipboard(count);
    }
    std::vector<uint32_t> ids;
    for (const GUIObject* object : objects)
        ids.push_back(object->GetID());
    RemoveDanglingSubordinates(ids);
    std::vector<GUIObject*> kept;
    for (uint32_t id : ids)
        if (auto* object = dynamic_cast<GUIObject*>(FindChildByID(id)))
            kept.push_back(object);
    // The markup holds the rows of the objects' columns: it is written before the clipboard is
    // touched, in slices between which the main loop runs, and a Cancel leaves the clipboard as it
    // was.
    std::string markupUTF8;
    bool inUTF8 = true;
    std::wstring markup;
    if (!kept.empty()) {
        const int32_t indent = gTagIndentLevel;
        try {
            const GLongWork::Slices slices(GetStringByKey(L"IDSX_LONG_WORK_COPYING"), 0);
            {
                UTF8Sink sink(markupUTF8);
                std::wostream out(&sink);
                MakeClipboardMarkup(kept, out);
                out.flush();
                inUTF8 = !sink.Failed();
            }
            if (!inUTF8) {
                std::string().swap(markupUTF8);
                gTagIndentLevel = indent;
                std::wostringstream wide;
                MakeClipboardMarkup(kept, wide);
                markup = wide.str();
            }
        } catch (const GLongWork::Cancelled&) {
            // Left inside an element.
            gTagIndentLevel = indent;
            return false;
        }
    }
    OSClearClipboard();
    ClearPageClipboard();
    if (textWanted) {
        PutObjectTextsOnClipboard(objects);
    } else if (!pictureWanted) {
        PutObjectTextsOnClipboard(objects);
        pictureWanted = true;
    }
    objects.swap(kept);
    if (objects.empty())
        return true;
    // Kept where the clipboard keeps it, so that the markup is not copied.
    SPageClipboard& clipboard = PageClipboard();
    clipboard.markup = std::move(markup);
    clipboard.markupUTF8 = std::move(markupUTF8);
    clipboard.inUTF8 = inUTF8;
    clipboard.holdsMarkup = true;
    if (pictureWanted)
        clipboard.pictureObjectID = objects.front()->GetID();
    OSKeptPageObjectsToClipboard(objects, pictureWanted);
    return true;
}

bool GPage::PutObjectTextsOnClipboard(const std::vector<GUIObject*>& objects) {
    std::wstring text;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i > 0)
            text += L"\n";
        text += objects[i]->GetSelectedTabText();
    }
    return text.empty() || OSTextDataToClipboard(text, true);
}

void GPage::MakeClipboardMarkup(const std::vector<GUIObject*>& objects, std::wostream& out) {
    WriteNumbers(out, m_pageBounds);
    std::wstring fileID;
    if (GPageHost* host = GetPageHost())
        fileID = host->GetDocumentFileID();
    WriteValueElement(out, kTagFileIDString, fileID);
    for (GUIObject* object : objects)
        object->WriteToXKDXStream(out);
    WriteValueElement(out, kTagStop, L"End of GUIObjects");
    for (GUIObject* object : objects)
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object))
            if (GFunctionModel* model = fit->GetModel())
                model->WriteToXKDXStream(out);
    WriteValueElement(out, kTagStop, L"End of CurveFit FunctionModels");
    std::vector<GUIObject*> list(objects.begin(), objects.end());
    WriteDataObjectsForIDs(out, CollectDataIDsForCopy(list, true));
    WriteDataObjectsForIDs(out, CollectDataIDsForCopy(list, false));
}

void GPage::PasteFromClipboard() {
    std::wstring markup;
    switch (OSPageObjectsMarkupFromClipboard(this, markup)) {
    case EClipMarkupRead::kRead:
        AcceptClipData(kClipKindPageObjects, markup);
        break;
    case EClipMarkupRead::kTooLarge:
        MessageBox(GetStringByKey(L"IDSX_PASTE_TOO_LARGE"));
        break;
    case EClipMarkupRead::kNone:
        break;
    }
}

bool GPage::ReadPastedObjectTag(GFileIO& reader, int32_t tag) {
    // Only page-object elements: the page's own settings stay as they are.
    if (PageObjectTypeOfElementTag(tag) == 0)
        return false;
    return ProcessTag(reader, tag);
}

bool GPage::AcceptClipData(int32_t kind, const std::wstring& data) {
    if (kind != kClipKindPageObjects || data.empty())
        return false;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    auto* server = dynamic_cast<GSourceServer*>(GetObjectByID(kTypeSourceServer));
    if (!GASSERT(GetObjectByID(kTypeAppBrain) != nullptr && world != nullptr && server != nullptr &&
                     GetObjectByID(kTypeDocument) != nullptr,
                 L""))
        return false;
    // Markup cut short or broken (it may come from another program) changes nothing.
    if (!IsWholeMarkup(data)) {
        MessageBox(GetStringByKey(L"IDSX_PASTE_DAMAGED"));
        return false;
    }
    GPageHost* host = GetPageHost();
    if (host != nullptr)
        host->RecordUndoStep(L"IDSX_ACCEPTCLIPDATA", true);
    const std::vector<uint32_t> selectedBefore = GetSelectedObjectIDs();

    TextViewBuf buffer(data);
    std::wistream text(&buffer);
    GFileIO reader(text);
    GRect source;
    bool fromOtherDocument = false;
    StHeldEmptyDataSet emptySet;
    int32_t tag = reader.GetNextTag();
    if (tag == kTagCurrentPageBounds) {
        if (!ReadRect(reader.GetTagContent(tag), source))
            source = GRect();
        tag = reader.GetNextTag();
    }
    bool pending = true; // the tag read last still waits to be handled
    if (tag == kTagFileIDString) {
        const std::wstring fileID = reader.GetTagContent(tag);
        if (host != nullptr && fileID != host->GetDocumentFileID()) {
            emptySet.Take(world);
            fromOtherDocument = true;
        }
        pending = false;
    }

    // The objects there now are tagged while the paste reads, so that what is new stands apart.
    std::vector<GUIObject*> before = GetUIObjectList();
    for (GUIObject* object : before)
        object->SetTagged(true);
    const std::vector<uint32_t> dataBefore = world->GetAllDescendantIDs();
    const std::unordered_set<uint32_t> worldBefore = ChildIDs(world);
    const std::unordered_set<uint32_t> sourcesBefore = ChildIDs(server);
    ClearObjectIDRemapping();
    PastedObjectsReader objects(this);
    bool objectsEnded = false;
    if (pending && tag == kTagStop) {
        reader.GetTagContent(tag);
        objectsEnded = true;
    } else if (pending && tag >= 0 && !ReadPastedObjectTag(reader, tag)) {
        reader.FlushTag(tag);
    }
    if (!objectsEnded)
        objects.ReadFromFile(reader);
    // The pasted curve-fit boxes' models; a hidden set made for none goes again.
    GDataSet* fits = GetOrCreateCurveFitDataSet();
    const std::unordered_set<uint32_t> modelsBefore = ChildIDs(fits);
    ModelBlockReader models(fits);
    models.ReadFromFile(reader);
    if (fits != nullptr && fits->GetChildCount() == 0)
        DeleteDescendantByID(world, fits->GetID());

    std::vector<uint32_t> newIDs;
    for (GUIObject* object : GetUIObjectList())
        if (!object->IsTagged())
            newIDs.push_back(object->GetID());
    FitObjectsIntoPossibleResizedWindow(source, newIDs);
    ResetIdenticalBounds();
    SelectAll(false);
    // From the front back: each selection then finds the one before it at once.
    const auto pastedObject = [this](uint32_t id) {
        GStdObject* object = GetObjectByID(id);
        return object != nullptr && object->GetParent() == this ? object : nullptr;
    };
    for (auto id = newIDs.rbegin(); id != newIDs.rend(); ++id)
        if (GStdObject* object = pastedObject(*id))
            object->Message(kMsgObjectSelect, nullptr);
    for (uint32_t id : newIDs)
        if (GStdObject* object = pastedObject(id))
            object->Message(kMsgObjectDataChanged, nullptr);

    // The objects' own data; from another document also the data they show.
    world->ReadPastedDataObjects(reader);
    if (fromOtherDocument)
        world->ReadPastedDataObjects(reader);
    // Damage found in an element, or a read stopped at its memory budget, takes back everything the
    // paste made: no object arrives in part.
    const bool damaged = !reader.GetDamage().empty() || reader.IsStopped();
    if (damaged) {
        DeleteGUIObjects(newIDs);
        DeleteNewChildren(server, sourcesBefore);
        if (GDataSet* set = GetCurveFitDataSet(false); set != nullptr && world->FindChildByID(set->GetID()))
            DeleteNewChildren(set, modelsBefore);
        DeleteNewChildren(world, worldBefore);
        emptySet.PutBack();
        ClearObjectIDRemapping();
    } else {
        emptySet.Delete();
        ApplyObjectIDRemapping();
        world->RelinkAfterPaste(std::vector<uint32_t>(worldBefore.begin(), worldBefore.end()));
        // A pasted run is data copied in, never the run this document's next collection fills and
        // replaces: the document keeps its own latest run, or none until it collects.
        for (GStdObject* child : world->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && worldBefore.count(set->GetID()) == 0)
                set->m_bLatest = false;
    }
    for (GUIObject* object : before)
        if (FindChildByID(object->GetID()) == object)
            object->SetTagged(false);
    if (damaged) {
        for (uint32_t id : selectedBefore)
            if (GStdObject* object = FindChildByID(id))
                object->Message(kMsgObjectSelect, nullptr);
        InvalidateAll();
        MessageBox(
            GetStringByKey(reader.IsOverMemoryLimit() ? L"IDSX_PASTE_TOO_LARGE" : L"IDSX_PASTE_DAMAGED"));
        return false;
    }
    if (newIDs.empty())
        MessageBox(GetStringByKey(L"IDSX_PASTE_NOTHING"));

    const std::unordered_set<uint32_t> old(dataBefore.begin(), dataBefore.end());
    std::vector<uint32_t> newData;
    for (uint32_t id : world->GetAllDescendantIDs())
        if (old.count(id) == 0)
            newData.push_back(id);
    if (!newData.empty())
        SendAppMessage(kMsgAppNewDataObjects, &newData);
    PostAsyncMessageToIDs(newIDs, kMsgObjectConstrainToPage, "GPage", "AcceptClipData", __LINE__);
    PostAsyncMessageToIDs(newIDs, kMsgGraphRedrawBoxes, "GPage", "AcceptClipData", __LINE__);
    InvalidateAll();
    return true;
}
