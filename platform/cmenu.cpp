/*
 * Keeps a menu's items in the order added; a separator drops its id and text.
 */
#include "platform/cmenu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  if (flags & MF_SEPARATOR) {
    items_.push_back({0, {}, true});
  } else {
    items_.push_back({id, text != nullptr ? text : "", false});
  }
  return TRUE;
}
