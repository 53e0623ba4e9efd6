#pragma once
// Effect behaviours on objects built in code, stepped at the fixed 60 fps of a
// headless app.
#include <string>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {

class EffectsFixture : public GameCoreFixture {
 protected:
  void SetUp() override {
    GameCoreFixture::SetUp();
    StartApp(-1);
  }
  // An object with components T..., configured before any hook runs.
  template <class... T, class SetUp>
  rt::GameObject* MakeWith(const std::string& name, SetUp setUp) {
    rt::GameObject* go = rt::World::Current().CreateObject(name, nullptr, /*constructing=*/true);
    auto components = std::tuple<T*...>{go->AddComponent<T>()...};
    std::apply([&](T*... c) { setUp(*c...); }, components);
    rt::World::Current().FinishConstruction(*go);
    return go;
  }
  // A plain square sprite `pixels` high at 100 pixels per unit.
  static rt::Sprite Square(const std::string& name, int pixels = 90) {
    std::string error;
    auto size = std::to_string(pixels);
    rt::Sprite s = rt::Sprite::FromSvg(name,
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size +
                                           "\" height=\"" + size + "\"><rect width=\"" + size +
                                           "\" height=\"" + size + "\" fill=\"#3a7bd5\"/></svg>",
                                       &error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  static constexpr float kFrame = 1.0f / 60;
};

}  // namespace skybolt::test
