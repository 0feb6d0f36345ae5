#pragma once
// What an HICON points to. Internal to the platform layer.

#include <QIcon>

struct IconData {
  QIcon icon;
};
