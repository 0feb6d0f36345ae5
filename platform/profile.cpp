/*
 * Keeps the application's settings as INI entries through QSettings. Each read or write opens its
 * own settings object, on the path given to AfxSetProfilePath or, while that is empty, on a
 * per-user file named after the application, so a new path counts from the next call. The writers
 * sync before they report success.
 */
#include <QSettings>
#include <QString>

#include <memory>
#include <string>

#include "platform/cwinapp.h"

namespace {

std::string& ProfilePath() {
  static std::string path;
  return path;
}

std::unique_ptr<QSettings> Settings(const CWinApp& app) {
  if (!ProfilePath().empty()) {
    return std::make_unique<QSettings>(QString::fromStdString(ProfilePath()), QSettings::IniFormat);
  }
  const QString name = QString::fromUtf8(app.m_pszAppName != nullptr ? app.m_pszAppName : "app");
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, name, name);
}

QString Key(const char* section, const char* entry) {
  // The slash makes the section an INI group: "Window" and "Left" give Window/Left.
  return QString::fromUtf8(section) + "/" + QString::fromUtf8(entry);
}

}  // namespace

void AfxSetProfilePath(const std::string& path) { ProfilePath() = path; }

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
  const QVariant value = Settings(*this)->value(Key(section, entry), QString::fromUtf8(defaultValue));
  return CString(value.toString().toUtf8().toStdString());
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  const std::unique_ptr<QSettings> settings = Settings(*this);
  settings->setValue(Key(section, entry), QString::fromUtf8(value));
  // Written out now, so that status also covers a failure to write the file.
  settings->sync();
  return settings->status() == QSettings::NoError ? TRUE : FALSE;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  bool ok = false;
  const int value = Settings(*this)->value(Key(section, entry), defaultValue).toInt(&ok);
  // Text that is no integer gives the default; a stored -1 comes back as 4294967295.
  return static_cast<UINT>(ok ? value : defaultValue);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  const std::unique_ptr<QSettings> settings = Settings(*this);
  settings->setValue(Key(section, entry), value);
  settings->sync();
  return settings->status() == QSettings::NoError ? TRUE : FALSE;
}
