/*
 * Checks how SQL scripts are run through sqlplus and how the operation log is written on top of
 * that. The fixture points the script and log folders at a temporary directory, so the files left
 * there show what a call wrote. Script failures are expected as returned text, where an empty
 * string means success, while the operation log reports through warnings or the host's log. The
 * second fixture extends the first and also collects the messages shown to the user.
 */
#include "app/session/op_log.h"

#include <fstream>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/session/logs.h"
#include "app/session/sql_script.h"
#include "app/session/utilities.h"
#include "platform/core/scope_exit.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_session.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr const char* kStandInHome = VANTREL_BINARY_DIR "/oracle-home";

class SqlScript : public testing::Test {
 protected:
  SqlScript() {
    host.SetParameter("Security", "TempDir", scripts.Path().string());
    host.SetParameter("Security", "LogDir", scripts.Path().string());
    Session().Account = {"rpt", "secret", host.File()};
  }

  std::vector<fs::path> FilesLeft() const { return {fs::directory_iterator(scripts.Path()), {}}; }

  TTestSession host;
  // The blank in the name matters: spool paths have to be quoted for the ordinary runs to succeed,
  // and the release nine case relies on it to be refused.
  TTempDirectory scripts{"with blank"};
  TScopedVariable oracleHome{"ORACLE_HOME", kStandInHome};
};

TEST_F(SqlScript, RunsAndLeavesOnlyAPrivateCopyWithoutThePassword) {
  EXPECT_EQ(RunSqlScript("insert into fm_user values ('a', '甲');\ncommit;"), "");
  EXPECT_EQ(host.Rows("select * from fm_user"), "a,甲");
  ASSERT_THAT(FilesLeft(), SizeIs(1));
  const fs::path copy = FilesLeft().front();
  EXPECT_THAT(copy.filename().string(), testing::MatchesRegex("ExecuteSQL_[0-9]{14}_[0-9]{6}2\\.sql"));
  // The whole set of permissions is compared, so a bit for group or others fails the test as well.
  EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The extension is replaced in a temporary path, because the call changes the object it is made
  // on.
  EXPECT_THAT(ReadTextFile(copy),
              StartsWith("spool \"" + fs::path(copy).replace_extension("log").string() + "\"\n"));
  EXPECT_THAT(ReadTextFile(copy), testing::Not(HasSubstr("secret")));
}

TEST_F(SqlScript, ReleaseNineGetsAnUnquotedSpoolPath) {
  const TScopedVariable release("STAND_IN_RELEASE", "9.2.0.1.0");
  const TTempDirectory plain;  // a blank would end the path
  // Both folders are replaced, since the fixture's own folder has a blank in its name.
  EXPECT_EQ(RunSqlScript("commit;", {.scriptDir = plain.Path().string(), .logDir = plain.Path().string()}),
            "");
  EXPECT_THAT(ReadTextFile(fs::directory_iterator(plain.Path())->path()), StartsWith("spool /"));
}

TEST_F(SqlScript, EveryFailureComesBackAsText) {
  EXPECT_THAT(RunSqlScript("delete from nowhere;"), StartsWith("ORA-"));
  EXPECT_THAT(RunSqlScript("commit;", {.logon = "rpt/wrong@db"}), StartsWith("没有执行日志文件生成"));
  EXPECT_THAT(RunSqlScript("commit;", {.scriptDir = "/no/such/folder"}), StartsWith(" 执行脚本文件出错："));
  const TScopedVariable noHome("ORACLE_HOME", "/no/home");
  const TScopedVariable noPath("PATH", "/no/path");
  // With the program neither under the home nor on the path, the message names the place under
  // ORACLE_HOME.
  EXPECT_EQ(RunSqlScript("commit;"), "/no/home/bin/sqlplus 不存在");
  // The home is still wrong here, so success shows that PATH is searched as well.
  const TScopedVariable path("PATH", std::string(kStandInHome) + "/bin");
  EXPECT_EQ(RunSqlScript("commit;"), "");
}

