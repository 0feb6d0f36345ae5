/*
 * Loads a string by its resource id; an unknown id empties it.
 */
#include "platform/cstring.h"

#include "platform/resources.h"

BOOL CString::LoadString(UINT id) {
  const char* text = AfxFindString(id);
  text_ = text != nullptr ? text : "";
  return text != nullptr ? TRUE : FALSE;
}
