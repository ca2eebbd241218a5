// The document elements every GStdObject writes and reads: ID, BroadcastTo and Visible.
#include "core/GStdObject.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils_Numeric.h"

#include <list>
#include <ostream>

// Lowers an object's broadcast level for the life of the scope.
class StLowerBroadcastLevel {
public:
    explicit StLowerBroadcastLevel(GStdObject* object) : fObject(object) { --fObject->fBroadcastLevel; }
    ~StLowerBroadcastLevel() { ++fObject->fBroadcastLevel; }
    StLowerBroadcastLevel(const StLowerBroadcastLevel&) = delete;
    StLowerBroadcastLevel& operator=(const StLowerBroadcastLevel&) = delete;

private:
    GStdObject* fObject;
};

void GStdObject::WriteToXKDXStream(std::wostream& out) {
    WriteValueElementWith(out, kTagID, [this](std::wstring& text) {
        AppendIntegerText(text, fID);
        text += L' ';
    });

    // Only live listeners, sorted and without repeats; the list itself stays as it is. Most objects
    // have none.
    if (fListeners.empty()) {
        static const std::wstring kNone = IDListToString({});
        WriteValueElementText(out, kTagBroadcastTo, kNone);
    } else {
        std::list<uint32_t> listeners(fListeners.begin(), fListeners.end());
        NormalizeIDList(listeners);
        WriteValueElement(out, kTagBroadcastTo, IDListToString(listeners));
    }

    WriteValueElementText(out, kTagVisible, IsVisible() ? L"1" : L"0");
}

bool GStdObject::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagID: {
        // Not a number (0), a singleton's ID or one past the readable range is renumbered like a
        // clash; a singleton keeps the ID of its type whatever the document says.
        int32_t number = StringToInt(reader.GetTagContent(tag));
        uint32_t requested = number > 0 ? static_cast<uint32_t>(number) : 0;
        if (fType <= kLastSingletonType)
            requested = static_cast<uint32_t>(fType);
        RegisterObjectID(this, requested);
        RaiseIDCounter(fID + 1);
        return true;
    }
    case kTagBroadcastTo:
        for (uint32_t id : ParseIDList(reader.GetTagContent(tag)))
            AddListener(id);
        return true;
    case kTagVisible:
        SetVisible(StringToInt(reader.GetTagContent(tag)) == 1);
        return true;
    case kTagClose:
        Broadcast(kMsgObjectRead, this);
        return true;
    default:
        return false;
    }
}
