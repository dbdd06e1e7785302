#include "tests/cli/cli_fixture.h"

#include <utility>

#include "cli/junit_report.h"
#include "cli/run_record.h"

namespace gorbex::test {
namespace {

using Json = nlohmann::json;

class CliTest : public CliFixture {
 protected:
  CliTest() {
    group.Library("Core").Line("CompatibleMode=\"2\"");
    group.Library("Money").Uses("Core").Line("CompatibleMode=\"2\"");
    group.Executable("Till").Uses("Money").Uses("Core").Line("CompatibleMode=\"2\"");
    file = group.BuildProject({"breakcompat=False"});
  }

  static Journal StartsIn(Journal journal) {
    std::erase_if(journal, [](const std::string& line) { return !line.starts_with("start "); });
    return journal;
  }

  static constexpr const char* kIni = "C:\\scc.ini";
  const std::string kMoney = Group::Path("Money");
  std::string file;
};

TEST_F(CliTest, BuildReportsEveryProjectAndEndsWithTheRightStatus) {
  InstallCompiler({"Money"});
  const Result failed = Run({"build", file, "--json"});
  EXPECT_EQ(failed.status, 1);
  const Json json = failed.Json();
  EXPECT_EQ(json["built"], 2);
  EXPECT_EQ(json["errors"], 1);
  EXPECT_EQ(json["projects"][0], (Json{{"path", Group::Path("Core")},
                                       {"result", "built"},
                                       {"log", "\r\nBuild of 'x' succeeded."},
                                       {"got", nullptr}}));
  EXPECT_EQ(json["projects"][1]["result"], "failed");
  EXPECT_EQ(json["messages"], Json::array({"Errors during the build process"}));

  InstallCompiler();
  EXPECT_EQ(Run({"build", file}).status, 0);
  EXPECT_EQ(Run({"build", "C:\\missing.bpf"}).status, 2);
  EXPECT_EQ(Run({"build", file, "--version", "7"}).status, 2);
  platform.journal.clear();
  for (const char* wrong : {"3000.1000.1000", "9999.9999.9999"}) {
    EXPECT_EQ(Run({"build", file, "--version", wrong}).status, 2) << wrong;
  }
  const std::string own = group.BuildProject({"version=2147.4836.48"});
  const Result refused = Run({"build", own});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("2147.4836.48: a version"), std::string::npos) << refused.err;
  EXPECT_EQ(Run({"build", file, "--compiler", "C:\\none.exe"}).status, 2);
  EXPECT_EQ(
      std::count(platform.journal.begin(), platform.journal.end(), "write " + Group::Path("Core")),
      0);
  EXPECT_EQ(Run({"build", file, "C:\\nobody.vbp"}).status, 2);
  EXPECT_EQ(Run({"build", file, "--nonsense"}).status, 2);
  platform.files.AddFile("C:\\marked.bpf", "\xEF\xBB\xBF" + platform.files.Text(file));
  EXPECT_EQ(Run({"queue", "C:\\marked.bpf", "--save"}).status, 2);
}

TEST_F(CliTest, TheBarIsErasedOnEveryConsole) {
  InstallCompiler();
  animates = true;
  const std::string bars = Run({"build", file}).err;
  EXPECT_EQ(bars.find('\033'), std::string::npos);
  const auto till = bars.rfind("Till.vbp");
  ASSERT_NE(till, std::string::npos);
  const auto erased = bars.find('\r', till);
  const std::size_t width = erased - bars.rfind('\r', till) - 1;
  EXPECT_EQ(bars.substr(erased, width + 2), "\r" + std::string(width, ' ') + "\r");
}

TEST_F(CliTest, RegisteringThatFailsSaysWhyNearlyAlways) {
  platform.files.AddFile("C:\\c.dll", "");
  platform.processes.QueueExitCode(5);
  const Result result = Run({"register", "C:\\c.dll"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "gorbex: Failed to Register C:\\c.dll\ngorbex: ask an administrator\n");
}

TEST_F(CliTest, BuildTakesNamedProjectsAloneAndNothingCheckedIsToldApart) {
  InstallCompiler();
  const Json named = Run({"build", file, group.Path("Money"), "--json"}).Json();
  ASSERT_EQ(named["projects"].size(), 1U);
  EXPECT_EQ(named["projects"][0]["path"], Group::Path("Money"));

  for (const char* name : {"Core", "Money", "Till"}) {
    ASSERT_EQ(Run({"queue", file, "unmark", Group::Path(name), "--save"}).status, 0);
  }
  EXPECT_EQ(Run({"build", file}).status, 3);
  EXPECT_EQ(Run({"build", file, "--all", "--json"}).Json()["projects"].size(), 3U);
}

TEST_F(CliTest, BuildEndsWithOneWhenSourcesWereNotGot) {
  InstallCompiler();
  const std::vector<std::string> build = {"build",
                                          file,
                                          "--get",
                                          "--json",
                                          "--user",
                                          "builder",
                                          "--junit",
                                          "C:\\junit.xml",
                                          "--ini",
                                          kIni,
                                          Group::Path("Core"),
                                          kMoney};
  EXPECT_EQ(Run({"build", file, "--get"}).status, 2) << "no initialisation file is known";
  EXPECT_EQ(Run(build).status, 2) << "there is no such file";
  platform.files.AddFile(kIni, "[git]");
  platform.files.AddFile("C:\\Group\\Core\\mssccprj.scc", "SCC_Project_Name = \"$/Core\", AAAA");
  EXPECT_EQ(Journal(), StartsIn(platform.journal));
  const Result failed = Run(build);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(StartsIn(platform.journal).size(), 2U) << "it goes on";
  Json projects = failed.Json()["projects"];
  EXPECT_EQ(projects[0]["got"], false);
  EXPECT_EQ(projects[1]["got"], nullptr) << "not under source control";
  const std::string report = platform.files.Text("C:\\junit.xml");
  EXPECT_NE(report.find("errors=\"1\""), std::string::npos);
  EXPECT_NE(report.find("<error message=\"The latest sources were not got: There is no item"),
            std::string::npos);
  platform.sourceControl.files["$/Core/a.cls"] = {"1", "1", "1"};
  const Result done = Run(build);
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.Json()["projects"][0]["got"], true);
  EXPECT_EQ(Run({"settings", "INIPath"}).out, "\n") << "for this run only";
}

TEST_F(CliTest, SourceControlCommandsRememberWhereItIs) {
  platform.files.AddFile(kIni, "[git]");
  platform.files.AddFile("C:\\Group\\Core\\mssccprj.scc", "SCC_Project_Name = \"$/Core\", AAAA");
  platform.files.AddFile("C:\\Group\\Money\\mssccprj.scc", "SCC_Project_Name = \"$/No\", AAAA");
  platform.sourceControl.files["$/Core/a.cls"] = {"1", "1", "1"};
  platform.sourceControl.outages = 1;
  EXPECT_EQ(Run({"get", file, "--ini", kIni, "--user", "builder"}).status, 2);
  EXPECT_EQ(Run({"settings", "INIPath"}).out, "\n") << "only one that opens";
  const Result got = Run({"get", file, "--ini", kIni, "--user", "builder"});
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "got     " + Group::Path("Core") + "\nFAILED  " + kMoney +
                         "\n      There is no item '$/No' in the database\n-       " +
                         Group::Path("Till") + ": not under source control\n");
  EXPECT_EQ(Run({"settings", "INIPath"}).out, std::string(kIni) + "\n");
  EXPECT_EQ(Run({"settings", "user"}).out, "builder\n");
  EXPECT_EQ(Run({"get", file, Group::Path("Core")}).status, 0);
  const Result tooLong = Run({"settings", "INIPath", "C:\\" + std::string(252, 'x')});
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_NE(tooLong.err.find("INIPath: the value is longer than 254"), std::string::npos);
  EXPECT_EQ(Run({"settings", "INIPath", ""}).out, "\n");
  EXPECT_EQ(Run({"get", file}).status, 2);
}

