#pragma once
// Message boxes, and the framework's answer to memory running out: a handler
// that throws std::bad_alloc ends there, and the user sees "Out of memory.".

#include <cstdint>
#include <functional>
#include <string>

#include "win_types.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;

// Shows a modal message box over the active window; returns IDOK.
int AfxMessageBox(const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// For tests: while set, message boxes go to the hook instead of the screen.
void AfxSetMessageBoxHook(std::function<void(const std::string& text)> hook);

// Ends the current handler as running out of memory does.
[[noreturn]] void AfxThrowMemoryException();

// Physical memory of the machine in bytes (0 if it cannot be told).
std::uint64_t AfxPhysicalMemoryBytes();

// For tests: makes AfxPhysicalMemoryBytes answer bytes; 0 asks the machine again.
void AfxSetPhysicalMemoryBytes(std::uint64_t bytes);
