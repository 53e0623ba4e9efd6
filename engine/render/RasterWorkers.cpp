#include "engine/render/RasterWorkers.h"

#include <algorithm>
#include <chrono>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace rt {

RasterJob::~RasterJob() {
  if (pixels_.surface) SDL_FreeSurface(pixels_.surface);
}

namespace {

// The cores this process may run on: a machine's share of them (a container,
// taskset) may be fewer than it has.
int UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

// A worker beyond the cores the main loop leaves spare (one on a machine of
// two cores) shares the main loop's core: it gives way, taking only the time
// the main loop leaves idle (a held frame's wait) rather than half of each
// frame's. At this niceness the main loop keeps about nine tenths of the core.
constexpr int kSharingWorkerNiceness = 10;
// How long the main loop waits for a worker's art before making it itself.
constexpr std::chrono::milliseconds kWorkerWait{4};

void GiveWayToMainLoop() {
#ifdef __linux__
  // Linux gives each thread a niceness of its own.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kSharingWorkerNiceness);
#endif
}

}  // namespace

int RasterWorkers::DefaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  return std::clamp(UsableCores(), 0, kMaxThreads);
#endif
}

RasterWorkers::RasterWorkers(int threads) {
  const int spareCores = UsableCores() - 1;
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this, shares = i >= spareCores] { Work(shares); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::shared_ptr<RasterJob> RasterWorkers::Submit(std::string svg, const SpritePixelsRequest& request) {
  auto job = std::make_shared<RasterJob>(std::move(svg), request);
  if (threads_.empty()) return job;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
  }
  queued_.notify_one();
  return job;
}

bool RasterWorkers::Done(const RasterJob& job) {
  std::lock_guard lock(mutex_);
  return job.state_ == RasterJob::State::Done;
}

SpritePixels RasterWorkers::Take(RasterJob& job) {
  std::unique_lock lock(mutex_);
  if (job.state_ == RasterJob::State::Queued) {
    // Not begun: made here rather than waiting behind the rest of the queue.
    auto it =
        std::find_if(queue_.begin(), queue_.end(), [&](const auto& queued) { return queued.get() == &job; });
    if (it != queue_.end()) queue_.erase(it);
    job.state_ = RasterJob::State::Running;
    lock.unlock();
    SpritePixels pixels = MakeSpritePixels(job.svg_, job.request_);
    lock.lock();
    job.state_ = RasterJob::State::Taken;
    return pixels;
  }
  const auto over = [&] {
    return job.state_ == RasterJob::State::Done || job.state_ == RasterJob::State::Taken;
  };
  if (!finished_.wait_for(lock, kWorkerWait, over)) {
    // The worker is held back (the machine is busy, and workers give way):
    // made here, the wait costs at most that and what making it here costs.
    // The worker's pixels are dropped when it is done.
    job.state_ = RasterJob::State::Taken;
    lock.unlock();
    return MakeSpritePixels(job.svg_, job.request_);
  }
  if (job.state_ == RasterJob::State::Taken) return {};
  job.state_ = RasterJob::State::Taken;
  SpritePixels pixels = job.pixels_;
  job.pixels_ = {};
  return pixels;
}

void RasterWorkers::Work(bool sharesMainCore) {
  if (sharesMainCore) GiveWayToMainLoop();
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<RasterJob> job = std::move(queue_.front());
    queue_.pop_front();
    job->state_ = RasterJob::State::Running;
    lock.unlock();
    SpritePixels pixels = MakeSpritePixels(job->svg_, job->request_);
    lock.lock();
    if (job->state_ == RasterJob::State::Taken) {
      if (pixels.surface) SDL_FreeSurface(pixels.surface);
      continue;
    }
    job->pixels_ = pixels;
    job->state_ = RasterJob::State::Done;
    finished_.notify_all();
  }
}

}  // namespace rt
