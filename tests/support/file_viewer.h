#pragma once
// Stands in for the desktop's viewer of local files in the window tests:
// QDesktopServices::setUrlHandler("file", &viewer, "Open") hands it every
// file the program asks the desktop to open, and it keeps the addresses.

#include <QObject>
#include <QUrl>

#include <vector>

class FileViewer : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};
