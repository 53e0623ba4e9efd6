#pragma once
// AppFocus: tells game code when the player stops looking at the game (the
// window loses the keyboard focus, or the app goes to the background) and when
// they are back. Listeners run at once, between frames, so a game can freeze
// itself before another frame moves anything. Every App starts with none.
#include <functional>

namespace rt {

class AppFocus {
 public:
  using Listener = std::function<void(bool hasPlayer)>;
  // Returns an id for Remove; removing an unknown id does nothing.
  static int Add(Listener listener);
  static void Remove(int id);
  // Called by the App when focus or the background state changes.
  static void Notify(bool hasPlayer);
  static void Clear();
};

}  // namespace rt
