#include <algorithm>

#include "platform/git/ask_pass.h"
#include "platform/git/runner.h"
#include "platform/git/words.h"
#include "tests/platform/git_bench.h"

namespace gorbex::test {
namespace {

using namespace std::string_literals;

void ExpectWords(const std::string& error, const std::string& words) {
  EXPECT_NE(error.find(words), std::string::npos) << "no \"" << words << "\" in: " << error;
}

TEST(GitSourceControl, SaysWhyItCannotBeOpened) {
  const std::string work = "[git]\nworktree=Work\n";
  struct Case {
    std::string ini, script, words;
  };
  const Case cases[] = {
      {"[other]\n", "", "SourceSafe databases can only be opened on Windows"},
      {"[git]\nremote=x\n", "", "has no line 'worktree='"},
      {"\xFF\xFE[\0g\0]\0"s, "", "'C:\\scc.ini' is in UTF-16"},
      {"\xEF\xBB\xBF[git]\nworktree=\u2603\n", "", "'C:\\scc.ini' is no UTF-8, or holds"},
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

TEST(GitSourceControl, WaitsForNoServerForEver) {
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

TEST(GitSourceControl, LosesNothingWhenAGetFails) {
  struct Case {
    std::string script, words;
  };
  const std::string smudge =
      ";echo mine >own; git config filter.no.smudge false; git config filter.no.required true;"
      "echo 'z.bin filter=no' >.git/info/attributes";
  const std::string unborn = "git update-ref -d HEAD; git rm -rq --cached .; rm -r App; ";
  const std::string hook = "mkdir -p .git/hooks; cd .git/hooks; printf '#!/bin/sh\n";
  const Case cases[] = {
      {"echo mine >top.txt", "\ttop.txt"},
      {"echo mine >z.bin", "\tz.bin"},
      {"echo mine >z.bin; echo '*.bin' >.git/info/exclude", "\tz.bin"},
      {"echo mine >own; git add own; git commit -qm own", "Not possible to fast-forward"},
      {":" + smudge, "smudge filter no failed"},
      {"echo a >.git/info/exclude" + smudge, "smudge filter no failed"},
      {unborn + "echo mine >top.txt; echo '*.txt' >.git/info/exclude", "\ttop.txt"},
      {unborn + "rm top.txt; echo '*.txt' >.git/info/exclude" + smudge, "smudge filter no failed"},
      {hook + "git reset -q --hard ORIG_HEAD' >post-merge; chmod +x *", "not brought up to date"},
      {hook + "! grep -q refs/heads/main' >reference-transaction; chmod +x *", "aborted by hook"},
      {"git commit -q --allow-empty -m own; GIT_SEQUENCE_EDITOR='sed -i s/pick/edit/' git rebase "
       "-qi HEAD~1 2>&1",
       "A rebase is under way in 'C:\\Work'"},
      {"git checkout -q --orphan side; git commit -qm own; git checkout -q main; git merge -q "
       "--no-commit -s ours --allow-unrelated-histories side",
       "A merge is under way"},
      {"git bisect start", "A bisection is under way"},
      {"echo mine >own; git checkout -qb side", "is 'side', not 'main'"},
      {"rm -r App; mkdir own; echo mine >own/x; ln -s own App",
       "'App' in the working copy is a link"},
      {"rm -r App; echo mine >App; echo App >.git/info/exclude", "'App' in the working copy is a"}};
  const std::string state =
      "git rev-parse HEAD || :; git status --porcelain --ignored; "
      "for f in *; do test -d $f || cat $f; done; ls -F; ls .git/*.lock "
      "|| :";
  for (const Case& c : cases) {
    GitBench bench;
    bench.Publish("App/x", "x");
    bench.Work("git pull -q");
    bench.Open();
    bench.Work(c.script + "; git config merge.autoStash true");
    const auto before = bench.Work(state);
    bench.Publish("a/new.txt", "new");
    bench.Publish("top.txt", "newer\n");
    bench.Publish("App/x", "newer");
    bench.Publish("z.bin", "z");
    ExpectWords(bench.GetError(), c.words);
    EXPECT_EQ(bench.Work(state), before) << c.script;
    ExpectWords(bench.GetError(), c.words);
  }
}

TEST(GitSourceControl, GoesOnWhereAFailedGetStopped) {
  GitBench bench;
  bench.Publish("z.bin", "old");
  bench.Open();
  EXPECT_EQ(bench.GetError(), "<none>");
  bench.Work(
      "git config filter.no.clean cat; git config filter.no.smudge false;"
      "git config filter.no.required true;"
      "echo 'z.bin filter=no' >.git/info/attributes");
  bench.Publish("top.txt", "newer\n");
  bench.Publish("z.bin", "new");
  ExpectWords(bench.GetError(), "smudge filter no failed");
  EXPECT_EQ(bench.Work("git status --porcelain"), " D z.bin\n");
  bench.Work(
      "rm .git/info/attributes; echo mine >.git/index.lock;"
      "echo mine >.git/refs/remotes/origin/main.lock;"
      "(sleep 0.3; rm .git/refs/remotes/origin/*.lock; sleep 0.5; rm .git/index.lock) &");
  EXPECT_EQ(bench.GetError(), "<none>");
  EXPECT_EQ(bench.Work("git status --porcelain; cat *"), "newer\nnew");
}

TEST(GitSourceControl, PutsBackWhatAGetStoppedLateRemoved) {
  const std::string hook =
      "printf '#!/bin/sh\n! grep -q refs/heads/main' >.git/hooks/reference-transaction;"
      "chmod +x .git/hooks/*";
  struct Case {
    std::string trouble, theirs, words;
  };
  const std::string many =
      "for i in $(seq 200); do echo new >m$i; echo a >a$i; done; rm d?*[0-9]; git mv top.txt moved";
  const Case cases[] = {
      {hook, "git rm -q top.txt", "aborted by hook"},
      {hook, "git mv top.txt moved.txt", "aborted by hook"},
      {hook, "git rm -q top.txt; mkdir top.txt; echo x >top.txt/x", "aborted by hook"},
      {hook, "git rm -q dir/x; echo x >dir.txt; git rm -q d1; mkdir d1; echo x >d1/x", "by hook"},
      {":>.git/HEAD.lock", many, "HEAD.lock': File exists"},
      {hook, many, "aborted by hook"}};
  for (const Case& c : cases) {
    GitBench bench;
    bench.Sh("other",
             "mkdir dir; echo x >dir/x; for i in $(seq 200); do echo old >m$i; done;"
             "for i in $(seq 100); do echo old >d$i; done");
    bench.Publish("z", "z");
    bench.Work("git pull -q; mkdir -p .git/hooks; " + c.trouble);
    bench.Locally("z", "mine");
    bench.Sh("other", c.theirs);
    bench.Publish("new", "new");
    bench.Open();
    ExpectWords(bench.GetError(), c.words);
    EXPECT_EQ(bench.Work("git status --porcelain; cat top.txt"), " M z\ntop\n") << c.theirs;
    bench.Work("rm -f .git/hooks/* .git/HEAD.lock");
    EXPECT_EQ(bench.GetError(), "<none>") << c.theirs;
  }
}

TEST(GitSourceControl, ChecksNothingOutOrInBehindALink) {
  GitBench bench;
  bench.Sh("other", "mkdir App; echo x >App/x; ln -s top.txt link; ln -s /etc/passwd out");
  bench.Publish("z", "z");
  bench.Open();
  EXPECT_EQ(bench.GetError(), "<none>");
  bench.Work("mv App ../Own; ln -s ../Own App; chmod a-w ../Own/x top.txt");
  const auto head = bench.Work("git rev-parse HEAD");
  for (const std::string name : {"App/x", "link", "out"}) {
    const auto file = bench.client.VSSItem("$/" + name);
    ASSERT_TRUE(file) << name;
    for (const auto& operation : std::initializer_list<std::function<void()>>{
             [&] { file->Checkout("c"); }, [&] { file->Checkin("c"); }}) {
      ExpectWords(ErrorOf(operation),
                  "'C:\\Work\\" + name.substr(0, name.find('/')) + "' is a link; only a file");
    }
  }
  EXPECT_EQ(bench.Work("git rev-parse HEAD; find ../Own/x top.txt -perm -u+w"), head);
}

TEST(GitSourceControl, FollowsABranchOfAnyName) {
  GitBench bench;
  bench.Sh("other", "git push -q origin HEAD:refs/heads/a=b.c=");
  bench.Work(
      "git fetch -q; git checkout -q a=b.c=; git config branch.a=b.c=.mergeOptions '-s ours'");
  bench.Open();
  bench.Sh("other", "echo newer >top.txt; git commit -qam x; git push -q origin HEAD:a=b.c=");
  EXPECT_EQ(bench.GetError(), "<none>");
  EXPECT_EQ(bench.Local("top.txt"), "newer\n");
}

TEST(GitSourceControl, KnowsNoItemThatStandsInTheWorkingTreeAlone) {
  GitBench bench;
  bench.Open();
  bench.Locally("own.txt", "mine");
  const auto own = bench.client.VSSItem("$/own.txt");
  EXPECT_TRUE(own->IsDifferent());
  const std::function<void()> operations[] = {
      [&] { own->Get(own->LocalSpec(), 0x4022000); }, [&] { own->Label("v1", "c"); },
      [&] { own->Checkout("c"); }, [&] { own->Checkin("c"); }};
  for (const auto& operation : operations) {
    ExpectWords(ErrorOf(operation), "There is no item '$/own.txt' in the branch 'main'");
  }
  EXPECT_FALSE(bench.HasLabel("v1"));
}

TEST(GitSourceControl, LeavesSubmodulesToTheUserAndSaysSo) {
  GitBench bench;
  bench.Sh("",
           "git init -q part; cd part; mkdir App; echo x >App/x; git add -A; git commit -qm x;"
           "cd ../other; git -c protocol.file.allow=always submodule --quiet add ../part Part");
  bench.Publish("App/x", "x");
  bench.Open();
  const auto get = [&] { return bench.client.VSSItem("$/")->Get("C:\\Work", 0x4022000); };
  ExpectWords(get(),
              "moved the submodule 'Part', whose files git leaves as they are: run 'git "
              "submodule update --init' in 'C:\\Work'");
  bench.Work("git -c protocol.file.allow=always submodule --quiet update --init");
  EXPECT_EQ(get(), "") << "nothing has moved";
  bench.Publish("App/x", "newer");
  EXPECT_EQ(get(), "");
  for (const std::string spec : {"$/Part", "$/part/App", "$/Part/App/x"}) {
    const auto item = bench.client.VSSItem(spec);
    ASSERT_TRUE(item) << spec;
    const auto words = " is in the submodule 'Part', a separate repository";
    ExpectWords(ErrorOf([&] { item->Get(item->LocalSpec(), 0); }), words);
    if (spec.ends_with('x')) continue;
    ExpectWords(ErrorOf([&] { static_cast<void>(item->Items()); }), words);
    const auto snapshot = bench.client.Snapshot();
    ExpectWords(ErrorOf([&] { static_cast<void>(item->Items()); }), words);
  }
  bench.Sh("part", "git commit -q --allow-empty -m next; git -C ../other/Part pull -q");
  bench.Publish("z", "z");
  ExpectWords(get(), "moved the submodule 'Part'");
}

TEST(GitSourceControl, TellsWhatDiffersByWhatFilesHold) {
  GitBench bench;
  bench.Open();
  bench.Work("git config diff.autoRefreshIndex false; git config core.fileMode true");
  for (const char* script : {"chmod +x top.txt", "touch -d 2001-01-01 top.txt"}) {
    bench.Work(script);
    EXPECT_FALSE(bench.client.VSSItem("$/top.txt")->IsDifferent()) << script;
  }
  bench.Work("git status");
  bench.Sh("other", "git update-index --chmod=+x top.txt; git commit -qm run; git push -q");
  EXPECT_FALSE(bench.client.VSSItem("$/top.txt")->IsDifferent());
  EXPECT_EQ(bench.GetError(), "<none>");
}

TEST(GitSourceControl, TakesBackWhatTheRemoteRefuses) {
  GitBench bench;
  bench.Open();
  bench.Work(
      "echo staged >other.txt; git add other.txt; printf staged >top.txt; "
      "git add top.txt; printf mine >top.txt");
  const auto head = bench.Work("git rev-parse HEAD; git ls-files --stage");
  bench.Sh("remote.git/hooks",
           "printf '#!/bin/sh\necho not on Fridays; exit 1\n' >pre-receive; chmod +x *");
  const auto file = bench.client.VSSItem("$/TOP.TXT");
  ExpectWords(ErrorOf([&] { file->Checkin("why"); }), "not on Fridays");
  ExpectWords(ErrorOf([&] { file->Label("v1", "why"); }), "not on Fridays");
  EXPECT_EQ(bench.Work("git rev-parse HEAD; git ls-files --stage; git tag"), head);
  EXPECT_EQ(bench.Local("top.txt"), "mine");
  bench.Sh("remote.git/hooks", "rm pre-receive");
  file->Checkin("why");
  file->Checkin("nothing changed");
  EXPECT_EQ(bench.Sh("remote.git", "git log --format=%s main"), "why\ntheirs\n");
  EXPECT_EQ(bench.Work("git status --porcelain"), "A  other.txt\n");
  bench.Work("git commit -qm own; echo again >top.txt");
  ExpectWords(ErrorOf([&] { file->Checkin("why"); }), "push them first");
}

TEST(GitSourceControl, TakesSpecsAndLabelsByTheLetter) {
  GitBench bench;
  bench.Open();
  for (const std::string spec :
       {"", "$", "top.txt", "$/..", "$/a/../b", "$/.git/config", "$/.GIT. /x", "$/git~1", "$/a\\b",
        "$/a\nb", "$/a*", "$/:(top)", "$/."}) {
    EXPECT_THROW(static_cast<void>(bench.client.VSSItem(spec)), RuntimeError) << spec;
  }
  for (const std::string name : {"-x", "--upload-pack=touch pwned", "[a]", "HEAD", "a..b", "!x"}) {
    bench.Publish(name, "1");
    const auto file = bench.client.VSSItem("$/" + name);
    ASSERT_TRUE(file) << name;
    file->Checkout("");
    bench.Locally(name, "2");
    EXPECT_TRUE(file->IsDifferent());
    file->Checkin("");
    EXPECT_EQ(bench.Database(name), "2") << name;
    bench.Sh("other", "git pull -q");
  }
  const auto top = bench.client.VSSItem("$/");
  const auto calls = bench.Calls();
  for (const std::string label :
       {"", "-d", "--force", "a..b", "a b", "a\nb", "v:w", "*", "HEAD", "v.lock"}) {
    ExpectWords(ErrorOf([&] { top->Label(label, "c"); }), "not a valid tag name");
  }
  EXPECT_LE(bench.Calls() - calls, 10) << "the server is not asked";
  EXPECT_EQ(bench.Sh("remote.git", "git tag"), "");
  EXPECT_EQ(bench.Work("find . -name pwned"), "");
}

TEST(GitSourceControl, AsksGitAFewTimesForAWholeScan) {
  GitBench bench;
  bench.Sh("other",
           "for p in $(seq 500); do mkdir p$p; for f in $(seq 20); do : >p$p/f$f; done; done");
  bench.Publish("p7/f7", "x");
  bench.Open();
  const auto calls = bench.Calls();
  auto snapshot = bench.client.Snapshot();
  const auto changed = [&] {
    int count = 0;
    for (int project = 1; project <= 500; ++project) {
      for (const auto& file : bench.client.VSSItem("$/P" + std::to_string(project))->Items()) {
        count += file->IsDifferent() ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_EQ(changed(), 10'000);
  EXPECT_EQ(bench.Calls() - calls, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bench.GetError(), "<none>");
  EXPECT_EQ(changed(), 0);
  EXPECT_LE(bench.Calls() - calls, 13);
  snapshot.reset();
  bench.Publish("p9/f9", "changed");
  EXPECT_TRUE(bench.client.VSSItem("$/p9/f9")->IsDifferent());

  bench.Locally("p9/f9", "mine");
  snapshot = bench.client.Snapshot();
  const auto words = bench.GetError();
  ExpectWords(words, "\tp9/f9");
  const auto first = bench.Calls();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bench.GetError(), words);
  EXPECT_EQ(bench.Calls(), first);
}

TEST(GitSourceControl, ShowsThePasswordToTheRightHostAlone) {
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
    const char* arguments[] = {"gorbex", question};
    const auto status = AnswerAskPass(2, arguments, environment, out);
    codes += status ? std::to_string(*status) : "-";
  }
  EXPECT_EQ(codes + out.str(), "000011111-anna\npw\npw\npw\n");
}

TEST(GitSourceControl, RefusesALoginThatTheUrlOverrides) {
  struct Case {
    std::string inUrl, user, password, words;
  };
  const Case cases[] = {{"bob:s3cret@", "anna", "pw", "holds a user or password of its own"},
                        {"anna:s3cret@", "anna", "", "holds a user or password of its own"},
                        {"bob@", "anna", "pw", "holds a user or password of its own"},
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

TEST(GitSourceControl, LeavesThePasswordToGitAndAsksNobody) {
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
