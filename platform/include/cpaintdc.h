#pragma once
// A painting context for a window's OnPaint: valid only while the window is
// being painted, which is when OnPaint runs.

#include <memory>

#include "platform/resources.h"

class CWnd;
class QPainter;

class CPaintDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // Passed with WM_ICONERASEBKGND: the window fills its background through it.
  void* GetSafeHdc() { return this; }
  BOOL DrawIcon(int x, int y, HICON icon);
  QPainter* GetPainter() { return painter_.get(); }

 private:
  std::unique_ptr<QPainter> painter_;
};
