#include "platform/afx_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/cwinapp.h"

namespace {
std::function<void(const std::string&)> messageBoxHook;
}  // namespace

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
