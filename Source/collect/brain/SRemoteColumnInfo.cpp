// The text form of a stored run's column description: 33 lines, one value a line.
#include "collect/brain/SRemoteColumnInfo.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

// Reals as the device's text holds them: general notation, 6 significant digits, '.' as the
// decimal point whatever the user's settings.
std::wstring RealText(double value) {
    std::ostringstream text;
    // Without this the stream would take the global locale, which may also group digits. With the
    // stream's default precision 0.123456789 becomes "0.123457" and 1234567 becomes "1.23457e+06".
    text.imbue(std::locale::classic());
    text << value;
    const std::string narrow = text.str();
    // Copying character by character is enough for widening, because a number's text in the
    // classic locale is plain ASCII.
    return std::wstring(narrow.begin(), narrow.end());
}

// Reading stops at the first line the stream no longer holds.
class LineReader {
public:
    explicit LineReader(std::wistream& in) : fIn(in) {}
    bool Text(std::wstring& field) {
        // A failed read clears fGood for good, so later calls return false without touching the
        // stream, and the caller's field is assigned only after its line was read.
        if (!fGood || !ReadLineFromStream(fIn, fLine))
            return fGood = false;
        field = fLine;
        return true;
    }
    bool Integer(int32_t& field) {
        // Passes the reader's own line buffer as the field, so Text's copy becomes a harmless
        // self-assignment and the line is converted in place.
        if (!Text(fLine))
            return false;
        field = StringToInt(fLine);
        return true;
    }
    // The device writes '.' as the decimal point; the user's own choice does not apply.
    bool Real(double& field) {
        if (!Text(fLine))
            return false;
        field = StringToDoubleWithPoint(fLine, L'.');
        return true;
    }
    bool Flag(bool& field) {
        // Starts from a local value, so the caller's flag keeps its state when the line is
        // missing.
        int32_t value = 0;
        if (!Integer(value))
            return false;
        field = value == 1;
        return true;
    }

private:
    std::wistream& fIn;
    std::wstring fLine;
    bool fGood = true;
};

} // namespace

bool ReadRemoteColumnInfo(std::wistream& in, SRemoteColumnInfo& record) {
    LineReader read(in);
    // The order of these calls is the format itself and must match WriteRemoteColumnInfo line for
    // line. && runs them left to right and stops at the first missing line, so the fields after it
    // keep the values they had.
    bool ok = read.Text(record.m_name) && read.Text(record.m_shortName) && read.Text(record.m_units) &&
              read.Text(record.m_equation) && read.Integer(record.m_calibrationType) &&
              read.Real(record.m_k0) && read.Real(record.m_k1) && read.Real(record.m_k2) &&
              read.Real(record.m_extraCalibrationValue) && read.Flag(record.m_bPrecisionDecimal) &&
              read.Integer(record.m_places) && read.Flag(record.m_bAutomaticPrecision) &&
              read.Flag(record.m_bForceScientific) && read.Integer(record.m_pointInterval) &&
              read.Flag(record.m_bPointIntervalAuto) && read.Flag(record.m_bTimeColumn) &&
              read.Flag(record.m_bIndependentColumn) && read.Flag(record.m_bDependentColumn) &&
              read.Flag(record.m_bSampleAtZero) && read.Flag(record.m_bZeroAtCollection) &&
              read.Flag(record.m_bComputed) && read.Flag(record.m_bTriggerZero) &&
              read.Real(record.m_triggerValue) && read.Integer(record.m_gpsRole);
    // The 24 named fields above and these 9 flags make up the 33 lines. Once ok is false, no
    // further flag is read.
    for (bool& reserved : record.m_reserved)
        ok = ok && read.Flag(reserved);
    return ok;
}

void WriteRemoteColumnInfo(std::wostream& out, const SRemoteColumnInfo& record) {
    // Each value goes through here and ends its own line. A text must therefore hold no line feed,
    // or the values after it would be read one line too late.
    const auto text = [&out](const std::wstring& value) { out << value << L'\n'; };
    const auto integer = [&](int32_t value) { text(LongToString(value)); };
    // Numbers reach the stream as finished text, so the locale and precision set on the caller's
    // stream do not change them.
    const auto real = [&](double value) { text(RealText(value)); };
    const auto flag = [&](bool value) { text(value ? L"1" : L"0"); };
    // Same order as the reading calls: a field added or moved here has to be added or moved there
    // too, and in the line count.
    text(record.m_name);
    text(record.m_shortName);
    text(record.m_units);
    text(record.m_equation);
    integer(record.m_calibrationType);
    real(record.m_k0);
    real(record.m_k1);
    real(record.m_k2);
    real(record.m_extraCalibrationValue);
    flag(record.m_bPrecisionDecimal);
    integer(record.m_places);
    flag(record.m_bAutomaticPrecision);
    flag(record.m_bForceScientific);
    integer(record.m_pointInterval);
    flag(record.m_bPointIntervalAuto);
    flag(record.m_bTimeColumn);
    flag(record.m_bIndependentColumn);
    flag(record.m_bDependentColumn);
    flag(record.m_bSampleAtZero);
    flag(record.m_bZeroAtCollection);
    flag(record.m_bComputed);
    flag(record.m_bTriggerZero);
    real(record.m_triggerValue);
    integer(record.m_gpsRole);
    for (bool reserved : record.m_reserved)
        flag(reserved);
}
