#pragma once
// The jet hit rule: the one judgement of every hazard's contact with the jet.
// Hazards differ only in what a JetHit states; each adds its own fate (flies
// on, explodes) from the outcome.
#include <climits>

#include "game/jet/JetState.h"

namespace rt {
class GameObject;
}

namespace skybolt {

// Which outcomes of a hit shake the camera.
struct JetHitShakes {
  bool shielded = true;
  bool heartLost = true;
  bool fatal = false;
};

struct JetHit {
  static constexpr int kAlwaysFatal = INT_MAX;  // a fireball: fatal at any number of hearts
  // Fatal once fewer hearts are left than this: 1 for "no heart left", 2 for
  // the level enemies that kill on the third hit.
  int fatalBelowHealth = 1;
  bool shieldStops = true;    // false: a fatal hit goes through the shield (a fireball)
  bool graceSpares = true;    // false: fatal in the grace period after a continue too
  bool offerContinue = true;  // false: the hazard ends the run itself; the rule only judges
  JetHitShakes shakeOn;

  bool IsFatal() const { return JetState::hearts < fatalBelowHealth; }
};

// Which branch a hit took, for the hazard's own additions.
enum class JetHitOutcome {
  Shielded,   // the shield took it: hearts unchanged
  Spared,     // fatal during the grace period after a continue: nothing happened
  Fatal,      // the game state's fatal-hit decision was called (when the hit offers a continue)
  HeartLost,  // one heart less and a short shield
};

// Applies `hit` to `jet`, the object tagged "jet_fighter" a hazard's contact
// began with. A fatal hit that offers a continue goes to the game state's
// decision (nothing happens in a scene without a game state); a lost heart
// shows on the run's heart row.
JetHitOutcome ApplyJetHitRule(rt::GameObject& jet, const JetHit& hit);

}  // namespace skybolt
