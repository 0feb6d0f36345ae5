/*
 * Shows the program's modal messages and asks its question about saving, in Qt boxes unless a hook
 * stands in. The hooks are shared by the whole program and stay until replaced; an empty one
 * brings the boxes back.
 */
#include "platform/afx_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/cwinapp.h"

namespace {
std::function<void(const std::string&)> messageBoxHook;
std::function<int(const std::string&)> askToSaveHook;

QString Title() {
  const CWinApp* app = AfxGetApp();
  return QString::fromUtf8(app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "Message");
}

}  // namespace

void AfxSetMessageBoxHook(std::function<void(const std::string& text)> hook) {
  messageBoxHook = std::move(hook);
}

int AfxMessageBox(const char* text, UINT type) {
  if (messageBoxHook) {
    messageBoxHook(text);
    return IDOK;
  }
  const QString title = Title();
  // The icon is a four-bit field, not a flag, so it is masked and compared whole: 0x40 gives the
  // information icon, while 0x30, or no icon at all, gives the warning.
  const QMessageBox::Icon icon = (type & 0xF0) == MB_ICONINFORMATION ? QMessageBox::Information
                                                                       : QMessageBox::Warning;
  QMessageBox box(icon, title, QString::fromUtf8(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
  return IDOK;
}

void AfxSetAskToSaveHook(std::function<int(const std::string& text)> hook) { askToSaveHook = std::move(hook); }

int AfxAskToSave(const char* text) {
  if (askToSaveHook) return askToSaveHook(text);
  // With just the message hook set, the question goes out as a message and counts as cancelled, so
  // no box waits for a click.
  if (messageBoxHook) {
    messageBoxHook(text);
    return IDCANCEL;
  }
  QMessageBox box(QMessageBox::Warning, Title(), QString::fromUtf8(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
  // Styles word Discard their own way ("Close without Saving"); this is the
  // answer to a question about saving, in its words.
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return IDYES;
    case QMessageBox::Discard:
      return IDNO;
    default:
      return IDCANCEL;
  }
}
