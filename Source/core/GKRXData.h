#pragma once
// The base of the objects that carry one named series of values in a document (columns and function
// models): a long and a short name, a drawing colour, the ID of the data source that produces the
// values, how many digits the values are shown with, the latest value stored and a modified flag.
// A data object's data set is its parent when that parent is a data set.
//
// GUI thread only.

#include "core/GObjectRegistry.h"
#include "core/GStdObject.h"
#include "core/GXColor.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GDataSource;

// Messages a data object handles or sends.
enum : int32_t {
    kMsgSetDataObjectName = 76, // data: std::wstring* the new name
    kMsgGetInfoText = 80,       // data: std::wstring* filled with GetInfoText
    kMsgDataObjectRenamed = 91, // broadcast; data: the GKRXData*
    kMsgReplayStarting = 175,   // no data: forget the cached value
    kMsgPrepareCollection = 289 // no data: forget the cached value
};

// The data set and data source classes live in the data layer, above this one. It tells the data
// objects how to reach them: the name of a parent that is a data set (empty otherwise), and an
// object seen as a data source (null otherwise).
using DataSetNameResolver = std::wstring (*)(const GStdObject* parent);
using DataSourceResolver = GDataSource* (*)(GStdObject* object);
void SetDataObjectResolvers(DataSetNameResolver dataSetName, DataSourceResolver dataSource);

class GKRXData : public GStdObject {
public:
    GKRXData(int32_t type, GStdObject* parent);
    ~GKRXData() override = default;

    // Stores the name cleaned by MakeValidName and marks the object modified (also when the name
    // stays the same). With broadcast set, a changed name is broadcast as kMsgDataObjectRenamed.
    void SetName(const std::wstring& name, bool broadcast);
    const std::wstring& GetName() const { return m_name; }

    // The owning data set's name; empty when the parent is not a data set.
    std::wstring GetDataSetName() const;
    // Data set name, the separator text and the name, with nothing between.
    std::wstring GetFullName() const;
    // Data set name, a blank, the separator text, a blank and the name.
    std::wstring GetFullNameForDisplay() const;
    // The data source registered under m_dataSourceID; null when the ID names none.
    GDataSource* GetDataSource() const;
    // The type of the object registered under m_dataSourceID; 0 when none.
    int32_t GetDataSourceType() const;

    // Keeps a finite value that differs from the cached one (marking the object modified); NaN and
    // the infinities change nothing.
    void SetCachedValue(double x);
    // Takes the text into the member when it differs from it, marking the object modified.
    void ChangeText(std::wstring& member, std::wstring text);
    // Takes the pair's new ID when its old ID (not 0) is m_dataSourceID.
    void RemapDataSourceID(const ObjectIDPair* pair);

    // Copies the data-object settings (not the cached value) from another data object.
    virtual void Copy(GStdObject* source);
    // The base has no data to clear.
    virtual void ClearData();
    // The base has no info text.
    virtual std::wstring GetInfoText();
    // Stores the precision; true when it changed. The modified flag is not touched.
    virtual bool SetPrecision(int32_t precision);

    int32_t Message(int32_t messageID, void* data) override;
    // The base elements, then the data-object elements, each on one line.
    void WriteToXKDXStream(std::wostream& out) override;
    // The data-object elements; every other tag goes to the base. The broadcast level is one lower
    // for the whole call, so a name read from a document is not broadcast.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // The base debug text, then the name and the data-source ID.
    void DebugTrace() override;

    std::wstring m_name;
    GXColor m_color;
    uint32_t m_dataSourceID = 0;
    std::wstring m_shortName;
    bool m_bThickLines = false;
    int32_t m_precision = 0;
    // m_bAutomaticDecimal implies m_bPrecisionDecimal.
    bool m_bPrecisionDecimal = true; // m_precision counts decimal places, else significant figures
    bool m_bAutomaticDecimal = true;
    double m_cachedValue;
    bool m_bModified = false;
};
