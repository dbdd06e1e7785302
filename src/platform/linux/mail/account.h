#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/mail.h"

namespace gorbex {

// The parts that the URLs of an account name. All texts in here are the host's: UTF-8.

enum class Encryption {
  Required,
  WhenOffered,
  FromTheStart,
  None,
};

/// A server that holds the mailbox, or one that sends mails.
struct MailServer {
  std::string host;
  std::uint16_t port = 0;
  std::string user{};  ///< empty where no login is wanted
  std::string password{};
  Encryption encryption = Encryption::WhenOffered;
  bool wantsToken = false;  ///< logs in with a token (XOAUTH2), which is then the password
};

struct MaildirStore {
  std::string folder;
  bool isDefault = false;  ///< the user's own, because the URL names none
};

struct SendmailProgram {
  std::string path;
};

using MailStore = std::variant<MaildirStore, MailServer>;
using MailTransport = std::variant<SendmailProgram, MailServer>;

/// Defaults for what the account leaves open.
struct MailDefaults {
  std::string homeFolder;
  std::string password;  ///< for a server whose URL names a user without one
};

/// Reads the URL of the account's store: "maildir:///folder", "imap://user:password@host:port" or
/// "imaps://..."; other characters are percent-encoded. "?tls=none" turns encryption off and
/// "?auth=xoauth2" logs in with a token. Error 5 says what is wrong with the URL and never shows
/// its password.
[[nodiscard]] MailStore StoreOf(const MailAccount& account, const MailDefaults& defaults);

/// "sendmail:///program", "smtp://host:port" or "smtps://...", with or without a login.
[[nodiscard]] MailTransport TransportOf(const MailAccount& account, const MailDefaults& defaults);

}  // namespace gorbex
