#include "tests/cli/cli_fixture.h"

namespace gorbex::test {
namespace {

using SettingsCommandTest = CliFixture;

TEST_F(SettingsCommandTest, SettingsAreStoredCheckedAndListed) {
  EXPECT_EQ(Run({"settings", "interval", "45"}).out, "45\n");
  EXPECT_EQ(Run({"settings", "Interval", "soon"}).status, 2);
  EXPECT_EQ(Run({"settings", "GetLatest", "perhaps"}).status, 2);
  EXPECT_EQ(Run({"settings", "VersionComponents", "1.2.3"}).status, 2) << "lasts only while open";
  EXPECT_EQ(Run({"settings", "Nonsense"}).status, 2);
  EXPECT_EQ(Run({"settings", "Jobs"}).out, "1\n");
  EXPECT_EQ(Run({"settings", "Jobs", "65"}).status, 2);
  EXPECT_EQ(Run({"settings", "Jobs", "4"}).out, "4\n");
  EXPECT_EQ(Run({"settings", "--json"}).Json()["Interval"], 45);
}

TEST_F(SettingsCommandTest, SettingsThatCannotBeReadStopEverythingButTheirReplacement) {
  platform.registry.AddText(RegistryRoot::CurrentUser, kSettingsKey, "Interval", "99999999999");
  platform.registry.AddText(RegistryRoot::CurrentUser, kSettingsKey, "GetLatest", "True");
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

TEST_F(SettingsCommandTest, MailSettingsAreStoredAndPasswordsKeptFromTheScreen) {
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

}  // namespace
}  // namespace gorbex::test
