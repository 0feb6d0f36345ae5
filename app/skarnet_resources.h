#pragma once
// Skarnet's resources as data: the two dialog templates, the string table and
// the application icon, and the version block's values.

#include "dialog_template.h"

extern const DialogTemplate kMainDialogTemplate;
extern const DialogTemplate kAboutDialogTemplate;

// The version block: where Linux looks for these, the About box, the
// command line's --version and the desktop entry show them.
constexpr const char* kFileVersion = "1.0.1.0";
constexpr const char* kFileDescription = "Skarnet Application";
constexpr const char* kLegalCopyright = "\xC2\xA9 2026 The Skarnet team";

// Makes the string table and the icon available to the framework. Safe to
// call more than once.
void RegisterSkarnetResources();
