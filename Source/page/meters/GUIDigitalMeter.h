#pragma once
// A digital meter on a page (type 'L'): the latest value of one column as text, a name line and a
// value line with the column's units, fitted to the meter's rectangle. An alarm (a limit and a
// direction) turns the background red (dark blue on a red meter) while it holds and can beep once
// each time it starts.
//
// GUI thread only.

#include "page/meters/GUIMeter.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"

#include <string>
#include <vector>

// Messages a digital meter handles besides those of every meter.
enum : int32_t {
    kMsgDigitalMeterRelayout = 101, // no data: the meter lays its text out again
};

class GUIDigitalMeter : public GUIMeter {
public:
    explicit GUIDigitalMeter(GStdObject* parent);
    ~GUIDigitalMeter() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(2.5, 1.0); }

    void SetValue(double value) override;
    void ClearDisplay() override { m_ValueText.clear(); }

    void XBoundsChangedByMouse(const GRect& oldBounds, const GRect& newBounds) override;
    GRealPoint GetMinimumSize() const override { return GRealPoint(1.2, 0.48); }
    std::wstring GetRMBMenuName() const override;
    void XDrawSelf(GXDrawingContext& context) override;

    SGUIDigitalMeterDlgOptions GetSGUIDigitalMeterDlgOptions() const;
    static SGUIDigitalMeterDlgOptions GetDefaultSGUIDigitalMeterDlgOptions();
    void SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& options);

    std::wstring GetValueLine() const;
    std::vector<std::wstring> GetDisplayLines() const;
    GXColor GetTextColor() const;
    // The background while the alarm holds: red, or dark blue on a red meter.
    GXColor GetFillColor() const;
    void CheckAlarm();
    std::wstring GetJAWSText() const override;

    bool IsAlarmActive() const { return m_AlarmActive; }
    const std::wstring& GetValueText() const { return m_ValueText; }
    int32_t GetLayout() const { return m_Layout; }

private:
    bool m_BlackText = false;
    bool m_AlarmEnabled = false;
    std::wstring m_ValueText;
    bool m_AlarmAbove = true;
    double m_AlarmLimit = 0.0;
    bool m_AlarmActive = false;
    bool m_AlertSound = false;
    bool m_UseShortName = false;
    int32_t m_Layout = 2;
};
