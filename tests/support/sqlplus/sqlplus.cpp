// A stand-in for sqlplus that runs a script on the embedded database:
//   sqlplus -v        prints the release in STAND_IN_RELEASE, by default 19.0.0.0.0
//   sqlplus @SCRIPT   reads user/"password"@FILE on standard input; the password must be "secret"
// It keeps the habits that make a script dangerous: it reads line by line, blind to quotes, so that a line of
// only "/" or a final ";" ends a statement and a blank line drops it; "&" asks for a variable; and an
// overlong line is ignored.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel::test {
namespace {

constexpr size_t kLongestLine = 2499;

class TScriptRunner {
 public:
  explicit TScriptRunner(const std::string& file) : FConnection(EmbeddedConnectionString(file)) {}

  void Run(std::istream& script) {
    for (std::string line; std::getline(script, line);) {
      if (FStatement.empty() && line == "exit;") return;
      if (line.size() > kLongestLine) {
        Say("SP2-0027: Input is too long (> 2499 characters) - line ignored");
      } else if (FStatement.empty() && line.starts_with("spool ")) {
        Spool(ReplaceAll(line.substr(line.find(' ') + 1), "\"", ""));
      } else {
        Take(line);
      }
    }
  }

 private:
  void Spool(const std::string& target) {
    FSpool = target == "off;" ? std::ofstream() : std::ofstream(target);
  }

  void Take(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) return FStatement.clear();
    if (trimmed == "/") return Execute();
    FStatement.append(line).append("\n");
    if (!trimmed.ends_with(';')) return;
    FStatement.erase(FStatement.rfind(';'));
    Execute();
  }

  /// With nothing new, "/" runs the last statement again.
  void Execute() {
    if (!FStatement.empty()) FLast = std::exchange(FStatement, {});
    if (FLast.find('&') != std::string::npos)
      return Say("SP2-0546: User requested Interrupt or EOF detected.");
    try {
      FConnection.Execute(FLast);
      Say("Done.");
    } catch (const Exception& error) {
      Say(std::string("ORA-00900: ") + error.what());
    }
  }

  void Say(const std::string& line) {
    std::cout << line << '\n';
    FSpool << line << '\n';
  }

  TConnection FConnection;
  std::ofstream FSpool;
  std::string FStatement;
  std::string FLast;
};

int RunScript(const std::string& file) {
  std::string logon;
  std::getline(std::cin, logon);
  constexpr std::string_view kPassword = R"(/"secret"@)";
  const size_t password = logon.find(kPassword);
  if (password == std::string::npos) {
    std::cout << "ORA-01017: invalid username/password; logon denied\n";
    return EXIT_FAILURE;
  }
  std::ifstream script(file);
  TScriptRunner(logon.substr(password + kPassword.size())).Run(script);
  return script.is_open() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace vantrel::test

int main(int argc, char** argv) {
  const std::string argument = argc == 2 ? argv[1] : "";
  if (argument.starts_with('@')) return vantrel::test::RunScript(argument.substr(1));
  if (argument != "-v") return EXIT_FAILURE;
  const char* release = std::getenv("STAND_IN_RELEASE");
  std::cout << "\nSQL*Plus: Release " << (release ? release : "19.0.0.0.0") << " - Production\n";
  return EXIT_SUCCESS;
}
