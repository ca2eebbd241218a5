#pragma once
// What the sensor-map tests share: catalogue files put in the runtime support folder for the life of
// a scope (the files there before come back afterwards), and the catalogue emptied again.

#include "collect/sensors/GKDXSensorMap.h"

#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class StSensorMapFiles {
public:
    // Each file is written when given and removed when not; UnitConversions.xml is removed unless
    // given, so that records get conversions only from a table a test lays out.
    StSensorMapFiles(std::optional<std::string> sensorMap, std::optional<std::string> extensions,
                     std::optional<std::string> unitConversions = std::nullopt) {
        Put("sensormap.xml", std::move(sensorMap));
        Put("sensormapextensions.xml", std::move(extensions));
        Put("UnitConversions.xml", std::move(unitConversions));
    }
    ~StSensorMapFiles() {
        ClearSensorMap();
        for (const auto& [path, bytes] : fSaved) {
            std::remove(path.c_str());
            if (bytes)
                WriteTestFile(path, *bytes);
        }
    }
    // Loads the catalogue, its traces kept from the test's output.
    bool Load() {
        TraceCapture traces;
        return InitMap();
    }
    StSensorMapFiles(const StSensorMapFiles&) = delete;
    StSensorMapFiles& operator=(const StSensorMapFiles&) = delete;

    static std::string SupportPath(const char* name) {
        return WideToUTF8String(GetRuntimeSupportFolder()) + name;
    }

private:
    void Put(const char* name, std::optional<std::string> bytes) {
        const std::string path = SupportPath(name);
        std::ifstream in(path, std::ios::binary);
        std::optional<std::string> saved;
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            saved = text.str();
        }
        fSaved.emplace_back(path, std::move(saved));
        std::remove(path.c_str());
        if (bytes)
            WriteTestFile(path, *bytes);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

// Upper-casing reads the preferences' locale, which exists once the application runs.
class StAppPrefsExist {
public:
    StAppPrefsExist() : fBefore(AppPrefsExist()) { SetAppPrefsExist(true); }
    ~StAppPrefsExist() { SetAppPrefsExist(fBefore); }
    StAppPrefsExist(const StAppPrefsExist&) = delete;
    StAppPrefsExist& operator=(const StAppPrefsExist&) = delete;

private:
    bool fBefore;
};

// A catalogue file of the given sensor elements.
inline std::string SensorMapText(const std::string& sensors) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SensorMap Version=\"1.0\">\n" + sensors +
           "</SensorMap>\n";
}
