/*
 * Lists a folder's templates as sorted names, then loads one at each frame's end until next_
 * passes the last.
 */
#include "engine/app/TemplateWarmup.h"

#include <algorithm>

#include "engine/data/TemplateLibrary.h"

namespace rt {

std::vector<std::string> TemplateWarmup::FindTemplates(const std::filesystem::path& templatesDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(templatesDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path relative = it->path().lexically_relative(templatesDir);
    // A file "enemies/boss.json" below the folder becomes "@enemies/boss", with forward slashes on
    // every platform.
    relative.replace_extension();
    found.push_back("@" + relative.generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void TemplateWarmup::Run(Phase phase) {
  if (phase != Phase::FrameEnd || Done()) return;
  std::string error;  // said by the template's first real use
  // next_ moves on whatever the result, so a failing template is not retried each frame.
  TemplateLibrary::Load(templates_[next_++], error);
}

}  // namespace rt
