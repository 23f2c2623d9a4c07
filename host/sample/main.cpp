// vantrel-sample DIR: makes a data folder for vantrel-host, filled with invented data, with a template
// for each report.

#include <cstdlib>
#include <set>

#include <fmt/format.h>

#include "host/options.h"
#include "host/sample/sample_templates.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/data/connection.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <configpath configfilepath="."/>
</Config>
)";

/// A subfolder, and the parameter through which the module finds it.
struct TSubfolder {
  std::string_view name;
  std::string_view paramClass;
  std::string_view item;
};

constexpr TSubfolder kSubfolders[] = {
    {"templates", "Report", "ReportTemplateDir"},
    {"tmp", "Security", "TempDir"},
    {"log", "Security", "LogDir"},
};

/// The schema, then the scripts beside this file in name order.
std::string SampleScript() {
  const fs::path source = VANTREL_SOURCE_DIR;
  std::set<fs::path> files;
  for (const fs::directory_entry& file : fs::directory_iterator(source / "host/sample")) {
    if (file.path().extension() == ".sql") files.insert(file);
  }
  std::string script = ReadTextFile(source / "resources/sql/schema.sql");
  for (const fs::path& file : files) script += ReadTextFile(file) + '\n';
  return script;
}

/// Absolute, because the module would take a relative directory from the host program's.
std::string DirectoryParameter(const TSubfolder& subfolder, const fs::path& target) {
  return fmt::format(
      "delete from tsysparameter where c_class = '{0}' and c_item = '{1}';\n"
      "insert into tsysparameter (c_sysname, c_class, c_item, c_value) values ('TELMORA', '{0}', '{1}', "
      "{2});\n",
      subfolder.paramClass, subfolder.item, Quoted((target / subfolder.name).string()));
}

/// The folder appears whole or not at all: it is filled under another name, then renamed.
void MakeSample(const fs::path& target) {
  if (fs::exists(target) && !fs::is_empty(target)) throw Exception(target.string() + " exists already");
  const TTempDirectory workshop(".vantrel-sample", target.parent_path());
  const fs::path draft = workshop / "sample";
  std::string script = SampleScript();
  for (const TSubfolder& subfolder : kSubfolders) {
    fs::create_directories(draft / subfolder.name);
    script += DirectoryParameter(subfolder, target);
  }
  ReplaceFile(draft / "fundclient.xml", AsBytes(kConfiguration));
  CreateEmbeddedDatabase(draft / kDatabaseFileName, script);
  WriteTemplates(fs::path(VANTREL_SOURCE_DIR) / "host/sample/templates", draft / "templates",
                 ReadCodeCaptions(draft / kDatabaseFileName));
  fs::rename(draft, target);
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  try {
    if (argc != 2 || argv[1][0] == '-') throw vantrel::Exception("give the folder to make, and nothing else");
    // Ending in "." and taking the parent drops a final separator, if there is one.
    vantrel::MakeSample((std::filesystem::absolute(argv[1]) / ".").lexically_normal().parent_path());
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "vantrel-sample: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
