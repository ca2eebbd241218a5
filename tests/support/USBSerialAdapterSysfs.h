#pragma once
// A terminal described as a USB-serial adapter (USB device 0403:6001) in a sysfs tree of the test's
// own, as the kernel describes a real one: the terminal's device folder hangs two levels below the
// USB device that names its vendor and product.

#include <filesystem>
#include <fstream>
#include <string>

inline void DescribeUSBSerialAdapter(const std::string& sysfs, const std::string& terminal) {
    namespace fs = std::filesystem;
    const fs::path usb = fs::path(sysfs) / "devices" / terminal / "usb1-1";
    const fs::path device = usb / "1-1:1.0" / "port";
    fs::create_directories(device);
    std::ofstream(usb / "idVendor") << "0403\n";
    std::ofstream(usb / "idProduct") << "6001\n";
    const fs::path tty = fs::path(sysfs) / "class" / "tty" / terminal;
    fs::create_directories(tty);
    fs::create_directory_symlink(device, tty / "device");
}
