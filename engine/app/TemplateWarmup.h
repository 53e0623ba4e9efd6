#pragma once
// TemplateWarmup: reads the game's templates ahead, one a frame, from the
// first frames on (the splash's, which have time to spare). The frame that
// first loads the endless run otherwise read, parsed and checked two dozen
// template files (9 ms of it), and the first of a kind created in play (a
// boss, a shot) read its own. A template that cannot be read is left for its
// first real use to report. Windowed only: headless frames are not seen, and
// a headless run keeps to what it uses.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace rt {

class TemplateWarmup : public Subsystem {
 public:
  // Every template under `templatesDir`, as "@path"s, in name order.
  static std::vector<std::string> FindTemplates(const std::filesystem::path& templatesDir);
  explicit TemplateWarmup(std::vector<std::string> templates) : templates_(std::move(templates)) {}
  const char* Name() const override { return "template warm-up"; }
  void Run(Phase phase) override;
  bool Done() const { return next_ >= templates_.size(); }

 private:
  std::vector<std::string> templates_;
  size_t next_ = 0;
};

}  // namespace rt
