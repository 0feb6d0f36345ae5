#pragma once
// A font made from a point size and a face name. Faces that the machine does
// not have (such as "MS Sans Serif") map to the desktop's sans-serif face at
// the same size.

#include <memory>

#include "platform/win_types.h"

class QFont;

class CFont {
 public:
  CFont();
  ~CFont();
  // pointSizeTenths: 120 is 12 points.
  BOOL CreatePointFont(int pointSizeTenths, const char* faceName);
  const QFont* GetQFont() const { return font_.get(); }

 private:
  std::unique_ptr<QFont> font_;
};

// The family to use for a template's face name on this desktop.
const char* AfxMapFaceName(const char* faceName);
