#pragma once
// Skarnet's resources as data: the two dialog templates, the string table and
// the application icon.

#include "platform/dialog_template.h"

extern const DialogTemplate kMainDialogTemplate;
extern const DialogTemplate kAboutDialogTemplate;

// The About box's second line.
constexpr const char* kLegalCopyright = "\xC2\xA9 2026 The Skarnet team";

// Makes the string table and the icon available to the framework. Safe to
// call more than once.
void RegisterSkarnetResources();
