#pragma once
// What the foundation reads of the application: its name, the user's number locale and decimal
// point, and a few preference values. The application controller and its preferences keep these
// up to date; before the application exists they hold the defaults.

#include <cstdint>
#include <locale>
#include <string>

// The application's display name, "Datrion Pro".
std::wstring GetApplicationName();

// Whether the application's preferences exist (the text helpers read them only then).
bool AppPrefsExist();
void SetAppPrefsExist(bool exist);

// The preferences' locale (the user's environment locale by default) and its narrow decimal point.
// Replacing the locale brings the decimal point up to date. Safe to call from any thread. A thread
// under core/StClassicNumbers.h reads the classic locale and '.' instead.
std::locale GetAppLocale();
void SetAppLocale(const std::locale& locale);
char GetAppDecimalPoint();

// The "LargeText" preference.
bool GetAppLargeText();
void SetAppLargeText(bool largeText);

// The platform kind: 2 Windows, 3 Linux (always 3 here).
int32_t GetAppPlatformKind();

// The application version text read from the version file at start-up.
std::wstring GetAppVersionText();
void SetAppVersionText(const std::wstring& text);

// The QuinIO library handle while the library is initialised, else 0.
intptr_t GetQuinIOLibraryHandle();
void SetQuinIOLibraryHandle(intptr_t handle);
