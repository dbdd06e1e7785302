#include "platform/git/words.h"

#include <algorithm>
#include <cctype>

#include "platform/code_page.h"
#include "platform/header_fields.h"
#include "platform/runtime_error.h"

namespace gorbex {
namespace {

constexpr std::string_view kMask = "***";

// The end of the URL whose "://" is there: a quoted one at the quotation mark that began it.
std::size_t EndOfUrl(std::string_view text, std::size_t colon) {
  const auto isOfScheme = [](char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '+' ||
           letter == '-' || letter == '.';
  };
  auto start = colon;
  while (start > 0 && isOfScheme(text[start - 1])) --start;
  const auto quote = start > 0 ? text[start - 1] : ' ';
  const bool isQuoted = quote == '\'' || quote == '"';
  const auto ends = isQuoted ? std::string{quote, '\n'} : std::string(" '\"\t\n");
  return std::min(text.find_first_of(ends, colon), text.size());
}

// "scheme://user:secret@host" and "scheme://token@host" without their secrets, which may hold "/"
// and "@" themselves: all up to the last "@" is masked, even where that is part of the path.
void MaskUrls(std::string& text) {
  for (auto at = text.find("://"); at != std::string::npos; at = text.find("://", at)) {
    const auto end = EndOfUrl(text, at);
    at += 3;
    const auto host = std::string_view(text).substr(at, end - at).rfind('@');
    const auto secret = text.find(':', at);
    if (host == std::string_view::npos) continue;
    // A name without a password may be an access token.
    const auto start = secret < at + host ? secret + 1 : at;
    text.replace(start, at + host - start, kMask);
  }
}

void MaskPassword(std::string& text, const std::string& password) {
  // Shorter ones would tear common words apart, and say nothing.
  constexpr std::size_t kShortest = 4;
  if (password.size() < kShortest) return;
  for (auto at = text.find(password); at != std::string::npos; at = text.find(password, at)) {
    text.replace(at, password.size(), kMask);
    at += kMask.size();
  }
}

// The lines that tell what happened; a remote pads its own with blanks.
std::string Essence(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    auto line = TakeLine(text);
    line = line.substr(0, line.find_last_not_of(" \r") + 1);
    if (line.empty() || line == "remote:" || line.starts_with("hint:") ||
        line.starts_with("error: unable to read askpass response")) {
      continue;
    }
    kept.append(kept.empty() ? "" : "\n").append(line);
  }
  return kept;
}

}  // namespace

std::string WordsOf(const ToolResult& failure, const std::string& password) {
  auto words = Essence(failure.errorOutput);
  if (words.empty()) words = Essence(failure.output);
  if (words.empty()) words = "git ended with status " + std::to_string(failure.exitCode);
  MaskUrls(words);
  MaskPassword(words, password);
  return FromUtf8Roughly(words);
}

void Refuse(const std::string& why) {
  throw RuntimeError::WithDescription(ErrorNumber::AutomationError, why);
}

}  // namespace gorbex
