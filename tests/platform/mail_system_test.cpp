#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/mail_bench.h"

namespace gorbex::test {
namespace {

TEST(MaildirMail, KeepsEveryFileAndEveryMark) {
  MaildirBench bench;
  const std::string mail = "Subject: x\n\nx";
  bench.DeliverRaw(mail, "new/1.M1.host-a");
  bench.DeliverRaw(mail, "new/1.M1.host-b");
  bench.DeliverRaw(mail, "cur/0.x:2,FPa");
  bench.DeliverRaw(mail, "cur/3.trashed:2,ST");
  bench.DeliverRaw(mail, "cur/2.old");
  bench.DeliverRaw(mail, "cur/.hidden");
  std::filesystem::create_directory(bench.root.Path() / "Maildir/.Builder/new/folder");
  ASSERT_EQ(mkfifo((bench.root.Path() / "Maildir/.Builder/new/pipe").c_str(), 0600), 0);
  bench.mail.Open(bench.Account());
  const auto folder = bench.mail.Folder("Builder");
  ASSERT_EQ(folder->Count(), 4U);
  EXPECT_EQ(bench.FilesOf("new"),
            (std::vector<std::string>{"1.M1.host-a", "1.M1.host-b", "folder", "pipe"}));
  // Another program marks the mail meanwhile.
  std::filesystem::rename(bench.root.Path() / "Maildir/.Builder/new/1.M1.host-b",
                          bench.root.Path() / "Maildir/.Builder/cur/1.M1.host-b:2,R");
  for (std::size_t number = 1; number <= 4; ++number) folder->Item(number)->MarkRead();
  EXPECT_EQ(bench.FilesOf("cur"),
            (std::vector<std::string>{".hidden", "0.x:2,FPSa", "1.M1.host-a:2,S",
                                      "1.M1.host-b:2,RS", "2.old:2,S", "3.trashed:2,ST"}));
  std::filesystem::rename(bench.root.Path() / "Maildir/.Builder",
                          bench.root.Path() / "Maildir/Other");
  EXPECT_EQ(bench.mail.Folder("Other")->Count(), 4U);
  for (const char* name : {"Builder", "", "..", ".", "Other/cur", "../Maildir/Other"}) {
    EXPECT_THROW(static_cast<void>(bench.mail.Folder(name)), RuntimeError) << name;
  }
}

TEST(MaildirMail, IsLookedThroughByOneProgramAtATime) {
  MaildirBench bench;
  bench.Deliver("build request", "x");
  LinuxMail other(bench.files, bench.tools, bench.OutboxUses(), std::chrono::seconds(2));
  for (auto* mail : {&bench.mail, &other}) mail->Open(bench.Account());
  auto folder = bench.mail.Folder("Builder");
  EXPECT_NE(bench.mail.Folder("Builder"), nullptr) << "it stands in nobody's way but others'";
  EXPECT_EQ(other.Folder("Builder"), nullptr);
  const auto item = folder->Item(1);
  folder.reset();
  EXPECT_EQ(other.Folder("Builder"), nullptr) << "the mail is still at work";
  item->MarkRead();
}

/// Takes the right to look into a folder away; root, whom rights do not stop, becomes somebody
/// else.
class OtherUser {
 public:
  explicit OtherUser(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_, std::filesystem::perms::none);
    EXPECT_TRUE(geteuid() != 0 || seteuid(65534) == 0);
  }
  ~OtherUser() {
    EXPECT_TRUE(getuid() != 0 || seteuid(0) == 0);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

 private:
  std::filesystem::path folder_;
};

TEST(MaildirMail, SaysWhyItCannotBeUsed) {
  MaildirBench bench;
  const auto openError = [&](const std::string& store, const std::string& transport,
                             const std::string& from) {
    return ErrorOf([&] { bench.mail.Open({store, transport, from}); });
  };
  EXPECT_EQ(openError("", "", ""), "<none>");
  EXPECT_EQ(openError("maildir:///no/such", "", ""), "5 There is no Maildir '/no/such'");
  EXPECT_EQ(openError("", "", "nobody"),
            "5 The sender of replies (MailFrom) is not a mail address: 'nobody'");
  {
    const OtherUser stranger(bench.root.Path() / "Maildir");
    EXPECT_EQ(openError("", "", ""), "70 The Maildir '" + (bench.root.Path() / "Maildir").native() +
                                         "' cannot be read: Permission denied");
  }
  std::filesystem::remove_all(bench.root.Path() / "Maildir");
  EXPECT_EQ(openError("", "", "").substr(0, 27), "429 There is no Maildir '/t");
  struct Case {
    std::string url, words;
  };
  const Case cases[] = {
      {"Maildir", "does not begin with a scheme"},
      {"pop3://a@h", "must begin with maildir://, imap:// or imaps://"},
      {"imap://host", "names no user"},
      {"imap://anna:top-secret@", "names no host"},
      {"imap://anna:top-secret@h:0", "has no valid port"},
      {"imap://anna:top-secret@h:99999", "has no valid port"},
      {"imap://anna:top-secret%2@h", "has a '%' without two hexadecimal digits"},
      {"imap://anna:top-secret%0A@h", "holds a control character"},
      {"imap://anna:top-secret@h/x", "has a path"},
      {"imap://anna:top-secret@h?tls=maybe", "has an option other than 'tls=none'"},
      {"imaps://anna:top-secret@h?tls=none", "has an option other than 'tls=none'"},
      {"maildir://relative", "needs a whole path after 'maildir://'"}};
  for (const Case& c : cases) {
    const auto error = openError(c.url, "", "");
    EXPECT_NE(error.find(c.words), std::string::npos) << c.url << ": " << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  }
}

TEST(SendmailProgram, GetsTheMailAndIsHeardWhenItFails) {
  MaildirBench bench;
  bench.DeliverRaw(
      "From: =?utf-8?q?J=C3=B6rg?= <j@a>\nReply-To: <r@b.example>\n"
      "Message-ID: <3@x>\nReferences: <1@x>\n <2@x> broken\n\n.");
  bench.mail.Open(bench.Account());
  bench.root.Put("prefix/drive_c/huge.dll", "");
  std::filesystem::resize_file(bench.root.Path() / "prefix/drive_c/huge.dll", (64U << 20U) + 1);
  const auto send = [&] {
    const auto item = bench.mail.Folder("Builder")->Item(1);
    const auto reply = bench.mail.CreateReply(*item);
    reply->AddRecipient("J\xF6rg");
    reply->AddRecipient("\"Fox, A\" <fox@c.example>");
    reply->SetSubject("one\r\nBcc: evil@x\r\n\r\ntwo");
    reply->SetBody("b");
    EXPECT_THROW(reply->AddAttachment("C:\\huge.dll"), RuntimeError);
    reply->Send();
  };
  for (const char* name : {"x@y\r\nBcc: evil@x", "x@y> SIZE=1"}) {
    const auto reply = bench.mail.CreateReply(*bench.mail.Folder("Builder")->Item(1));
    reply->AddRecipient(name);
    EXPECT_THROW(reply->Send(), RuntimeError) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(bench.root.Path() / "called"));
  send();
  EXPECT_EQ(bench.root.Get("called"), "-t -i\n");
  const auto mail = bench.root.Get("sent.eml");
  EXPECT_EQ(mail.find('\r'), std::string::npos);
  for (const char* line : {"\nAuto-Submitted: auto-replied\n", "\nIn-Reply-To: <3@x>\n",
                           "\nReferences: <1@x> <2@x> <3@x>\n", "From: builder@host.example\n",
                           "\nDate: ", "\nMessage-Id: <"}) {
    EXPECT_NE(mail.find(line), std::string::npos) << line << " is not in " << mail;
  }
  EXPECT_EQ(mail.find("\nBcc"), std::string::npos);
  EXPECT_EQ(bench.Sent().substr(0, 60), "r@b.example,fox@c.example|one  Bcc: evil@x    two|b");
  bench.root.Put("sendmail", "#!/bin/sh\necho 'no route to host' >&2; exit 75\n");
  EXPECT_EQ(ErrorOf(send), "440 The mail program '" + (bench.root.Path() / "sendmail").native() +
                               "' ended with status 75: no route to host");
  std::filesystem::remove(bench.root.Path() / "sendmail");
  EXPECT_NE(ErrorOf(send).find("File not found"), std::string::npos);
}

TEST(MailServers, AreTrustedWhenTheirCertificatesAre) {
  ServerBench bench;
  bench.Deliver("build request", "x");
  const auto error = [&](const std::string& url) {
    return ErrorOf([&] {
      bench.mail.Open({url, "", "b@h.example"});
      EXPECT_EQ(bench.mail.Folder("Builder")->Count(), 1U);
    });
  };
  const auto expect = [&](const std::string& url, const std::string& words) {
    const auto text = error(url);
    EXPECT_NE(text.find(words), std::string::npos) << text;
    EXPECT_EQ(text.find("cret"), std::string::npos) << text;
  };
  EXPECT_EQ(error(ServerBench::Url("imaps", bench.imaps)), "<none>");
  EXPECT_EQ(error(ServerBench::Url("imap", bench.imap)), "<none>");
  EXPECT_EQ(error(ServerBench::Url("imap", bench.imap) + "?tls=none"), "<none>");
  expect(ServerBench::Url("imap", bench.imap, "anna:other%20secret@"),
         "440 The mail server 'localhost' refuses the login of 'anna'");
  expect(ServerBench::Url("imaps", bench.imaps, "anna:secret@", "127.0.0.1"), "does not match");
  expect(ServerBench::Url("imap", bench.imap, "anna:secret@", "127.0.0.1"), "does not match");
  expect(ServerBench::Url("imap", 1), "refuses connections at port 1");
  expect("imap://a:secret@no.such.host.invalid", "cannot be reached at port 143");
  const Variable none("SSL_CERT_FILE", "/etc/ssl/certs/ca-certificates.crt");
  expect(ServerBench::Url("imaps", bench.imaps), "certificate that is not to be trusted");
  expect(ServerBench::Url("imap", bench.imap), "issuer is unknown");
  for (const char* option : {"", "?tls=none"}) {
    expect(ServerBench::Url("imap", bench.rude) + option, "440 The mail server 'localhost' ");
  }
  setenv("GORBEX_MAIL_PASSWORD", "s3cret w\u00E9rd", 1);
  LinuxMail later(bench.files, bench.tools, bench.OutboxUses());
  EXPECT_EQ(getenv("GORBEX_MAIL_PASSWORD"), nullptr);
  later.Open({ServerBench::Url("imap", bench.imap, "anna@") + "?tls=none", "", "b@h.example"});
  EXPECT_EQ(later.Folder("Builder")->Count(), 1U);
}

TEST(MailServers, MayHaveTheFolderBelowTheInboxOrBesideIt) {
  ServerBench bench;
  bench.mail.Open(bench.Account());
  EXPECT_EQ(bench.mail.Folder("Builder")->Count(), 0U);
  const auto below = bench.root.Path() / "Maildir/.INBOX.Builder";
  for (const char* part : {"", "cur", "new", "tmp"}) {
    std::filesystem::create_directories(below / part);
    std::filesystem::permissions(below / part, std::filesystem::perms::all);
  }
  bench.root.Put("Maildir/.INBOX.Builder/new/1.x", "Subject: x\n\nx");
  bench.root.Put("Maildir/.INBOX.Builder/cur/2.x:2,T", "Subject: deleted\n\nx");
  EXPECT_EQ(bench.mail.Folder("Builder")->Count(), 1U);
}

TEST(MailServers, TakeMailsFromWhomTheyKnowToWhomTheyKnow) {
  ServerBench bench;
  bench.Deliver("build request", "x");
  const auto send = [&](const std::string& transport, const std::string& to) {
    std::filesystem::remove_all(bench.root.Path() / "outbox");
    bench.mail.Open({"", transport, "J\xF6rg F\xF6x, the Builder <b@h.example>"});
    const auto item = bench.mail.Folder("Builder")->Item(1);
    const auto reply = bench.mail.CreateReply(*item);
    reply->AddRecipient(to);
    reply->SetSubject("s");
    reply->SetBody("b\r\n.\r\n\r\n");
    reply->Send();
    const auto news = bench.mail.SendWaiting();
    return news.empty() ? "<none>" : news.back();
  };
  const std::string waits = "The reply to anna@dev.example waits in the outbox. ";
  struct Case {
    std::string url, to, error, envelope;
  };
  const auto url = &ServerBench::Url;
  const Case cases[] = {
      {url("smtps", bench.smtps, "anna:s3cret%20w%C3%A9rd@", "localhost"), "Anna Berg", "<none>",
       "login\nMAIL FROM:<b@h.example>\nRCPT TO:<anna@dev.example>\n\n"},
      {url("smtp", bench.smtp, "", "localhost"), "x@y.example", "<none>",
       "MAIL FROM:<b@h.example>\nRCPT TO:<x@y.example>\n\n"},
      {url("smtp", bench.smtp, "", "localhost"), "gone@y.example",
       "The reply to gone@y.example was refused and is in Outbox\\failed. The mail server "
       "'localhost' refuses the request: no such user",
       ""},
      {url("smtp", bench.smtp, "", "localhost"), "busy@y.example",
       "The reply to busy@y.example waits in the outbox. The mail server 'localhost' refuses the "
       "request: come back later",
       ""},
      {url("smtp", bench.rude, "", "localhost"), "Anna Berg", waits + "The mail server 'localhost'",
       ""},
      {url("smtp", 1, "", "localhost"), "Anna Berg",
       waits + "The mail server 'localhost' refuses connections at port 1", ""},
      {url("smtp", bench.silent, "", "localhost"), "Anna Berg",
       waits + "The mail server 'localhost' does not answer in time", ""},
      {url("smtp", bench.smtp, "anna:wrong@", "localhost"), "Anna Berg",
       waits + "The mail server 'localhost' refuses the login of 'anna'", ""},
      {url("smtp", bench.smtp, "anna:s3cret@", "127.0.0.1"), "Anna Berg",
       waits + "The mail server '127.0.0.1' shows a certificate that is not to be trusted", ""}};
  for (const Case& c : cases) {
    const auto error = send(c.url, c.to);
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    EXPECT_EQ(error.find("wrong"), std::string::npos) << error;
    if (c.envelope.empty()) continue;
    EXPECT_EQ(bench.SentFile().substr(0, c.envelope.size()), c.envelope);
    EXPECT_EQ(bench.Sent().substr(bench.Sent().find('|')), "|s|b\n.\n\n");
    EXPECT_NE(bench.SentFile().find(
                  "\nFrom: =?utf-8?Q?J=C3=B6rg_F=C3=B6x=2C_the_Builder?= <b@h.example>"),
              std::string::npos);
  }
}

TEST(MailServers, GetAMailThatIsTooLargeWithoutItsAttachment) {
  ServerBench bench;
  bench.mail.Open(bench.Account());
  bench.Deliver("build request", "x");
  bench.files.Write("C:\\large.dll", std::string(300'000, 'x'));
  const auto reply = bench.mail.CreateReply(*bench.mail.Folder("Builder")->Item(1));
  reply->AddRecipient("Anna Berg");
  reply->SetBody("Done.\r\n");
  reply->AddAttachment("C:\\large.dll");
  reply->Send();
  EXPECT_EQ(bench.mail.SendWaiting(),
            std::vector<std::string>{
                "The reply to anna@dev.example goes without its attachment. The mail server "
                "'localhost' does not accept a mail this large"});
  EXPECT_EQ(bench.Sent(),
            "anna@dev.example||Done.\nThe attachment was left out, because the mail server does "
            "not accept a mail this large.\n");
}

TEST(MailServers, AreAwayForNowAndDoNotHoldTheProgramUp) {
  ServerBench bench;
  bench.events.count = 0;
  for (const int port : {bench.silent, bench.rude, 1}) {
    bench.mail.Open({ServerBench::Url("imap", port), "", "b@h.example"});
    EXPECT_THROW(static_cast<void>(bench.mail.Folder("Builder")), MailboxAway) << port;
  }
  EXPECT_GT(bench.events.count, 50);
  bench.mail.Open(bench.Account());
  try {
    static_cast<void>(bench.mail.Folder("None"));
    ADD_FAILURE();
  } catch (const MailboxAway&) {
    ADD_FAILURE() << "who answers is there";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Code(), ErrorNumber::PathNotFound);
  }
}

TEST(MailServers, TakeATokenThatIsAskedForAgainWhenItIsRefused) {
  ServerBench bench;
  bench.Deliver("build request", "x");
  const auto path = [&](const char* name) { return (bench.root.Path() / name).native(); };
  bench.root.Put("print token",
                 "#!/bin/sh\necho x >>'" + path("asked") + "'\ncat \"$1\"\necho more\n");
  std::filesystem::permissions(path("print token"), std::filesystem::perms::owner_all);
  bench.root.Put("token", "first.tok-en=\n");
  const std::string command = "\"" + path("print token") + "\" " + path("token");
  const auto open = [&](const std::string& asks) {
    bench.mail.Open({ServerBench::Url("imap", bench.imap, "anna@") + "?auth=xoauth2",
                     ServerBench::Url("smtps", bench.smtps, "anna@") + "?auth=xoauth2",
                     "b@h.example", asks});
  };
  open(command);
  auto item = bench.mail.Folder("Builder")->Item(1);
  EXPECT_EQ(item->Body(), "x");
  EXPECT_EQ(bench.root.Get("asked"), "x\n") << "a token serves as long as it is taken";
  bench.root.Put("token", "second.token\n");
  item->MarkRead();
  EXPECT_EQ(bench.root.Get("asked"), "x\nx\n");
  const auto reply = bench.mail.CreateReply(*item);
  reply->AddRecipient("Anna Berg");
  reply->Send();
  EXPECT_EQ(bench.mail.SendWaiting(), std::vector<std::string>{});
  EXPECT_EQ(bench.SentFile().substr(0, 6), "token\n");
  item.reset();
  for (const auto& [wrong, words] : {std::pair<std::string, std::string>{"", "is not set"},
                                     {"/no/such/program", "cannot be run"},
                                     {"/bin/false", "ended with status 1"},
                                     {"/bin/true", "printed nothing"},
                                     {"/bin/echo top-secret", "refuses the login of 'anna'"}}) {
    open(wrong);
    const auto error = ErrorOf([&] { static_cast<void>(bench.mail.Folder("Builder")); });
    EXPECT_NE(error.find(words), std::string::npos) << error;
    EXPECT_EQ(error.find("top-secret"), std::string::npos) << error;
  }
  bench.mail.Open({ServerBench::Url("imap", bench.rude, "anna@") + "?tls=none&auth=xoauth2", "",
                   "b@h.example", "/bin/echo token"});
  EXPECT_THROW(static_cast<void>(bench.mail.Folder("Builder")), MailboxAway);
}

TEST(MailServers, ListTenThousandMailsAtOnce) {
  ServerBench bench;
  const std::string filler(2000, 'x');
  for (int i = 0; i < 10'000; ++i) {
    bench.DeliverRaw("From: a@b\nX-Filler: " + filler + "\nSubject: " + std::to_string(i) + "\n\n" +
                     filler);
  }
  for (const auto& store : {bench.Account().store, std::string()}) {
    bench.mail.Open({store, "", "b@h.example"});
    // A server reads new mails once for its index; that is its own affair.
    static_cast<void>(bench.mail.Folder("Builder"));
    const auto start = std::chrono::steady_clock::now();
    const auto folder = bench.mail.Folder("Builder");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_EQ(folder->Count(), 10'000U);
    EXPECT_EQ(folder->Item(10'000)->Subject(), "9999");
    EXPECT_TRUE(folder->Item(7)->UnRead());
  }
}

}  // namespace
}  // namespace gorbex::test
