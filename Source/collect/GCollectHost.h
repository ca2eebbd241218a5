#pragma once
// What the collection layer asks of the layers above it: the application's preferences. The
// application installs its host while it exists (SetCollectHost) and removes it when it ends; without
// one, every question gets the preferences' default answer.
//
// Any thread: workers ask too, so the host pointer is held atomically and every answer is read at the
// time of the question. Tests install their own host to play the application.

class GCollectHost {
public:
    GCollectHost() = default;
    virtual ~GCollectHost();
    GCollectHost(const GCollectHost&) = delete;
    GCollectHost& operator=(const GCollectHost&) = delete;

    // The room temperature of the preferences in degrees Celsius (20), which the speed of sound of
    // the motion detectors follows.
    virtual double GetTemperatureInCelsius() const;
};

// The installed host, else the one of no application.
GCollectHost& GetCollectHost();
// Installs a host (null: none) and returns the one it replaces.
GCollectHost* SetCollectHost(GCollectHost* host);
