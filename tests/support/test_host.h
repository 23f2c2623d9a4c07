// Lets a test program be the host. Its CMakeLists.txt says: vantrel_test(NAME ... QT) and vantrel_host(NAME).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_services.h"
#include "platform/core/files.h"
#include "tests/support/test_database.h"

namespace vantrel::test {

/// A temporary database, served by the seven exports to the user "admin". While it lives, the current
/// directory is a temporary one that holds a fundclient.xml.
class TTestHost : public TTestDatabase {
 public:
  explicit TTestHost(std::string_view script = {}) : TTestDatabase(script) {
    ReplaceFile(Folder / "fundclient.xml",
                AsBytes(R"(<Config><configpath configfilepath="config"/></Config>)"));
    std::filesystem::current_path(Folder.Path());
    Services.OnWriteLog = [this](std::string_view line) { Log.emplace_back(line); };
  }
  ~TTestHost() { std::filesystem::current_path(FFormerDirectory); }

  /// Adds a row to tsysparameter, under the product's system name.
  void SetParameter(std::string_view paramClass, std::string_view item, std::string_view value) {
    Connection().Execute(
        "insert into tsysparameter (c_class, c_item, c_sysname, c_value) values (:class, :item, 'TELMORA', "
        ":value)",
        {{"class", paramClass}, {"item", item}, {"value", value}});
  }

  TTempDirectory Folder;
  THostServices Services{Connection(), "admin"};
  /// What the module has passed to WriteLog.
  std::vector<std::string> Log;

 private:
  std::filesystem::path FFormerDirectory = std::filesystem::current_path();
};

}  // namespace vantrel::test
