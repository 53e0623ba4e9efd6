// Every in-process reader of an outside file, handed each kind of special file
// of the corpus (corpus/special/kinds.txt) in place of its file: it refuses it
// with the file and a reason, at once. A hang, a crash or unbounded memory (a
// link to /dev/zero) ends the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "Mutator.h"
#include "engine/ads/AdSettings.h"
#include "engine/app/WindowState.h"
#include "engine/data/DataFile.h"
#include "engine/device/DeviceSettings.h"
#include "engine/store/StoreFile.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Kinds() {
  std::vector<std::string> kinds;
  std::istringstream lines(ReadText(Corpus() / "special/kinds.txt"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') kinds.push_back(line);
  return kinds;
}

// Puts `kind` at `file`; false for a kind this test does not know.
bool Make(const fs::path& file, const std::string& kind) {
  std::error_code ec;
  fs::remove_all(file, ec);
  fs::remove(file.string() + ".other", ec);
  if (kind == "pipe") return ::mkfifo(file.c_str(), 0644) == 0;
  if (kind == "folder") return fs::create_directory(file);
  if (kind == "link-to-nothing") return fs::create_symlink(file.parent_path() / "gone", file, ec), !ec;
  if (kind == "link-loop") {
    fs::create_symlink(file.filename().string() + ".other", file);
    fs::create_symlink(file.filename(), file.string() + ".other");
    return true;
  }
  if (kind == "link-to-zeros") return fs::create_symlink("/dev/zero", file, ec), !ec;
  if (kind == "link-to-random") return fs::create_symlink("/dev/urandom", file, ec), !ec;
  if (kind == "proc-file") return fs::create_symlink("/proc/self/environ", file, ec), !ec;
  if (kind == "oversize") {
    WriteText(file, "{");
    fs::resize_file(file, std::uintmax_t{1} << 30);  // sparse
    return true;
  }
  return false;
}

struct Reader {
  const char* name;
  std::function<std::string(const fs::path&)> read;  // "" when it read the file, else the refusal
};

TEST(ReadersFuzz, SpecialFilesInEveryReader) {
  const std::vector<std::string> kinds = Kinds();
  ASSERT_FALSE(kinds.empty());
  const Reader readers[] = {
      {"data file",
       [](const fs::path& f) {
         rt::Json json;
         std::string error;
         return rt::DataFile::Read(f.string(), json, error) ? std::string() : error;
       }},
      {"progress",
       [](const fs::path& f) {
         using Status = rt::StoreFile::ReadResult::Status;
         rt::StoreFile::ReadResult read = rt::StoreFile::Read(f);
         // A link to nothing is no progress yet: a first start.
         if (read.status == Status::Missing) return f.string() + ": missing";
         return read.status == Status::Ok ? std::string() : f.string() + ": " + read.reason;
       }},
      {"device settings",
       [](const fs::path& f) {
         std::string problem;
         rt::DeviceSettings::Load(f, problem);
         return problem;
       }},
      {"ad settings",
       [](const fs::path& f) {
         std::string error;
         rt::AdSettings::Load(f, &error);
         return error;
       }},
      {"window state",
       [](const fs::path& f) {
         std::string problem;
         rt::WindowState::Load(f, problem);
         return problem;
       }},
  };
  const fs::path dir = fs::temp_directory_path() / ("skybolt-fuzz-special-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "file.json";
  for (const Reader& reader : readers) {
    for (const std::string& kind : kinds) {
      SCOPED_TRACE(std::string(reader.name) + ", " + kind);
      ASSERT_TRUE(Make(file, kind)) << "unknown kind in kinds.txt";
      const auto start = std::chrono::steady_clock::now();
      const std::string refusal = reader.read(file);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "hung";
      EXPECT_NE(refusal.find(file.string() + ": "), std::string::npos) << refusal;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fuzz
