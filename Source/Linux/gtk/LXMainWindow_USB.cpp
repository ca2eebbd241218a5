// The main window's libusb block, its hot-plug notification on the GLib loop and the USB poll.
#include "Linux/gtk/LXMainWindow.h"

#include <glib.h>
#include <libusb.h>

#include <cstdio>

namespace {
constexpr unsigned kSettleMS = 1000;

struct SHotPlugEvent {
    bool arrived;
    uint16_t vendorID;
    uint16_t productID;
};

int OnHotPlug(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* user) {
    auto* window = static_cast<LXMainWindow*>(user);
    libusb_device_descriptor descriptor{};
    const bool described = libusb_get_device_descriptor(device, &descriptor) == 0;
    if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED) {
        // Only devices that name themselves are looked at.
        if (!described || descriptor.idVendor == 0 || descriptor.idProduct == 0)
            return 0;
        std::fprintf(stderr, "Device added: Vid: 0x%04x  Pid: 0x%04x\n", descriptor.idVendor,
                     descriptor.idProduct);
    } else {
        std::fprintf(stderr, "Device removed\n");
    }
    window->ScheduleSettle();
    return 0;
}

gboolean OnLibusbEvents(GIOChannel*, GIOCondition, gpointer user) {
    auto* context = static_cast<libusb_context*>(user);
    timeval zero{0, 0};
    libusb_handle_events_timeout_completed(context, &zero, nullptr);
    return TRUE;
}
} // namespace

void LXMainWindow::InitLibusb() {
    m_libusb = SLibusbInfo();
    libusb_context* context = nullptr;
    const int result = libusb_init(&context);
    if (result != 0) {
        std::printf("failed to init libusb (error %d)\n", result);
        return;
    }
    m_libusb.context = context;
    libusb_set_option(context, LIBUSB_OPTION_LOG_LEVEL, 3);
    RefreshDeviceList();
}

void LXMainWindow::ExitLibusb() {
    DisconnectHotPlug();
    if (m_libusb.deviceList != nullptr)
        libusb_free_device_list(m_libusb.deviceList, 1);
    m_libusb.deviceList = nullptr;
    m_libusb.deviceCount = 0;
    if (m_libusb.context != nullptr)
        libusb_exit(m_libusb.context);
    m_libusb.context = nullptr;
}

void LXMainWindow::RefreshDeviceList() {
    if (m_libusb.context == nullptr)
        return;
    if (m_libusb.deviceList != nullptr)
        libusb_free_device_list(m_libusb.deviceList, 1);
    m_libusb.deviceList = nullptr;
    m_libusb.deviceCount = 0;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_libusb.context, &list);
    if (count < 0)
        return;
    m_libusb.deviceList = list;
    m_libusb.deviceCount = count;
}

int LXMainWindow::ConnectHotPlug() {
    if (m_libusb.context == nullptr || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        std::fprintf(stderr, "USB hot-plug notification is not available\n");
        return 1;
    }
    libusb_hotplug_callback_handle handle = 0;
    const int result = libusb_hotplug_register_callback(
        m_libusb.context,
        static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                          LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
        LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
        OnHotPlug, this, &handle);
    if (result != LIBUSB_SUCCESS) {
        std::fprintf(stderr, "libusb_hotplug_register_callback: error %d\n", result);
        return 1;
    }
    fHotPlugHandle = handle;
    fHotPlugRegistered = true;

    // libusb's events are handled on the GLib loop whenever one of its descriptors is ready.
    const libusb_pollfd** pollFDs = libusb_get_pollfds(m_libusb.context);
    if (pollFDs != nullptr) {
        for (size_t i = 0; pollFDs[i] != nullptr; ++i) {
            GIOChannel* channel = g_io_channel_unix_new(pollFDs[i]->fd);
            const unsigned source = g_io_add_watch(channel, static_cast<GIOCondition>(pollFDs[i]->events),
                                                   OnLibusbEvents, m_libusb.context);
            g_io_channel_unref(channel);
            fPollWatches[pollFDs[i]->fd] = source;
        }
        libusb_free_pollfds(pollFDs);
    }
    std::fprintf(stderr, "%s: okay\n", "ConnectHotPlug");
    return 0;
}

void LXMainWindow::DisconnectHotPlug() {
    if (fSettleSource != 0)
        g_source_remove(fSettleSource);
    fSettleSource = 0;
    for (const auto& watch : fPollWatches)
        g_source_remove(watch.second);
    fPollWatches.clear();
    if (fHotPlugRegistered && m_libusb.context != nullptr)
        libusb_hotplug_deregister_callback(m_libusb.context, fHotPlugHandle);
    fHotPlugRegistered = false;
}

void LXMainWindow::ScheduleSettle() {
    // A burst of events settles once, a second after the last of them.
    if (fSettleSource != 0)
        g_source_remove(fSettleSource);
    fSettleSource = g_timeout_add(
        kSettleMS,
        [](gpointer user) -> gboolean {
            static_cast<LXMainWindow*>(user)->OnSettleTimeout();
            return FALSE;
        },
        this);
}

bool LXMainWindow::OnSettleTimeout() {
    fSettleSource = 0;
    RefreshDeviceList();
    m_usbChanged = true;
    PollForUSBDevices();
    return false;
}

bool LXMainWindow::PollForUSBDevices() {
    fPoller.SetLibusbInfo(&m_libusb);
    return fPoller.Poll(m_usbChanged);
}
