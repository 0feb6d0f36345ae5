#include "platform/cfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

#include <cstring>

const char* AfxMapFaceName(const char* faceName) {
  // The classic dialog faces are not on Linux; the desktop's general face
  // takes their place at the same point size.
  if (faceName == nullptr || std::strcmp(faceName, "MS Sans Serif") == 0 ||
      std::strcmp(faceName, "MS Shell Dlg") == 0 || std::strcmp(faceName, "MS Shell Dlg 2") == 0) {
    static const QByteArray general =
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toUtf8();
    return general.constData();
  }
  return faceName;
}

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* faceName) {
  font_ = std::make_unique<QFont>(QString::fromUtf8(AfxMapFaceName(faceName)));
  font_->setPointSizeF(pointSizeTenths / 10.0);
  return TRUE;
}
