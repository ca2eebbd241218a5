/*
 * Holds process-wide application values that other code reads and sets through free functions. The
 * locale and the version text are guarded by one mutex, while the flags, the decimal point and the
 * library handle are atomics. The locale is taken from the environment on first use unless one was
 * set before, and the decimal point is derived from it each time. A thread with classic numbers
 * active bypasses this state for both.
 */
#include "core/GAppContext.h"

#include "core/StClassicNumbers.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex gContextMutex;
std::locale gLocale;
bool gLocaleSet = false;
std::atomic<char> gDecimalPoint{'.'};
std::atomic<bool> gPrefsExist{false};
std::atomic<bool> gLargeText{false};
std::atomic<intptr_t> gQuinIOHandle{0};
std::wstring gVersionText;

std::locale EnvironmentLocale() {
    try {
        // The empty name selects the user's environment locale; the constructor throws when the
        // system does not support it.
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

char DecimalPointOf(const std::locale& locale) {
    return std::use_facet<std::numpunct<char>>(locale).decimal_point();
}

// The caller must hold gContextMutex, because gLocaleSet and gLocale are plain variables.
void EnsureLocale() {
    if (!gLocaleSet) {
        gLocale = EnvironmentLocale();
        gDecimalPoint = DecimalPointOf(gLocale);
        gLocaleSet = true;
    }
}
} // namespace

std::wstring GetApplicationName() {
    return L"Datrion Pro";
}

bool AppPrefsExist() {
    return gPrefsExist;
}
void SetAppPrefsExist(bool exist) {
    gPrefsExist = exist;
}

std::locale GetAppLocale() {
    if (StClassicNumbers::IsActive())
        return std::locale::classic();
    std::lock_guard<std::mutex> lock(gContextMutex);
    EnsureLocale();
    return gLocale;
}

void SetAppLocale(const std::locale& locale) {
    std::lock_guard<std::mutex> lock(gContextMutex);
    gLocale = locale;
    gLocaleSet = true;
    gDecimalPoint = DecimalPointOf(locale);
}

char GetAppDecimalPoint() {
    if (StClassicNumbers::IsActive())
        return '.';
    {
        std::lock_guard<std::mutex> lock(gContextMutex);
        EnsureLocale();
    }
    return gDecimalPoint;
}

bool GetAppLargeText() {
    return gLargeText;
}
void SetAppLargeText(bool largeText) {
    gLargeText = largeText;
}

int32_t GetAppPlatformKind() {
    return 3;
}

std::wstring GetAppVersionText() {
    std::lock_guard<std::mutex> lock(gContextMutex);
    return gVersionText;
}

void SetAppVersionText(const std::wstring& text) {
    std::lock_guard<std::mutex> lock(gContextMutex);
    gVersionText = text;
}

intptr_t GetQuinIOLibraryHandle() {
    return gQuinIOHandle;
}
void SetQuinIOLibraryHandle(intptr_t handle) {
    gQuinIOHandle = handle;
}
