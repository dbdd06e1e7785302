#include <algorithm>

#include "platform/git/ask_pass.h"
#include "platform/git/runner.h"
#include "platform/git/words.h"
#include "tests/platform/git_bench.h"

namespace gorbex::test {
namespace {

using namespace std::string_literals;

TEST(GitLogin, SaysWhyItCannotBeOpened) {
  const std::string work = "[git]\nworktree=Work\n";
  struct Case {
    std::string ini, script, words;
  };
  const Case cases[] = {
      {"[other]\n", "", "SourceSafe databases can only be opened on Windows"},
      {"[git]\nremote=x\n", "", "has no line 'worktree='"},
      {"\xFF\xFE[\0g\0]\0"s, "", "'C:\\scc.ini' is in UTF-16"},
      {"\xEF\xBB\xBF[git]\nworktree=\u2603\n", "", "'C:\\scc.ini' is not UTF-8, or holds"},
      {"[git]\nw\0rktree=Work\n"s, "", "character 8 is the control character 0"},
      {"[git]\nworktree=No\n", "", "Path not found: 'C:\\No'"},
      {"[git]\nworktree=.\n", "", "fatal: not a git repository"},
      {"[git]\nworktree=c:/Work/Sub\n", "mkdir Sub", "not the top of its git working tree"},
      {work, "git checkout -q --detach", "No branch is checked out"},
      {work + "branch=next\n", "", "is 'main', not 'next'"},
      {work, "git checkout -qb new", "'origin' has no branch 'new'"},
      {work + "branch=*\n", "git checkout -q --detach", "'*' cannot be the name of a branch"},
      {work + "remote=ext::touch pwned\n", "", "No such remote"},
      {work + "remote=--upload-pack=x\n", "", "No such remote"},
      {work, "git remote set-url origin /none", "does not appear to be a git repository"}};
  for (const Case& c : cases) {
    GitBench bench;
    bench.Work(c.script);
    bench.files.Write("C:\\scc.ini", c.ini);
    ExpectWords(bench.OpenError(), c.words);
    EXPECT_EQ(bench.client.UserName(), "");
  }
  GitBench bench;
  bench.user = "anna\npassword=x";
  ExpectWords(bench.OpenError(), "The user name holds a control character");
  bench.user = "anna";
  bench.password = "x\0"s;
  ExpectWords(bench.OpenError(), "The password holds a control character");
  bench.password = "";
  const auto onHost = (bench.root.Path() / "prefix/drive_c/Work").native();
  for (const auto& ini :
       {"[git] ; c\rworktree=\"C:\\Work\" ; c\r\x1A"s, "[git]\nworktree=" + onHost + "\n",
        "\xEF\xBB\xBF[ Git ]\r\nworktree='Work'\r\nremote=\r\n"s}) {
    bench.files.Write("C:\\scc.ini", ini);
    EXPECT_EQ(bench.OpenError(), "<none>") << ini;
  }
  const Variable path("PATH", "");
  ExpectWords(bench.OpenError(), "git is not installed: there is no program 'git'");
  bench.files.Remove("C:\\scc.ini");
  EXPECT_EQ(bench.OpenError(), "53 File not found: 'C:\\scc.ini'");
}

/// Runs tools, but ends one that asks the remote for longer than a moment.
class HastyTools : public ToolRunner {
 public:
  explicit HastyTools(ToolRunner& tools) : tools_(tools) {}
  [[nodiscard]] ToolOutcome Run(const ToolCall& call) override {
    EXPECT_EQ(call.patience, kGitPatience);
    const auto& words = call.arguments;
    const bool isRemote = std::find(words.begin(), words.end(), "ls-remote") != words.end();
    auto hasty = call;
    if (isRemote) hasty.patience = std::chrono::milliseconds(300);
    return tools_.Run(hasty);
  }

