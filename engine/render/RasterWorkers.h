#pragma once
// RasterWorkers: a few threads that make sprite pixels (SpritePixels) ahead of
// the frame that draws them, so that a scene's art is ready before it shows.
// The main loop hands out jobs and takes their pixels; a job nobody has begun
// when the main loop needs it is made on the main loop at once, so waiting
// costs at most what making it here would. Builds without threads (the
// browser's) make every job when it is taken.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SpritePixels.h"

namespace rt {

class RasterJob {
 public:
  RasterJob(std::string svg, const SpritePixelsRequest& request) : svg_(std::move(svg)), request_(request) {}
  ~RasterJob();
  RasterJob(const RasterJob&) = delete;
  RasterJob& operator=(const RasterJob&) = delete;
  const SpritePixelsRequest& request() const { return request_; }

 private:
  friend class RasterWorkers;
  enum class State { Queued, Running, Done, Taken };
  std::string svg_;
  SpritePixelsRequest request_;
  State state_ = State::Queued;  // guarded by the workers' mutex
  SpritePixels pixels_;
};

class RasterWorkers {
 public:
  // `threads` 0 makes every job when it is taken.
  explicit RasterWorkers(int threads);
  ~RasterWorkers();  // jobs not begun are dropped; running ones are finished first
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // A worker thread per core this process may use, at most kMaxThreads; those
  // beyond the cores the main loop leaves spare run below its priority.
  static int DefaultThreads();
  static constexpr int kMaxThreads = 3;

  std::shared_ptr<RasterJob> Submit(std::string svg, const SpritePixelsRequest& request);
  bool Done(const RasterJob& job);
  // The job's pixels (the caller owns the surface): made now if no worker has
  // begun it, else waited for a few milliseconds and then made here. A job is
  // taken once.
  SpritePixels Take(RasterJob& job);

 private:
  void Work(bool sharesMainCore);

  std::mutex mutex_;
  std::condition_variable queued_, finished_;
  std::deque<std::shared_ptr<RasterJob>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace rt