// A program that leaves a mark where it ran and then fails.
void PlantProgram(const fs::path& file, const fs::path& mark) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the script is complete before
  // it is made executable. Any start creates the mark, even though the program then fails.
  std::ofstream(file) << "#!/bin/sh\ncat > '" << mark.string() << "'\nexit 1\n";
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(SqlScript, StartsOnlyAProgramFoundAtAnAbsolutePath) {
  const TTempDirectory current;
  const fs::path mark = current / "ran";
  // One copy lies where a relative "bin" would find it and one where "." would, so a lookup that
  // accepts relative folders would leave the mark.
  PlantProgram(current / "bin" / "sqlplus", mark);
  PlantProgram(current / "sqlplus", mark);
  const fs::path former = fs::current_path();
  fs::current_path(current.Path());
  // Declared after the temporary directory and so run before its removal: the process has left the
  // folder by the time it is deleted.
  const ScopeExit back([&] { fs::current_path(former); });
  const TScopedVariable noHome("ORACLE_HOME", "");
  for (const char* path : {"/no/path", ".:bin:/no/path", ""}) {
    const TScopedVariable onPath("PATH", path);
    EXPECT_EQ(RunSqlScript("commit;"), "bin/sqlplus 不存在") << path;
  }
  const TScopedVariable relativeHome("ORACLE_HOME", ".");
  EXPECT_EQ(RunSqlScript("commit;"), "./sqlplus 不存在");
  EXPECT_FALSE(fs::exists(mark));
  // A call refused for want of a program leaves no script behind either.
  EXPECT_THAT(FilesLeft(), IsEmpty());
}

TEST_F(SqlScript, AVersionThatCannotBeAskedIsAnErrorNotReleaseNine) {
  const TTempDirectory home;
  // The planted program exits with 1 whatever it is asked, so the question for its version fails
  // too.
  PlantProgram(home / "bin" / "sqlplus", home / "ran");
  const TScopedVariable brokenHome("ORACLE_HOME", home.Path().string());
  EXPECT_THAT(RunSqlScript("commit;"), testing::AllOf(StartsWith(" 执行脚本文件出错："), HasSubstr("-v")));
  EXPECT_THAT(FilesLeft(), IsEmpty());
  // The failed answer must not be kept, or later calls would take it for a known release.
  EXPECT_FALSE(Session().Caches.sqlPlusVersion.has_value());
}

TEST_F(SqlScript, ASpoolPathThatWouldEndItsLineIsRefused) {
  // A quote would close the quoted path early and a line break would end the command, so quoting
  // helps with neither.
  for (const char* folder : {"quote\"here", "line\nbreak"}) {
    const fs::path logs = scripts / folder;
    fs::create_directories(logs);
    EXPECT_THAT(RunSqlScript("commit;", {.logDir = logs.string()}), StartsWith(" 执行脚本文件出错：日志路径"))
        << folder;
  }
  const TScopedVariable release("STAND_IN_RELEASE", "9.2.0.1.0");
  // The calls above may have stored the version already; without this reset the release set here
  // might go unnoticed.
  Session().Caches.sqlPlusVersion.reset();
  EXPECT_THAT(RunSqlScript("commit;"), StartsWith(" 执行脚本文件出错：日志路径"));  // "with blank", unquoted
}

TEST_F(SqlScript, ALogonWithALineBreakIsNotHandedOn) {
  // After the break, "@other.sql" would stand on a line of its own, where sqlplus takes it as a
  // command to run another script.
  EXPECT_THAT(RunSqlScript("commit;", {.logon = "rpt/\"secret\"@db\n@other.sql"}),
              StartsWith(" 执行脚本文件出错："));
}

TEST(TraceLog, ATraceThatCannotBeWrittenGoesToStandardErrorAndFailsNothing) {
  testing::internal::CaptureStderr();
  AppendTraceLog("sqlplus failed", "/no/such/folder/MyWriteLog.txt");
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::AllOf(StartsWith("/no/such/folder/MyWriteLog.txt: "), HasSubstr("sqlplus failed")));
}

TEST(RandomString, RepeatsOnlyWhenItMust) {
  const std::string digits = RandomString(12, TRandomKind::Digits, false);
  ASSERT_THAT(digits, testing::MatchesRegex("[0-9]{12}"));
  // There are just ten digits, so twelve without needless repeats must use each once in the first
  // ten; the last two cannot avoid repeating.
  EXPECT_THAT(std::set(digits.begin(), digits.begin() + 10), SizeIs(10));
  EXPECT_THAT(RandomString(200, TRandomKind::Letters, true), testing::MatchesRegex("[A-Za-z]{200}"));
}

class OpLog : public SqlScript {
 protected:
  OpLog() { host.SetParameter("QUERNSIDE", "OrvLogEvent", "1,2,3"); }

  TDialogAnswers user;
};

