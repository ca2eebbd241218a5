#pragma once
// The single-sensor device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it.

#include <cstdint>

// The library's version; 0 on success, -1 for a missing output.
int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion);
