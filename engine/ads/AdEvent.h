#pragma once
// AdEvent: a list of handlers an ad object calls when something happens to it.
// The network only ever invokes it from its own update on the main loop, so a
// handler may subscribe, destroy the ad or load a new one while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace rt {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void operator+=(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

  // Calls a copy of the list, so handlers added during the call wait for the next event.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    std::vector<Handler> copy = handlers_;
    for (auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace rt
