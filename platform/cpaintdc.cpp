/*
 * Paints on a window's widget for as long as the object lives; Qt expects that to be within the
 * widget's paint event.
 */
#include "platform/cpaintdc.h"

#include <QPainter>
#include <QWidget>

#include "platform/cwnd.h"
#include "platform/icon_data.h"

CPaintDC::CPaintDC(CWnd* window) : painter_(std::make_unique<QPainter>(window->GetSafeWidget())) {}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
  if (icon == nullptr) return FALSE;
  const int size = GetSystemMetrics(SM_CXICON);
  icon->icon.paint(painter_.get(), QRect(x, y, size, size));
  return TRUE;
}
