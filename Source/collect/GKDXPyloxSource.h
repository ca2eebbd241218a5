#pragma once
// The source of one digital output line (object type 40): it switches its line when a column's value
// passes a threshold, the threshold given as a number or taken from a document math constant. It
// is no device source: undo snapshots keep it running and carry its threshold settings.
//
// So far it holds those settings and writes them; the line switching comes with the interfaces that
// own such lines.
//
// GUI thread only.

#include "data/GDataSource.h"

#include <iosfwd>
#include <string>

class GKDXPyloxSource : public GDataSource {
public:
    explicit GKDXPyloxSource(GStdObject* parent);
    ~GKDXPyloxSource() override = default;

    // The KDXPyloxSource element: the object's base elements and the threshold settings.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads the threshold settings back; a value that reads as no number keeps the current one.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    bool GetUseConstant() const { return m_useConstant; }
    void SetUseConstant(bool useConstant) { m_useConstant = useConstant; }
    const std::wstring& GetConstantName() const { return m_constantName; }
    void SetConstantName(const std::wstring& name) { m_constantName = name; }

private:
    double m_value = 0.0;
    bool m_useConstant = false;
    std::wstring m_constantName;
};
