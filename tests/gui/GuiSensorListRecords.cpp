// Sensor records for the sensor list tests, made without gtkmm in sight.
#include "GuiSensorListRecords.h"

#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include "TestSupport.h"

#include <filesystem>

// Turns rows of three text fields into sensor records lent to a callback, and copies the program's
// icons to where the running tests look for them.
void WithSensorRecords(const std::vector<SSensorListRow>& rows, const SensorRecordsUse& use) {
    std::vector<SSensorRecord> records(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        records[i].m_IDName = rows[i].m_IDName;
        records[i].m_Product = rows[i].m_Product;
        records[i].m_LocalName = rows[i].m_LocalName;
    }
    // The records die when this returns, so the callback must not keep the reference.
    use(records);
}

void InstallIcons() {
    namespace fs = std::filesystem;
    const fs::path icons = fs::path(WideToUTF8String(OSGetIconsFolder()));
    std::error_code error;
    fs::create_directories(icons, error);
    // Files already present are kept, so repeated calls are harmless.
    fs::copy(SourceDir() + "/Source/Linux/Support/icons", icons,
             fs::copy_options::recursive | fs::copy_options::skip_existing, error);
}
