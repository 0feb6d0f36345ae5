#pragma once
// A menu as a list of items: the dialog's system menu. Linux window managers
// own the title bar's menu, so the dialog shows this one as its context menu.

#include <string>
#include <vector>

#include "platform/win_types.h"

class CMenu {
 public:
  struct Item {
    UINT id;
    std::string text;  // '&' marks the mnemonic
    bool separator;
  };

  BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};
