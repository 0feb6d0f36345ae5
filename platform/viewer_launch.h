#pragma once
// The desktop's viewer started on a page and watched for a failure that
// would otherwise show nothing: its launcher does not start, or ends with an
// error soon after starting (a browser that refuses to run, no browser at
// all). Then the caller's fallback runs, once. A launcher still running when
// the watch ends, as one that waits for its browser does, is left to run and
// no longer watched. Internal to the platform layer.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class ViewerLaunch {
 public:
  // Runs command with the page's path as its last argument.
  static void Start(const QStringList& command, const QString& path, std::function<void()> failed);
  // Whether some launch is still within its watch.
  static bool Watching();

  // How long after the start a failure still counts as the viewer's failing
  // to show the page, rather than a viewer that showed it ending badly later.
  static constexpr std::chrono::seconds kWatch{5};
};
