// The older multi-channel interface's source: its enhanced-timing flag and its channel numbers.
#include "collect/GKDXTessaroSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

GKDXTessaroSource::GKDXTessaroSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}

bool GKDXTessaroSource::SharesAnalogOut(int32_t channel) const {
    return channel == kAnalogOutSharedChannel;
}

void GKDXTessaroSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXTessaroSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXTessaroSource, true);
}

int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber) {
    if (channelNumber == 0)
        return 1;
    return channelNumber > 10 ? channelNumber - 6 : channelNumber;
}
