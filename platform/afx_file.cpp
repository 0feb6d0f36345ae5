#include "platform/afx_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString PathOf(const char* path) { return QString::fromUtf8(path != nullptr ? path : ""); }

CString Words(const QString& text) { return CString(text.toUtf8().toStdString()); }

}  // namespace

BOOL AfxReadFile(const char* path, std::size_t maxBytes, std::string& text, std::uintmax_t& size, CString& reason) {
  text.clear();
  size = 0;
  const QFileInfo info(PathOf(path));
  // A folder, a pipe or a device is no document: a pipe could keep the read
  // waiting, and a device never end.
  if (!info.exists()) {
    reason = "No such file or directory";
    return FALSE;
  }
  if (!info.isFile()) {
    reason = info.isDir() ? "It is a folder" : "It is not a regular file";
    return FALSE;
  }
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    reason = Words(file.errorString());
    return FALSE;
  }
  size = static_cast<std::uintmax_t>(file.size());
  if (size > maxBytes) return TRUE;
  // One byte past the bound shows a file that grew since its size was taken.
  const QByteArray bytes = file.read(static_cast<qint64>(maxBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    reason = Words(file.errorString());
    return FALSE;
  }
  size = static_cast<std::uintmax_t>(bytes.size());
  if (size <= maxBytes) text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return TRUE;
}

BOOL AfxWriteFile(const char* path, std::string_view text, CString& reason) {
  QSaveFile file(PathOf(path));
  if (!file.open(QIODevice::WriteOnly)) {
    reason = Words(file.errorString());
    return FALSE;
  }
  const auto length = static_cast<qint64>(text.size());
  if (file.write(text.data(), length) != length) {
    reason = Words(file.errorString());
    file.cancelWriting();
    return FALSE;
  }
  if (!file.commit()) {
    reason = Words(file.errorString());
    return FALSE;
  }
  return TRUE;
}
