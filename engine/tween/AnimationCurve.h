#pragma once
// AnimationCurve: a value over time drawn by keys, the way a designer authors a
// shake strength or a fade in data. Between two keys the curve is a cubic
// Hermite segment through their tangents (value change per unit of time). A key
// written without tangents takes the slopes towards its neighbours, so a curve
// of bare [time, value] pairs is piecewise linear. Before the first key and
// after the last the curve holds their values; an empty curve reads 0.
//
// Data: an array of keys, each [time, value], [time, value, inTangent, outTangent]
// or {"time": t, "value": v, "inTangent": a, "outTangent": b} (tangents optional).
#include <vector>

#include "engine/data/Fields.h"

namespace rt {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Flat tangents at both ends: starts and ends at rest.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  // Adds a key with the tangents given; returns its index.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool operator==(const AnimationCurve&) const = default;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
  static Json Write(const AnimationCurve& curve);
  static bool Read(const Json& j, AnimationCurve& curve, BindContext& ctx);
};

}  // namespace rt