 private:
  ToolRunner& tools_;
};

TEST(GitLogin, WaitsForNoServerForEver) {
  GitBench bench;
  bench.root.Put("ssh", "#!/bin/sh\ntrap '' TERM\necho $$ >\"$0.id\"\nsleep 60\n");
  const auto ssh = (bench.root.Path() / "ssh").native();
  bench.Work("chmod +x " + ssh +
             "; git remote set-url origin ssh://host/x; git config ssh.variant " +
             "simple; git config core.sshCommand " + ssh);
  HastyTools hasty(bench.tools);
  GitSourceControl client(hasty, bench.files, GORBEX);
  EXPECT_EQ(ErrorOf([&] { client.Open("C:\\scc.ini", "", ""); }), "5 'git' took too long");
  bench.Sh("", "! grep -q '^State:.[^ZX]' /proc/$(cat ssh.id)/status");
}

TEST(GitLogin, ShowsThePasswordToTheRightHostAlone) {
  GitOverHttp bench;
  const auto trace = (bench.root.Path() / "trace").native();
  const Variable traces[] = {{"GIT_TRACE", trace}, {"GIT_TRACE_CURL", trace}};
  bench.Work(
      "git config credential.helper store; mkdir -p .git/hooks; cd .git/hooks;"
      "printf '#!/bin/sh\nenv >>.git/seen' >post-merge; chmod +x *");
  bench.Open();
  bench.Publish("top.txt", "newer\n");
  EXPECT_EQ(bench.GetError(), "<none>");
  bench.client.VSSItem("$/")->Label("v1", "c");
  bench.password = "wr0ng word";
  ExpectWords(bench.OpenError(), "Authentication failed");
  EXPECT_EQ(
      WordsOf({128, "", "remote:  \nat 'http://me:top@h/x' with secret \r\nhint: x\n"}, "secret"),
      "at 'http://me:***@h/x' with ***");
  EXPECT_EQ(WordsOf({1, "http://me:a/b@c d@h: \"ssh://to/k@h/x\" 'http://h/x' me@h"}, ""),
            "http://me:***@c d@h: \"ssh://***@h/x\" 'http://h/x' me@h");
  EXPECT_EQ(bench.Work("ls .git/seen"), ".git/seen\n");
  EXPECT_EQ(bench.Sh("", "grep ls-remote trace || :"), "");
  EXPECT_EQ(bench.Sh("", "grep -rlE 's3cr|wr0ng (word|%20)' . || :"), "");

  auto variables =
      AskPassEnvironment("", {"anna", "pw"}, {"http://one:80", OriginInUrl("HTTPS://me@Two/x")});
  const auto environment = [&](const char* name) { return variables[name]; };
  std::string codes;
  std::ostringstream out;
  for (const char* question :
       {"Username for 'http://one:80': ", "Password for 'https://anna@two': ",
        "Password for \"https://anna@two/lfs\"",
        "Password for 'https://one:80': ", "Password for 'http://one@evil': ",
        "Password for 'http://one': ", "Password for 'http://two': ",
        "Password for 'ftp://one:80': ", "Password for 'http://two/@evil': ", "show"}) {
    const auto status = AnswerAskPass({question}, environment, out);
    codes += status ? std::to_string(*status) : "-";
  }
  EXPECT_EQ(codes + out.str(), "000011111-anna\npw\npw\npw\n");
}

TEST(GitLogin, RefusesALoginThatTheUrlOverrides) {
  struct Case {
    std::string inUrl, user, password, words;
  };
  const Case cases[] = {{"bob:s3cret@", "anna", "pw", "contains a user or a password"},
                        {"anna:s3cret@", "anna", "", "contains a user or a password"},
                        {"bob@", "anna", "pw", "contains a user or a password"},
                        {"an%6Ea@", "anna", "pw", "unable to access"},
                        {"anna@", "", "pw", "unable to access"},
                        {"anna:s3cret@", "", "", "unable to access"}};
  for (const Case& c : cases) {
    GitBench bench;
    bench.user = c.user;
    bench.password = c.password;
    bench.Work("git remote set-url origin http://" + c.inUrl + "127.0.0.1:1/x");
    const auto error = bench.OpenError();
    ExpectWords(error, c.words);
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
  }
  GitBench bench;
  bench.password = "pw";
  for (const char* url : {"ssh://git@host/x", "git+ssh://host/x", "git@host:x/y", "host:/x"}) {
    bench.Work(std::string("git remote set-url origin ") + url);
    ExpectWords(bench.OpenError(), "over ssh, which takes keys only");
  }
  bench.Work("git remote set-url origin ../../../remote.git");
  EXPECT_EQ(bench.OpenError(), "<none>");
}

TEST(GitLogin, LeavesThePasswordToGitAndAsksNobody) {
  GitOverHttp bench;
  bench.password = "";
  const auto own = (bench.root.Path() / "bin/ask").native();
  bench.root.Put("bin/ask", "#!/bin/sh\n: >" + own + "ed; sleep 1000");
  bench.Work("chmod +x " + own + "; git config core.askPass " + own);
  const Variable asking("GIT_ASKPASS", own);
  ExpectWords(bench.OpenError(), "terminal prompts disabled");
  EXPECT_EQ(bench.OpenError().find("askpass"), std::string::npos);
  EXPECT_EQ(bench.Sh("bin", "ls"), "ask\ngit\n");
  EXPECT_EQ(WordsOf({1, "", "error: unable to read askpass response from 'x'\nfatal: no\n"}, ""),
            "fatal: no");
  const auto port = bench.root.Get("port");
  bench.root.Put("home/.git-credentials", "http://bob:no@127.0.0.1%3a" + port +
                                              "\nhttp://anna:s3cr%c3%a9t%20w%25rd@127.0.0.1%3a" +
                                              port + "\n");
  bench.Work("git config credential.helper store");
  EXPECT_EQ(bench.OpenError(), "<none>");
  bench.root.Put("bin/ssh",
                 "#!/bin/sh\n$SSH_ASKPASS 'Passphrase: ' || echo not told >&2; exit 255");
  bench.Work("chmod +x ../../../bin/ssh; git remote set-url origin ssh://h/x");
  ExpectWords(bench.OpenError(), "not told");
}

}  // namespace
}  // namespace gorbex::test
