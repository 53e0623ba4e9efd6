#pragma once
// How the C library's allocator holds memory, set once per launch. Sprite
// pixels are large blocks that come and go with scenes and sizes; each is
// given its own mapping, returned to the system when freed, instead of a
// place in the heap that stays resident as a hole between smaller blocks.
namespace rt {

void ApplyHeapPolicy();

}  // namespace rt
