#pragma once
// Helpers for tests that compare a window's text whole.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <regex>
#include <string>

namespace skarnet::test {

// The text with each match of pattern replaced by replacement ($1 and the
// like stand for its groups): for comparing whole a text that carries a
// figure of the clock or of the machine, with everything but that figure
// pinned. For instance
//   BlankFigures(text, R"(in [0-9.]+ ms)", "in # ms")
inline std::string BlankFigures(const std::string& text, const std::string& pattern, const std::string& replacement) {
  return std::regex_replace(text, std::regex(pattern), replacement);
}

// What F1 says when there is no help page for this test program: the page
// beside the program, then where an installation puts it.
inline std::string MissingHelpText() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QString name = exe.completeBaseName() + ".html";
  const QDir dir = exe.absoluteDir();
  return ("The help file " + name + " could not be found. It was looked for at:\n" +
          QDir::cleanPath(dir.filePath(name)) + "\n" +
          QDir::cleanPath(dir.filePath("../share/" + exe.completeBaseName() + "/" + name)) + "\n" +
          QDir::cleanPath(dir.filePath("../share/doc/" + exe.completeBaseName() + "/" + name)))
      .toStdString();
}

}  // namespace skarnet::test
