#pragma once
// FocusRing: the highlight around the button the keys have focused, in the
// skin's style: a dark outline, a gold band lit towards its outer edge and a
// soft gold glow, all following the button's rounded corners.
#include "engine/render/Rect.h"

namespace rt {

class RenderContext;

// `around` is the button's rectangle and `radius` its corner radius, in logical pixels.
void DrawFocusRing(RenderContext& context, Rect around, float radius);

}  // namespace rt