TEST_F(CliTest, OverridesHoldForOneRunAlone) {
  InstallCompiler();
  platform.files.AddFolder("C:\\Out");
  ASSERT_EQ(Run({"build", file, "--version", "3.1.4", "--build-dir", "C:\\Out", "--stop-on-error"})
                .status,
            0);
  bool out = false;
  for (const auto& line : platform.journal) {
    out = out || line.find("/outdir \"C:\\Out\\\"") != std::string::npos;
  }
  EXPECT_TRUE(out);
  const Json settings = Run({"show", file, "--json"}).Json()["settings"];
  EXPECT_EQ(settings["VersionComponents"], "");
  EXPECT_EQ(settings["StopProcessing"], false);
  EXPECT_EQ(Run({"value", "get", Group::Path("Core"), "MinorVer"}).status, 0);
}

TEST_F(CliTest, QuestionsAreAnsweredByOptionByTypingOrSafely) {
  group.Library("Loose").Line("CompatibleMode=\"0\"");
  file = group.BuildProject({"breakcompat=False"});
  InstallCompiler();
  const auto built = [&](const std::vector<std::string>& options, const std::string& typed,
                         bool asks) {
    std::vector<std::string> arguments = {"build", file, "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments, typed, asks).Json()["built"].get<int>();
  };
  EXPECT_EQ(built({}, "", false), 0);
  EXPECT_EQ(built({"--no"}, "", false), 0);
  EXPECT_EQ(built({"--yes"}, "", false), 4);
  EXPECT_EQ(built({}, "perhaps\ny\n", true), 4);
  EXPECT_EQ(built({}, "", true), 0) << "the end of the input is the safe answer";
  const Result refused = Run({"build", file, "--junit", "C:\\run.xml"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("answered: No"), std::string::npos);
  EXPECT_NE(refused.err.find("with --yes such a build goes on"), std::string::npos);
  EXPECT_NE(platform.files.Text("C:\\run.xml").find("errors=\"1\" skipped=\"4\""),
            std::string::npos);
}

TEST_F(CliTest, AsksForTheCompilerUntilThereIsOne) {
  InstallCompiler();
  platform.registry.AddText(RegistryRoot::ClassesRoot, "VisualBasic.Project\\shell\\open\\command",
                            "", "");
  platform.files.AddFile("C:\\VB\\VB6.EXE", "");
  const Result asked = Run({"build", file}, "C:\\none.exe\nC:\\VB\\VB6.EXE\n", true);
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_NE(asked.err.find("C:\\none.exe: no such file"), std::string::npos) << asked.err;
}

TEST_F(CliTest, SourceControlTellsWhatIsNotUnderIt) {
  platform.files.AddFile(kIni, "[git]");
  platform.files.AddFile("C:\\Group\\Till\\mssccprj.scc", "SCC_Project_Name = \"$/Till\", AAAA");
  platform.sourceControl.files["$/Till/a.cls"] = {"1", "1", "1"};
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--ini", kIni, "--user", "me"});
    return Run(arguments);
  };
  for (const char* command : {"get", "changes"}) {
    const Result result = run({command, file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("2 projects are passed over: not under source control"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(run({"get", file, Group::Path("Till")}).err, "");
  const Result label = run({"label", file, "1.0", "-m", "first"});
  EXPECT_EQ(label.status, 2);
  EXPECT_NE(label.err.find("Core.vbp: the first project is not under source control: --spec"),
            std::string::npos)
      << label.err;
  EXPECT_EQ(run({"label", file, "1.0", "-m", "first", "--spec", "$/Till"}).status, 0);
}

TEST_F(CliTest, ReferencesAreEmptiedOnlyAfterAYes) {
  InstallCompiler();
  const std::string money = platform.files.Text(Group::Path("Money"));
  const std::vector<std::string> build = {"build", file, Group::Path("Money"), "--change-refs"};
  const Result refused = Run(build);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("Money.vbp: C:\\Group\\BinCore.dll"), std::string::npos);
  EXPECT_EQ(platform.files.Text(Group::Path("Money")), money);
  std::vector<std::string> agreed = build;
  agreed.emplace_back("--yes");
  EXPECT_EQ(Run(agreed).status, 0);
  EXPECT_EQ(platform.files.Text(Group::Path("Money")).find('{'), std::string::npos);

  // Core is built first into a folder whose name is whole, but comes without an identity.
  platform.files.AddFile(Group::Path("Money"), money);
  platform.files.AddFolder("C:\\Out");
  const Result late = Run({"build", file, "--change-refs", "--build-dir", "C:\\Out"});
  EXPECT_EQ(late.status, 0);
  EXPECT_NE(late.err.find("Money.vbp: C:\\Out\\Core.dll"), std::string::npos);
  EXPECT_EQ(platform.files.Text(Group::Path("Money")), money);
}

TEST_F(CliTest, ShowGivesTheWholeStateAsJson) {
  const Json json = Run({"show", file, "--json"}).Json();
  EXPECT_EQ(json["title"], "GorbexBuilder [" + file + "]");
  ASSERT_EQ(json["projects"].size(), 3U);
  EXPECT_EQ(json["projects"][1]["binaryCompat"], true);
  EXPECT_EQ(json["projects"][1]["refs"].size(), 1U);
  EXPECT_EQ(json["tree"][0], (Json{{"key", "root"},
                                   {"parent", ""},
                                   {"text", "GorbexBuilder Projects"},
                                   {"image", "vbgroup"},
                                   {"tag", ""},
                                   {"checked", false},
                                   {"colour", "windowText"}}));
  std::size_t dependent = 0;
  for (const Json& node : json["tree"]) dependent += node["image"] == "dependancy" ? 1U : 0U;
  EXPECT_EQ(dependent, 3U);
  EXPECT_EQ(json["queue"][0]["subItems"].size(), 4U);
  EXPECT_EQ(json["settings"]["Compatible"], true);
}

TEST_F(CliTest, QueueCommandsWorkInTheOrderTyped) {
  const auto paths = [](const Result& result) {
    std::vector<std::string> names;
    for (const Json& row : result.Json()) names.push_back(row["key"]);
    return names;
  };
  const std::string core = Group::Path("Core");
  const std::string money = Group::Path("Money");
  const std::string till = Group::Path("Till");
  EXPECT_EQ(paths(Run({"queue", file, "down", core, "up", till, "--json"})),
            (std::vector<std::string>{money, till, core}));
  EXPECT_EQ(paths(Run({"queue", file, "remove", money, "--yes", "--json"})),
            (std::vector<std::string>{core, till}));
  EXPECT_EQ(paths(Run({"queue", file, "remove", money, "--json"})).size(), 3U)
      << "not without a yes";
  EXPECT_EQ(paths(Run({"queue", file, "remove", money, "add", money, "--yes", "--json"})),
            (std::vector<std::string>{core, till, money}));
  EXPECT_EQ(Run({"queue", file, "wiggle", core}).status, 2);
  EXPECT_EQ(Run({"queue", file, "up", "C:\\nobody.vbp"}).status, 2);
}

TEST_F(CliTest, SavingNeverDropsProjectsThatCouldNotBeRead) {
  const std::string before = platform.files.Text(file);
  platform.files.Remove(Group::Path("Till"));
  platform.files.AddFile(
      file, "project=" + Group::Path("Core") + "\r\nproject=" + Group::Path("Till") + "\r\n");
  const Result result = Run({"queue", file, "add", Group::Path("Core"), "--save"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Till.vbp: left out: File not found"), std::string::npos);
  EXPECT_NE(platform.files.Text(file).find("Till.vbp"), std::string::npos);
  // A queue row without its project stops only those who build or write.
  platform.files.AddFile(file, before);
  const Result shown = Run({"show", file, "--json"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.Json()["queue"].size(), 2U);
  EXPECT_NE(shown.err.find("Till.vbp: its row of the queue is left out"), std::string::npos);
  EXPECT_EQ(Run({"references", file, Group::Path("Money")}).status, 0);
  EXPECT_EQ(Run({"graph", file}).status, 0);
  platform.files.AddFile(kIni, "[git]");
  EXPECT_EQ(Run({"changes", file, "--ini", kIni, "--user", "me"}).status, 0);
  for (const char* command : {"build", "get", "queue"}) {
    EXPECT_EQ(Run({command, file, "--yes"}).status, 2) << command;
  }
  EXPECT_EQ(platform.files.Text(file), before);
}

TEST_F(CliTest, GraphNamesEveryEdgeOnceAndEveryCircle) {
  const Json graph = Run({"graph", file, "--json"}).Json();
  EXPECT_EQ(graph["edges"].size(), 3U);
  group.Library("Egg").Uses("Hen");
  group.Library("Hen").Uses("Egg").Line("Reference=*\\A..\\Core\\Core.vbp");
  const Result circle = Run({"graph", group.BuildProject()});
  EXPECT_NE(circle.err.find("in a circle: " + Group::Path("Egg") + ", " + Group::Path("Hen")),
            std::string::npos);
  EXPECT_NE(
      circle.out.find("\"C:\\\\Group\\\\Hen\\\\Hen.vbp\" -> \"C:\\\\Group\\\\Core\\\\Core.vbp\""),
      std::string::npos);
}

TEST_F(CliTest, InitQueuesDependenciesFirstFromGroupFilesAndFolders) {
  platform.files.AddFile("C:\\Group\\All.vbg",
                         "VBGROUP 5.0\nStartupProject=Till\\Till.vbp\nProject=Money\\Money.vbp\n"
                         "Project=Core\\Core.vbp\n");
  for (const char* source : {"C:\\Group\\All.vbg", "C:\\Group"}) {
    ASSERT_EQ(Run({"init", source, "-o", "C:\\new.bpf", "--force"}).status, 0);
    const Json queue = Run({"queue", "C:\\new.bpf", "--json"}).Json();
    ASSERT_EQ(queue.size(), 3U);
    EXPECT_EQ(queue[0]["key"], Group::Path("Core"));
    EXPECT_EQ(queue[2]["key"], Group::Path("Till"));
    EXPECT_EQ(queue[2]["subItems"][1], Group::Path("Money"));
  }
  EXPECT_EQ(Run({"init", "C:\\Group", "-o", "C:\\new.bpf"}).status, 2)
      << "an existing file is kept";
  EXPECT_EQ(Run({"init", "C:\\nowhere", "-o", "C:\\other.bpf"}).status, 2);
}

TEST_F(CliTest, LineFeedProjectsAreNamedAndConvertedOnRequest) {
  const std::string path = Group::Path("Core");
  platform.files.AddFile(path, "Type=OleDll\nName=\"Core\"\nExeName32=\"Core.dll\"\n");
  const Result plain = Run({"init", "C:\\Group", "-o", "C:\\a.bpf"});
  EXPECT_NE(plain.err.find("Core.vbp: its lines end with LF alone"), std::string::npos);
  EXPECT_EQ(Run({"init", "C:\\Group", "-o", "C:\\b.bpf", "--crlf"}).err.find("Core.vbp: its lines"),
            std::string::npos);
  EXPECT_EQ(platform.files.Text(path),
            "Type=OleDll\r\nName=\"Core\"\r\nExeName32=\"Core.dll\"\r\n");
}

TEST_F(CliTest, ValuesAreReadAndReplaced) {
  const std::string path = "C:\\v.vbp";
  platform.files.AddFile(path, "Type=Exe\r\nMajorVer=1\x1B\r\nLast=x");
  const std::vector<std::pair<std::string, std::string>> values = {
      {"majorver", "1\n"}, {"Last", "=x\n"}, {"Absent", "Type=Exe\r\nMajorVer=1\r\nLast=x\n"}};
  for (const auto& [key, value] : values) {
    EXPECT_EQ(Run({"value", "get", path, key}).out, value) << key;
  }
  EXPECT_EQ(Run({"value", "set", path, "MajorVer", "22"}).status, 0);
  EXPECT_EQ(platform.files.Text(path), "Type=Exe\r\nMajorVer=22\r\nLast=x\r\n");
  EXPECT_EQ(Run({"value", "set", path, "Absent", "1"}).status, 1);
  EXPECT_EQ(Run({"value", "get", "C:\\absent.vbp", "Type"}).status, 2);
  EXPECT_EQ(Run({"value", "set", path, "MajorVer", "1\r\nCommand32=evil"}).status, 2);
  EXPECT_EQ(Run({"value", "set", path, "MajorVer", "/22"}).status, 0) << "a value is no option";
  EXPECT_EQ(Run({"value", "get", path, "MajorVer"}).out, "/22\n");
}

TEST_F(CliTest, SettingsAreStoredCheckedAndListed) {
  EXPECT_EQ(Run({"settings", "interval", "45"}).out, "45\n");
  EXPECT_EQ(Run({"settings", "Interval", "soon"}).status, 2);
  EXPECT_EQ(Run({"settings", "GetLatest", "perhaps"}).status, 2);
  EXPECT_EQ(Run({"settings", "VersionComponents", "1.2.3"}).status, 2) << "lasts only while open";
  EXPECT_EQ(Run({"settings", "Nonsense"}).status, 2);
  EXPECT_EQ(Run({"settings", "--json"}).Json()["Interval"], 45);
}

TEST_F(CliTest, SettingsThatCannotBeReadStopEverythingButTheirReplacement) {
  const char* key = "Software\\Tovarren\\GorbexBuilder";
  platform.registry.AddText(RegistryRoot::CurrentUser, key, "Interval", "99999999999");
  platform.registry.AddText(RegistryRoot::CurrentUser, key, "GetLatest", "True");
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"settings"}, {"settings", "GetLatest"}, {"show", file}}) {
    EXPECT_EQ(Run(arguments).status, 2);
  }
  EXPECT_EQ(Run({"settings", "ReplyUser", std::string(255, 'x')}).status, 2);
  EXPECT_EQ(Run({"settings", "MailFrom", std::string(255, 'x')}).status, 2);
  EXPECT_EQ(Run({"settings", "ReplyUser", "me"}).status, 0);
  EXPECT_EQ(Run({"settings", "Interval", "45"}).status, 0);
  EXPECT_EQ(Run({"settings", "GetLatest"}).out, "true\n") << "the others are as they were";
}

TEST_F(CliTest, MailSettingsAreStoredAndPasswordsKeptFromTheScreen) {
  EXPECT_EQ(Run({"settings", "mailstore", "imaps://me:p@ss/w@host/"}).out,
            "imaps://me:***@host/\n");
  EXPECT_EQ(Run({"settings", "--json"}).Json()["MailStore"], "imaps://me:***@host/");
  for (const char* wrong : {"imaps:/me:geheim@host", "imaps://me:geheim\xE2\x98\x83@host/"}) {
    const Result refused = Run({"settings", "MailStore", wrong});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ((refused.out + refused.err).find("geheim"), std::string::npos);
  }
  for (const char* wrong : {" , ", "Anna <anna@x>", "*@x", "a@x;b@y"}) {
    EXPECT_EQ(Run({"settings", "AllowedSenders", wrong}).status, 2) << wrong;
  }
  for (const char* wrong : {"nobody", "Anna <anna>", "<a@x> b", "a@x, b@y"}) {
    EXPECT_EQ(Run({"settings", "MailFrom", wrong}).status, 2) << wrong;
  }
  EXPECT_EQ(Run({"settings", "MailFrom", "Anna <a@x>"}).out, "Anna <a@x>\n");
  EXPECT_EQ(Run({"settings", "AllowedSenders", "anna@x, y.example"}).out, "anna@x, y.example\n");
  EXPECT_EQ(Run({"settings", "MailTransport", "smtp://host:25/"}).out, "smtp://host:25/\n");
}

TEST_F(CliTest, ServesRequestsUntilToldToEnd) {
  InstallCompiler();
  EXPECT_EQ(Run({"serve", file}).status, 2) << "the stored interval is 0";
  platform.mail.received = {{.body = "BUILD,PRO " + Group::Path("Core") + ","}};
  EXPECT_EQ(Run({"serve", file, "--once"}).status, 0);
  ASSERT_EQ(platform.mail.sent.size(), 1U);
  EXPECT_EQ(platform.mail.sent.front().subject, "Your Build was successfull.");

  platform.journal.clear();
  const Result result = Run({"serve", file, "--interval", "7"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(std::count(platform.journal.begin(), platform.journal.end(), "wait 7000"), 3);
  EXPECT_EQ(std::count(platform.journal.begin(), platform.journal.end(), "mail folder Builder"), 3);

  platform.mail.Fail("folder", RuntimeError(ErrorNumber::PathNotFound, "Builder"));
  const Result broken = Run({"serve", file, "--interval", "7"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("Path not found: 'Builder'"), std::string::npos) << broken.out;
  platform.mail.Fail("open", RuntimeError(ErrorNumber::CannotCreateObject));
  EXPECT_EQ(Run({"serve", file, "--interval", "7"}).status, 2);
}

TEST_F(CliTest, ServeTriesSourceControlAgainAfterAnOutage) {
  InstallCompiler();
  platform.files.AddFile(kIni, "[git]");
  platform.sourceControl.outages = 1;
  platform.sourceControl.localSpecs["$/Core.vbp"] = Group::Path("Core");
  platform.mail.received = {{.body = "GET,PRO $/Core.vbp,"}, {.body = "GET,PRO $/Core.vbp,"}};
  const Result served = Run({"serve", file, "--once", "--ini", kIni, "--user", "me"});
  ASSERT_EQ(platform.mail.sent.size(), 2U);
  EXPECT_EQ(platform.mail.sent[0].subject, "GorbexBuilder failed to process your request");
  EXPECT_EQ(platform.mail.sent[1].subject, "GorbexBuilder GET succeeded.");
  EXPECT_NE(served.out.find("Nothing is known of $/Core.vbp: The server is gone"),
            std::string::npos);
}

TEST_F(CliTest, LogPrintsTheDayAsked) {
  Run({"show", file});
  const Json log = Run({"log", "--json"}).Json();
  EXPECT_EQ(log["lines"].size(), 2U);
  EXPECT_EQ(Run({"log", "01011980"}).status, 2);
  EXPECT_EQ(Run({"log", "..\\..\\x"}).status, 2);
}

TEST_F(CliTest, TextsOfStrangersCannotSteerTheTerminal) {
  const std::string core = Group::Path("Core");
  platform.files.AddFile(core, "Type=OleDll\r\nName=\"\x1b[2J\x90\x7f\xe9\"\r\n");
  const Result shown = Run({"show", file});
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
  EXPECT_NE(shown.out.find("[2J\xc3\xa9"), std::string::npos);
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"show", file, "--json"}, {"value", "get", core, "Name", "--json"}, {"graph", file}}) {
    EXPECT_NE(Run(arguments).out.find("\\u001b[2J\\u0090\\u007f\xc3\xa9"), std::string::npos);
  }
}

TEST(RunReportsTest, JUnitTellsOfARunThatWasAborted) {
  cli::RunRecord record({"C:\\a.vbp"});
  record.On(QuestionAnswered{{"Error 61: \r\nDisk full"}, Answer::Abort});
  record.On(RunEnded{RunResult::Aborted, 0, 0, std::chrono::milliseconds(20)});
  EXPECT_EQ(
      cli::JUnitReport(record, "C:\\g.bpf"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<testsuite name=\"C:\\g.bpf\" tests=\"2\" failures=\"0\" errors=\"1\" skipped=\"1\" "
      "time=\"0.020\">\n"
      "  <testcase classname=\"C:\\a.vbp\" name=\"a.vbp\" time=\"0.000\"><skipped/></testcase>\n"
      "  <testcase classname=\"C:\\g.bpf\" name=\"run\" time=\"0.020\"><error message=\"the run "
      "was aborted at an error\">Error 61: &#10;Disk full</error></testcase>\n"
      "</testsuite>\n");
}

TEST(RunReportsTest, JUnitTellsOfProjectFilesThatWereNotChanged) {
  cli::RunRecord record({"C:\\a.vbp"});
  record.On(ProjectCompiled{"C:\\a.vbp", true, std::chrono::milliseconds(0), "ok", ""});
  record.On(QuestionAnswered{{"These could not be changed:\r\nC:\\a.vbp"}, Answer::Ok});
  record.On(RunEnded{RunResult::Finished, 1, 0, std::chrono::milliseconds(20), {"C:\\a.vbp"}});
  const std::string report = cli::JUnitReport(record, "C:\\g.bpf");
  EXPECT_NE(report.find("tests=\"2\" failures=\"0\" errors=\"1\""), std::string::npos);
  EXPECT_NE(
      report.find("<error message=\"project files could not be changed as asked\">These could "
                  "not be changed:&#10;C:\\a.vbp</error>"),
      std::string::npos);
}

TEST(RunReportsTest, JUnitTellsBuiltFailedAndLeftProjectsApart) {
  using std::chrono::milliseconds;
  cli::RunRecord record({"C:\\a&b.vbp", "C:\\c.vbp", "C:\\d.vbp", "C:\\e.vbp"});
  const LatestResult notGot{LatestResult::Kind::Failed, "fatal: <gone>\nhint"};
  record.On(LatestGot{"C:\\c.vbp", notGot});
  record.On(LatestGot{"C:\\e.vbp", notGot});
  record.On(ProjectCompiled{"C:\\e.vbp", true, milliseconds(0), "ok", ""});
  record.On(ProjectCompiled{"C:\\a&b.vbp", true, milliseconds(1500), "ok", ""});
  record.On(ProjectCompiled{"C:\\c.vbp", false, milliseconds(20),
                            "\r\nLine 4 : \"<bad>\" \x01\xe9\r\nBuild of 'c' failed.", ""});
  record.On(RunEnded{RunResult::Finished, 1, 1, milliseconds(1520)});
  EXPECT_EQ(
      cli::JUnitReport(record, "C:\\g.bpf"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<testsuite name=\"C:\\g.bpf\" tests=\"4\" failures=\"1\" errors=\"1\" skipped=\"1\" "
      "time=\"1.520\">\n"
      "  <testcase classname=\"C:\\a&amp;b.vbp\" name=\"a&amp;b.vbp\" time=\"1.500\"/>\n"
      "  <testcase classname=\"C:\\c.vbp\" name=\"c.vbp\" time=\"0.020\"><failure "
      "message=\"Line 4 : &quot;&lt;bad&gt;&quot; \xc3\xa9\">The latest sources were not got: "
      "fatal: &lt;gone&gt;&#10;hint&#10;&#10;Line 4 : "
      "&quot;&lt;bad&gt;&quot; \xc3\xa9&#10;Build of 'c' failed.</failure></testcase>\n"
      "  <testcase classname=\"C:\\d.vbp\" name=\"d.vbp\" time=\"0.000\"><skipped/></testcase>\n"
      "  <testcase classname=\"C:\\e.vbp\" name=\"e.vbp\" time=\"0.000\"><error message=\"The "
      "latest "
      "sources were not got: fatal: &lt;gone&gt;\">The latest sources were not got: fatal: "
      "&lt;gone&gt;&#10;hint</error></testcase>\n"
      "</testsuite>\n");
}

}  // namespace
}  // namespace gorbex::test
