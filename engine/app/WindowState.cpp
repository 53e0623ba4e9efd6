/*
 * Turns the window's rectangle and fullscreen flag into a small JSON object and back. Reading
 * takes the file as a whole or not at all: each key must be present with the right type and both
 * sides in range, or the caller gets nothing. Writing goes to a temporary file beside the real
 * one, which is then renamed over it, so the kept file is not truncated in place.
 */
#include "engine/app/WindowState.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace rt {

namespace {
// Sizes outside this are a damaged file, not a window anyone had.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
}  // namespace

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file, std::string& problem) {
  problem.clear();
  std::error_code ec;
  // `problem` stays empty here, which lets a caller tell a first start from a damaged file.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // The last argument turns exceptions off: bad or empty text gives a discarded value, which is
  // not an object and so fails below.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  WindowState s;
  bool ok = json.is_object();
  // After one failure `ok` stays false and later calls return at once. A fractional number such as
  // 540.5 is refused, not rounded.
  auto readInt = [&](const char* key, int& out) {
    if (!ok) return;
    auto it = json.find(key);
    ok = it != json.end() && it->is_number_integer();
    if (ok) out = it->get<int>();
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
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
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
