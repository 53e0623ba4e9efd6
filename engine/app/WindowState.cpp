/*
 * Keeps a window's place, size and fullscreen flag in a small JSON file. Load returns a state only
 * when each field is present, of the right type and in range; otherwise it returns nothing, with
 * the problem text left empty if the file is simply absent. Save writes the same five keys, so the
 * two must change together.
 */
#include "engine/app/WindowState.h"

#include <fmt/format.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/OutsideFile.h"

namespace rt {

namespace {
// Sizes outside this are a damaged file, not a window anyone had.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
// A kept window state is one short line; anything much larger is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file, std::string& problem) {
  problem.clear();
  if (OutsideFile::Absent(file)) return std::nullopt;
  std::string text;
  if (OutsideFile::Result read = OutsideFile::Read(file, kMaxFileBytes, text); !read.Ok()) {
    problem = fmt::format("{}: {}; the window opens at its default place", file.string(), read.reason);
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  WindowState s;
  bool ok = json.is_object();
  // A number beyond an int is a damaged file: taken as it is, it would wrap to some other size.
  auto readInt = [&](const char* key, int& out) {
    // Once a read has failed the later ones do nothing, so a single check at the end covers them.
    if (!ok) return;
    auto it = json.find(key);
    // Unsigned values are compared as uint64_t: 18446744073709551615 read as int64_t would become
    // -1 and pass.
    ok = it != json.end() &&
         (it->is_number_unsigned()
              ? it->get<uint64_t>() <= INT_MAX
              : it->is_number_integer() && it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX);
    if (ok) out = static_cast<int>(it->get<int64_t>());
  };
  readInt("x", s.x);
  readInt("y", s.y);
  readInt("width", s.width);
  readInt("height", s.height);
  if (ok) {
    auto it = json.find("fullscreen");
    ok = it != json.end() && it->is_boolean();
    if (ok) s.fullscreen = it->get<bool>();
  }
  ok = ok && s.width >= kMinSide && s.width <= kMaxSide && s.height >= kMinSide && s.height <= kMaxSide;
  if (!ok) {
    problem = fmt::format("{}: not a window state; the window opens at its default place", file.string());
    return std::nullopt;
  }
  return s;
}

bool WindowState::Save(const std::filesystem::path& file, std::string& problem) const {
  nlohmann::json json = {
      {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  std::error_code ec;
  // ec is not looked at here: a folder that could not be made shows up as a failed open below.
  std::filesystem::create_directories(file.parent_path(), ec);
  // The text goes to a file beside the target, so the old state is not truncated while the new one
  // is written.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The enclosing block closes the stream, flushing it, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << "\n";
    if (!out) {
      problem = fmt::format("{}: cannot be written; the window's place is not kept", file.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    problem = fmt::format("{}: cannot be written ({}); the window's place is not kept", file.string(),
                          ec.message());
    return false;
  }
  return true;
}

}  // namespace rt
