#include "platform/viewer_launch.h"

#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

// Launches within their watch.
int watching = 0;

// One launch's watch, shared by the handlers that may end it.
struct Watch {
  bool open = true;
  std::function<void()> failed;

  // Ends the watch, running the fallback when the launch failed within it.
  void End(bool failure) {
    if (!open) return;
    open = false;
    --watching;
    if (failure && failed) failed();
  }
};

}  // namespace

void ViewerLaunch::Start(const QStringList& command, const QString& path, std::function<void()> failed) {
  if (command.isEmpty()) {
    if (failed) failed();
    return;
  }
  // Without a parent, so that no window's end kills a browser the launcher
  // waits for; it deletes itself once the launcher ends.
  auto* process = new QProcess;
  // A browser writes freely to its output: ours takes it, so that no pipe
  // fills and holds the browser up, and it reads no input of ours.
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  auto watch = std::make_shared<Watch>();
  watch->failed = std::move(failed);
  ++watching;
  QObject::connect(process, &QProcess::errorOccurred, process, [process, watch](QProcess::ProcessError error) {
    // A launcher that did start ends through finished, whatever its error.
    if (error != QProcess::FailedToStart) return;
    watch->End(true);
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::finished, process, [process, watch](int code, QProcess::ExitStatus status) {
    watch->End(status != QProcess::NormalExit || code != 0);
    process->deleteLater();
  });
  QTimer::singleShot(kWatch, process, [watch] { watch->End(false); });
  QStringList arguments = command.mid(1);
  arguments << path;
  process->start(command.front(), arguments);
}

bool ViewerLaunch::Watching() { return watching > 0; }
