#pragma once
// The multi-channel device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it.

#include <cstdint>

typedef intptr_t QuinIOHandle;

// Starts the library; returns a non-zero handle, or 0 when the library does not start.
QuinIOHandle QuinIO_Init();
// Gives a handle back; 0 on success, -1 for a handle the library did not give out.
int32_t QuinIO_Uninit(QuinIOHandle handle);

// Sets the library's debug trace threshold (1 lowest ... 100 high); 0 on success, -1 for an
// unknown handle.
int32_t QuinIO_Diags_SetDebugTraceThreshold(QuinIOHandle handle, int32_t threshold);

// The library's version; 0 on success, -1 for an unknown handle or a missing output.
int32_t QuinIO_GetDLLVersion(QuinIOHandle handle, uint16_t* majorVersion, uint16_t* minorVersion);

// Test side: the threshold last set (100 until then).
int32_t QuinIOStandIn_GetDebugTraceThreshold();
