/*
 * Holds the registered string and icon tables in one registry and looks entries up by number, the
 * first of equal numbers winning. Registering copies the entries but not the text and bytes they
 * point to, which must outlive their use here. Icons are decoded on first request and then served
 * from a cache.
 */
#include "platform/resources.h"

#include <map>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include "platform/icon_data.h"

namespace {

// Function-local, so resources may be registered during static initialisation.
struct Registry {
  std::vector<StringResource> strings;
  std::vector<IconResource> icons;
  std::map<UINT, std::unique_ptr<IconData>> loaded;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void AfxSetResources(std::span<const StringResource> s, std::span<const IconResource> icons) {
  Registry& r = TheRegistry();
  r.strings.assign(s.begin(), s.end());
  r.icons.assign(icons.begin(), icons.end());
  // Destroys the icons loaded so far, so an HICON obtained before this call must not be used after
  // it.
  r.loaded.clear();
}

const char* AfxFindString(UINT id) {
  for (const StringResource& s : TheRegistry().strings) {
    if (s.id == id) return s.text;
  }
  return nullptr;
}

HICON AfxLoadIcon(UINT id) {
  Registry& registry = TheRegistry();
  if (auto it = registry.loaded.find(id); it != registry.loaded.end()) return it->second.get();
  for (const IconResource& r : registry.icons) {
    if (r.id != id) continue;
    // Every image of the file (an .ico holds several sizes) joins the icon.
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(r.data), static_cast<qsizetype>(r.size));
    QImageReader reader(&buffer);
    auto data = std::make_unique<IconData>();
    do {
      const QImage image = reader.read();
      if (!image.isNull()) data->icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    // Nothing is cached when no image could be decoded, so the next request tries again.
    if (data->icon.isNull()) return nullptr;
    // The map owns the icon; the pointer stays valid as more are added.
    return (registry.loaded[id] = std::move(data)).get();
  }
  return nullptr;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}
