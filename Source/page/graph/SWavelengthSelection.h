#pragma once
// What the spectrometer's wavelength dialog edits: the spectrum (the second series holds the value
// measured at each wavelength), the names of its columns (the second names the measured quantity),
// one entry per wavelength (value, check-box label, chosen, choosable), the collection mode (0 time
// based, 1 events with entry, 4 full spectrum), whether neighbouring chosen wavelengths form ranges,
// the entry column of events with entry and the title text. A graph hosted in the dialog keeps a copy
// and marks the chosen wavelengths.

#include <cstdint>
#include <string>
#include <vector>

struct SWavelengthSelection {
    std::vector<std::vector<double>> m_series;
    std::vector<std::wstring> m_columnNames;
    std::vector<double> m_wavelengths;
    std::vector<std::wstring> m_labels;
    std::vector<bool> m_selected;
    std::vector<bool> m_selectable;
    int32_t m_mode = 0;
    bool m_bRanges = false;
    std::wstring m_eventColumnName;
    std::wstring m_eventColumnShortName;
    std::wstring m_eventColumnUnits;
    std::wstring m_title;
};
