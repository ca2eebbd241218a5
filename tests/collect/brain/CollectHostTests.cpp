// The collection layer's host: the answers without an application, and an installed host answering
// in its place until it is removed.
#include "collect/brain/GCollectHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WarmRoomHost : public GCollectHost {
public:
    double GetTemperatureInCelsius() const override { return 31.5; }
};

} // namespace

TEST(CollectHost, InstalledHostAnswersUntilRemoved) {
    EXPECT_DOUBLE_EQ(GetCollectHost().GetTemperatureInCelsius(), 20.0);
    WarmRoomHost host;
    GCollectHost* previous = SetCollectHost(&host);
    EXPECT_EQ(previous, nullptr);
    EXPECT_DOUBLE_EQ(GetCollectHost().GetTemperatureInCelsius(), 31.5);
    EXPECT_EQ(SetCollectHost(previous), &host);
    EXPECT_DOUBLE_EQ(GetCollectHost().GetTemperatureInCelsius(), 20.0);
}

TEST(CollectHost, WithoutAnApplicationThereIsNoDocument) {
    std::wstring version;
    EXPECT_FALSE(GetCollectHost().GetDocumentVersionText(version));
}
