/*
 * Keeps keys in time order and evaluates a cubic between the two that enclose a time. The
 * constructor sorts and AddKey inserts in place, so Evaluate can search by halves without checking
 * the order. The codec reads keys as arrays or objects, sorts them, fills in missing tangents from
 * neighbours and only then builds the curve.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace rt {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Both tangents equal the slope, which reduces the cubic to a straight line. Equal times give
// slope 0 instead of a division by zero. Reversed times work too: the slope comes out the same and
// the constructor sorts the keys.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float span = timeEnd - timeStart;
  float slope = span != 0 ? (valueEnd - valueStart) / span : 0;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

// A key at a time already present goes after the existing ones. Indexes returned earlier shift by
// one if they lie at or past the new key.
int AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key strictly later than `time`; the range checks above ensure that it exists
  // and has one before it. Where inner keys share a time, the curve jumps: with (0,0), (1,1),
  // (1,5), (2,5) it nears 1 just before time 1 and reads 5 at time 1.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;  // > 0: time lies strictly after a and before b
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor `span`. For
  // EaseInOut(0, 0, 1, 10) at 0.25 the tangent terms vanish and b's weight is -2 * 0.015625 + 3 *
  // 0.0625 = 0.15625, giving 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

// ---- data -------------------------------------------------------------------

namespace {

// Remembers whether tangents were written, since a written 0 and an absent one look the same in
// Keyframe.
struct KeyData {
  Keyframe key;
  bool hasTangents = false;
};

bool ReadFloat(const Json& j, float& out, BindContext& ctx) {
  double d;
  if (!detail::ReadNumber(j, d, ctx)) return false;
  if (!std::isfinite(d)) return ctx.Fail("expected a finite number");
  out = static_cast<float>(d);
  return true;
}

bool ReadKeyArray(const Json& j, KeyData& k, BindContext& ctx) {
  if (j.size() != 2 && j.size() != 4)
    return ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent]");
  float* slots[4] = {&k.key.time, &k.key.value, &k.key.inTangent, &k.key.outTangent};
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadFloat(j[i], *slots[i], ctx)) return false;
  k.hasTangents = j.size() == 4;
  return true;
}

bool ReadKeyObject(const Json& j, KeyData& k, BindContext& ctx) {
  static constexpr const char* kNames[] = {"time", "value", "inTangent", "outTangent"};
  float* slots[4] = {&k.key.time, &k.key.value, &k.key.inTangent, &k.key.outTangent};
  // Unknown names are refused first, so a misspelt "inTangent" is an error instead of being
  // silently dropped.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kNames), std::end(kNames), it.key()) == std::end(kNames))
      return ctx.Fail("unknown key field \"" + it.key() + "\"");
  if (!j.contains("time") || !j.contains("value")) return ctx.Fail("a key needs \"time\" and \"value\"");
  if (j.contains("inTangent") != j.contains("outTangent"))
    return ctx.Fail("a key gives both \"inTangent\" and \"outTangent\" or neither");
  for (int i = 0; i < 4; ++i)
    if (j.contains(kNames[i]) && !ReadFloat(j[kNames[i]], *slots[i], ctx)) return false;
  k.hasTangents = j.contains("inTangent");
  return true;
}

// Keys at the same time give 0; no segment lies between them, so Evaluate never uses that slope.
float Slope(const Keyframe& a, const Keyframe& b) {
  float span = b.time - a.time;
  return span > 0 ? (b.value - a.value) / span : 0;
}

}  // namespace

// Writes the tangents even where they were derived, so reading back restores the same keys without
// deriving them again.
Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
  Json a = Json::array();
  for (const Keyframe& k : curve.keys())
    a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return a;
}

// `curve` is assigned only after all keys have been read, so a failure leaves it unchanged.
bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, BindContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array of curve keys");
  std::vector<KeyData> data(j.size());
  std::string base = ctx.pointer;
  for (size_t i = 0; i < j.size(); ++i) {
    // Points the context at the key being read, so a Fail inside the readers happens with that
    // key's position set.
    ctx.pointer = base + "/" + std::to_string(i);
    bool ok = j[i].is_array()    ? ReadKeyArray(j[i], data[i], ctx)
              : j[i].is_object() ? ReadKeyObject(j[i], data[i], ctx)
                                 : ctx.Fail("expected a key [time, value] or {\"time\", \"value\"}");
    if (!ok) return false;
  }
  ctx.pointer = base;
  // Neighbours are meant in time, not in file order, so sorting must come before the slopes. Keys
  // with equal times keep their file order.
  std::stable_sort(data.begin(), data.end(),
                   [](const KeyData& a, const KeyData& b) { return a.key.time < b.key.time; });
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < data.size(); ++i) {
    Keyframe k = data[i].key;
    if (!data[i].hasTangents) {
      // Slopes towards the neighbours keep a curve of bare keys straight between them.
      std::optional<float> in, out;
      if (i > 0) in = Slope(data[i - 1].key, k);
      if (i + 1 < data.size()) out = Slope(k, data[i + 1].key);
      // An end key has one neighbour and uses that slope on both sides; a lone key gets 0. Bare
      // keys (0,0), (2,4), (3,4) give the middle one an in-tangent of 2 and an out-tangent of 0, a
      // sharp corner.
      k.inTangent = in.value_or(out.value_or(0));
      k.outTangent = out.value_or(in.value_or(0));
    }
    keys.push_back(k);
  }
  curve = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace rt
