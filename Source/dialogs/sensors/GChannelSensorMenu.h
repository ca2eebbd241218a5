#pragma once
// The menu of a sensor-setup window's channel button: which entries it holds, which are enabled and
// checked, and what choosing one does. The entries are the resource texts between the menu's two
// marker keys, in table order, recognised by their texts; the sensor's calibrations or units follow,
// each indented by four blanks. The GTK side builds the pop-up from the lists and hands the chosen
// text back.
//
// GUI thread only.

#include <cstdint>
#include <string>
#include <vector>

class GChannelSensorMenu {
public:
    // Fills the three lists (emptied first, always of equal length) for the channel of the source.
    // A source that no longer exists gives an empty menu.
    static void GetCalibrationMenuForChannel(uint32_t sourceID, int32_t channel,
                                             std::vector<std::wstring>* texts, std::vector<bool>* enabled,
                                             std::vector<bool>* checked);
    // Carries out the chosen entry of the menu built from texts. A source gone since the menu opened,
    // or a position past the list, is traced and does nothing.
    static void DoActionFromCalibrationMenu(uint32_t sourceID, int32_t channel,
                                            const std::vector<std::wstring>& texts, int32_t chosen);
};
