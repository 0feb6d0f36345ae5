#include "terminal_progress.h"

#include <ostream>

namespace skarnet::cli {

namespace {
constexpr int kWidth = 30;
}

TerminalProgress::TerminalProgress(std::ostream& out, bool enabled, std::string label, int full)
    : out_(out), enabled_(enabled), label_(std::move(label)), full_(full > 0 ? full : 1) {
  Draw();
}

TerminalProgress::~TerminalProgress() {
  if (enabled_) out_ << "\r\033[K" << std::flush;
}

void TerminalProgress::Step() {
  ++position_;
  Draw();
}

void TerminalProgress::Draw() {
  if (!enabled_) return;
  const int shown = position_ < full_ ? position_ : full_;
  const int filled = shown * kWidth / full_;
  out_ << "\r" << label_ << " [" << std::string(filled, '#') << std::string(kWidth - filled, '.')
       << "] " << shown << "/" << full_ << std::flush;
}

}  // namespace skarnet::cli
