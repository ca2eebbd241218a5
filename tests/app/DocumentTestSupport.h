#pragma once
// What the document tests share: the resource texts they pin, the world objects a document writes
// with, writing and reading a document's element as text, a comma locale and a fixed clock.

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include "TestSupport.h"

#include <ctime>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

// Gives the document's resource keys fixed texts for the life of the object (keys the string files
// lack yet are appended first).
class StDocumentTexts {
public:
    StDocumentTexts();

private:
    std::unique_ptr<StReplaceKeyText> fTexts[8];
};

// The data world and the data-source registry, as the application holds them.
struct SDocumentWorld {
    GDataWorld world{nullptr};
    GSourceServer server{nullptr};
};

// The application with its world objects and document: those the application made, else the
// test's own.
struct STestApplication {
    GApplicationBrain application;
    std::unique_ptr<GDataWorld> ownWorld;
    std::unique_ptr<GSourceServer> ownServer;
    std::unique_ptr<GDocument> ownDocument;
    GDataWorld* world = nullptr;
    GDocument* document = nullptr;

    STestApplication() {
        if (GetObjectByID(kTypeDataWorld) == nullptr)
            ownWorld = std::make_unique<GDataWorld>(&application);
        if (GetObjectByID(kTypeSourceServer) == nullptr)
            ownServer = std::make_unique<GSourceServer>(&application);
        if (GetCurrentDocument() == nullptr)
            ownDocument = std::make_unique<GDocument>(true);
        world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        document = GetCurrentDocument();
    }
};

inline std::wstring WriteDocumentText(GDocument& document) {
    std::wostringstream out;
    document.WriteToXKDXStream(out);
    return out.str();
}

// Reads a Document element (the text begins with its start tag) into the document; false when the
// text does not begin with it.
inline bool ReadDocumentText(GDocument& document, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    if (reader.GetNextTag() != kTagDocument)
        return false;
    document.ReadFromFile(reader);
    return true;
}

// The comma locale as the preferences' locale for the life of the object.
class StCommaLocale {
public:
    StCommaLocale() { SetAppLocale(CommaLocale()); }
    ~StCommaLocale() { SetAppLocale(std::locale::classic()); }
};

// The clock stands at `when` for the life of the object.
class StFixedClock {
public:
    explicit StFixedClock(time_t when) { OSSetClockForTesting(when); }
    ~StFixedClock() { OSSetClockForTesting(0); }
};
