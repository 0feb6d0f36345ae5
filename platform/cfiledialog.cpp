/*
 * Asks the user for a file to open or save and keeps the choice as a UTF-8 path. DoModal lets a
 * hook answer if one is set and otherwise runs Qt's dialog; GetFileName then gives the last part
 * of the path.
 */
#include "platform/cfiledialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/cwnd.h"

namespace {

std::function<std::string(const CFileDialog&)> fileDialogHook;

QString Utf8(const CString& text) { return QString::fromStdString(text.str()); }

// "Name (*.ext)|*.ext|All files (*)|*||" as Qt's filters, one a line; a name
// that does not show its patterns gets them in brackets, where Qt reads them.
QString QtFilter(const CString& filter) {
  // "Text|*.txt;*.log||" splits into a name, its patterns and two empty parts; the pair becomes
  // "Text (*.txt *.log)", and the empty name ends the loop.
  const QStringList parts = Utf8(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
  }
  return filters.join(";;");
}

}  // namespace

void AfxSetFileDialogHook(std::function<std::string(const CFileDialog& dialog)> hook) {
  fileDialogHook = std::move(hook);
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, const char* filter,
                         CWnd* parent)
    : open_(openFileDialog), defExt_(defExt), offered_(fileName), filter_(filter), parent_(parent) {}

CString CFileDialog::GetFileName() const { return CString(QFileInfo(Utf8(path_)).fileName().toUtf8().toStdString()); }

INT_PTR CFileDialog::DoModal() {
  // Cleared first, so that after a cancel GetFileName gives an empty name and not the previous
  // choice.
  path_ = CString();
  if (fileDialogHook) {
    path_ = CString(fileDialogHook(*this));
    // A hook cancels by returning an empty path.
    return path_.IsEmpty() ? IDCANCEL : IDOK;
  }
  QFileDialog dialog(parent_ != nullptr ? parent_->GetSafeWidget() : nullptr,
                     open_ ? QStringLiteral("Open") : QStringLiteral("Save As"), Utf8(offered_), QtFilter(filter_));
  dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt adds this suffix to a typed name that has none.
  if (!defExt_.IsEmpty()) dialog.setDefaultSuffix(Utf8(defExt_));
  if (!offered_.IsEmpty() && !open_) dialog.selectFile(Utf8(offered_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
  path_ = CString(dialog.selectedFiles().first().toUtf8().toStdString());
  return IDOK;
}
