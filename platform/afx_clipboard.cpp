/*
 * Puts UTF-8 text on the desktop's clipboard, a null pointer counting as empty text.
 */
#include "platform/afx_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

BOOL AfxSetClipboardText(const char* text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return FALSE;
  clipboard->setText(QString::fromUtf8(text != nullptr ? text : ""));
  return TRUE;
}