TEST_F(OpLog, WritesWhoAskedForWhat) {
  WriteOpLog({"it's 查询", "ref"}, "00");
  // The time is not known beforehand, so it is tested in the condition: a row with a time in the
  // future would not be found and the comparison would fail.
  EXPECT_EQ(host.Rows("select l_opid, c_usercode, c_opcontent, c_opflag, c_opobject, c_reference1, c_machine,"
                      " c_osusername from torvoplog where c_reference2 is null and d_optime <= sysdate"),
            fmt::format("1,admin,it's 查询,9,00,ref,{},{}", ComputerName(), OSUserName()));
}

TEST_F(OpLog, KindTwelveIsNotKindTwo) {
  // "12" contains the text "2", so the configured kinds have to be compared as whole entries.
  host.Run("update tsysparameter set c_value = '12' where c_item = 'OrvLogEvent'");
  WriteOpLog({"query"}, "00");
  EXPECT_EQ(host.Rows("select count(*) from torvoplog"), "0");
}

TEST_F(OpLog, ContentOfABatchArrivesUnchanged) {
  std::string longText;
  // One piece takes 3 + 1 + 4 = 8 bytes in UTF-8, so the text has 3200.
  for (int i = 0; i < 400; ++i) longText += "长'😀";  // many lines of the script, within the column
  // As bare lines of a script these would be commands: "/" runs the buffer, "exit" ends the
  // session, "&" asks for a substitution. They have to arrive as plain content.
  const std::vector<TOpLogEntry> entries = {
      {"R&D &&x"}, {"a\n/\ndelete from fm_user;\n/\n"}, {"';\r\n\r\nexit;\nspool x\n"}, {longText}, {"end;"}};
  WriteOpLogs(entries, "00", 2);
  EXPECT_THAT(user.TakeMessages(), IsEmpty());
  // Five entries in batches of two make three scripts: 2, 2 and 1.
  EXPECT_THAT(FilesLeft(), SizeIs(3));
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(host.Rows(fmt::format("select c_opcontent from torvoplog where l_opid = {}", i + 1)),
              entries[i].content);
}

TEST(OpLogContent, IsCutToItsColumnBetweenCharacters) {
  const std::string fits(kOpContentWidth, 'x');
  EXPECT_EQ(FitOpContent(fits), fits);
  // The pieces take one, three and four bytes, so a cut made by bytes alone could split a
  // character.
  for (const std::string& piece : {std::string("x"), std::string("长"), std::string("😀")}) {
    std::string longer;
    while (longer.size() <= kOpContentWidth) longer += piece;
    const std::string cut = FitOpContent(longer);
    SCOPED_TRACE(piece);
    EXPECT_LE(cut.size(), kOpContentWidth);
    EXPECT_TRUE(cut.ends_with(kOpLogCutMark));
    // What stands before the mark must be a whole number of pieces; a remainder would mean a
    // character cut in two.
    EXPECT_EQ((cut.size() - kOpLogCutMark.size()) % piece.size(), 0U);
    EXPECT_TRUE(longer.starts_with(cut.substr(0, cut.size() - kOpLogCutMark.size())));
  }
}

TEST_F(OpLog, ARefusedRowWarnsAndEndsTheBatches) {
  host.Run("drop table torvoplog");
  WriteOpLog({"one"}, "00");
  // Four entries make two batches, but the first failure ends the run. Together with the single
  // call above that gives two warnings, not three.
  WriteOpLogs(std::vector<TOpLogEntry>(4), "00", 2);
  EXPECT_THAT(user.TakeMessages(), ElementsAre(StartsWith("警告: 记录菜单日志出错："),
                                               StartsWith("警告: 记录菜单日志出错：ORA-")));
}

TEST_F(OpLog, OtherErrorsGoToTheHostsLogAndNeverToTheCaller) {
  host.SetParameter("QUERNSIDE", "EnableWriteLog", "1");
  // Takes away a column of the parameter table, so that the failure comes from reading the
  // settings and not from the script.
  host.Run("alter table tsysparameter drop column c_cryptflag");
  WriteOpLog({"query"}, "00");
  EXPECT_THAT(host.Log, ElementsAre(StartsWith("WriteOrvOpLogError = 1[")));

  // Without the table the setting that turns the host's log on cannot be read either, and the call
  // must still return without a message.
  host.Run("drop table tsysparameter");
  AttachSession();
  WriteOpLog({"query"}, "00");
  EXPECT_THAT(user.TakeMessages(), IsEmpty());
}

}  // namespace
}  // namespace vantrel::test
