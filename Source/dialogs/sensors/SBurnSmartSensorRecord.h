#pragma once
// What the smart-sensor write dialog edits before a calibration goes into a sensor's memory: the name
// the written page carries, the default page (in: proposed; out: chosen), the sensor's default before,
// the number of valid pages (out: one more when a page is added), the page to write (in: proposed, the
// count to add; out: chosen) and the stored names of the valid pages.

#include <cstdint>
#include <string>
#include <vector>

struct SBurnSmartSensorRecord {
    std::wstring m_pageName;
    int32_t m_defaultPage = 0;
    int32_t m_previousDefault = 0;
    int32_t m_pageCount = 0;
    int32_t m_pageToWrite = 0;
    std::vector<std::wstring> m_pageNames;
};

// The write dialog; true on OK. Until its window exists the dialog responder answers
// ("OSBurnSmartSensorDialog").
bool OSBurnSmartSensorDialog(SBurnSmartSensorRecord& record);
