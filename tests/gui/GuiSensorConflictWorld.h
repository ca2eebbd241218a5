#pragma once
// A scripted world for the sensor conflict forms, made in a file of its own (the sensor records'
// headers and GLib's both name a GTreeNode): a small sensor catalogue, live interfaces whose plugged
// sensors a test sets, the document's sensors on them, and the brain's reconcile command.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GKDXBrain;
class GKDXSensor;
class GSensorConflictDialog;

namespace guiconflict {

class SensorConflictWorld {
public:
    // Over the brain (the application's, so that the program's own dialog runs); conflicts shown.
    explicit SensorConflictWorld(GKDXBrain& brain);
    ~SensorConflictWorld();
    SensorConflictWorld(const SensorConflictWorld&) = delete;
    SensorConflictWorld& operator=(const SensorConflictWorld&) = delete;

    // A live interface with channels 1 to the last, named by the letter.
    void AddInterface(char letter, int32_t lastChannel);
    // A sensor the document expects on the channel ("TMPA", "FRC", ...).
    void ExpectSensor(char letter, int32_t channel, const wchar_t* idName);
    // An identifying sensor plugged into the channel, seen at the next identification.
    void Plug(char letter, int32_t channel, const wchar_t* idName, int32_t autoID);
    // Identifies the interfaces and runs the brain's reconcile command; its answer.
    bool Reconcile();
    // The decisions the command left: "<kind> <document place> <live place> <sensor>".
    std::vector<std::string> Decisions() const;
    // The text the interface-and-channel list shows for the channel.
    std::wstring Place(char letter, int32_t channel) const;

    // The conflict logic over the brain with nothing in conflict, the action run on it while it is
    // modal in place of any window (it ends when the action returns).
    static void WithConflictLogic(GKDXBrain& brain,
                                  const std::function<void(GSensorConflictDialog&)>& action);

private:
    struct SImpl;
    std::unique_ptr<SImpl> fImpl;
};

// Gives the sensor the record of the sensor map's motion detector with a user offset (ID name "MD"),
// whose channel menu offers the distance offset and the air temperature.
void MakeMotionDetectorWithOffset(GKDXSensor& sensor);

} // namespace guiconflict
