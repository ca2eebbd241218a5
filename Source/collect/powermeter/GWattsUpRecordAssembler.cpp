// The power meter's record assembler and the reading of a data report's fields.
#include "collect/powermeter/GWattsUpRecordAssembler.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GWattsUpRecordAssembler";

// A report value: "_" is no value; otherwise the number (NaN when none reads) over the scale. The
// decimal point is always "." on the line, and this runs on the workers: no settings are read.
double ReportValue(const std::string& field, double scale) {
    if (field == "_")
        return std::numeric_limits<double>::quiet_NaN();
    return StringToDoubleWithPoint(UTF8ToWideString(field), L'.') / scale;
}
} // namespace

void GWattsUpRecordAssembler::Reset() {
    fPartial.clear();
    fInRecord = false;
}

void GWattsUpRecordAssembler::Feed(const uint8_t* bytes, size_t count, std::vector<Fields>* records) {
    if (bytes == nullptr || records == nullptr)
        return;
    for (size_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(bytes[i]);
        switch (c) {
        case '\n':
        case '\r':
            break;
        case '#':
            // A record begins: one still open never got its ";" and is not glued to this one.
            if (fInRecord && !fPartial.empty())
                Trace(L"A meter record without its end was dropped at the next record", kSourceFile, "Feed",
                      __LINE__);
            fPartial.clear();
            fInRecord = true;
            break;
        case ';':
            if (fInRecord && !fPartial.empty()) {
                records->emplace_back();
                SplitRecord(fPartial, &records->back());
            }
            Reset();
            break;
        default:
            if (!fInRecord)
                break;
            if (fPartial.size() >= kMaxRecordChars) {
                // No record of the meter is this long: noise on the line, or a lost ";".
                if (fOverlong++ == 0)
                    Trace(L"A meter record without its end was dropped", kSourceFile, "Feed", __LINE__);
                Reset();
                break;
            }
            fPartial.push_back(c);
            break;
        }
    }
}

void GWattsUpRecordAssembler::SplitRecord(const std::string& text, Fields* fields) {
    if (fields == nullptr)
        return;
    fields->clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            fields->emplace_back(text, start, std::string::npos);
            return;
        }
        fields->emplace_back(text, start, comma - start);
        start = comma + 1;
    }
}

bool GWattsUpRecordAssembler::ParseDataReport(const Fields& fields, SWattsUpReading* reading) {
    if (reading == nullptr || fields.size() != kDataReportFields)
        return false;
    SWattsUpReading r;
    r.m_watts = ReportValue(fields[3], 10.0);
    r.m_volts = ReportValue(fields[4], 10.0);
    r.m_amps = ReportValue(fields[5], 1000.0);
    r.m_voltAmps = ReportValue(fields[20], 10.0);
    *reading = r;
    return true;
}
