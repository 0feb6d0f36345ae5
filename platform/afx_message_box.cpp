#include "afx_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <new>
#include <unistd.h>

#include "cwinapp.h"

namespace {
std::function<void(const std::string&)> messageBoxHook;
std::uint64_t physicalMemoryOverride = 0;
}  // namespace

void AfxSetPhysicalMemoryBytes(std::uint64_t bytes) { physicalMemoryOverride = bytes; }

void AfxSetMessageBoxHook(std::function<void(const std::string& text)> hook) {
  messageBoxHook = std::move(hook);
}

int AfxMessageBox(const char* text, UINT type) {
  if (messageBoxHook) {
    messageBoxHook(text);
    return IDOK;
  }
  const CWinApp* app = AfxGetApp();
  const QString title =
      QString::fromUtf8(app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName
                                                                       : "Message");
  const QMessageBox::Icon icon = (type & 0xF0) == MB_ICONINFORMATION ? QMessageBox::Information
                                                                       : QMessageBox::Warning;
  QMessageBox box(icon, title, QString::fromUtf8(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
  return IDOK;
}

void AfxThrowMemoryException() { throw std::bad_alloc(); }

std::uint64_t AfxPhysicalMemoryBytes() {
  if (physicalMemoryOverride != 0) return physicalMemoryOverride;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
