#pragma once
// LineRenderer: a polyline of world points drawn as a strip whose width and
// colour go from the start values to the end values along its length.
#include <vector>

#include "engine/render/Renderer.h"

namespace rt {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;  // false: points are relative to the object

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);  // grows the line if needed
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  void Draw(RenderContext& context, const Camera& camera) override;
  void Reflect(Fields& fields) override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace rt
