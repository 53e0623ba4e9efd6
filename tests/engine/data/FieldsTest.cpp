// Fields by name (the driver's view), operations by name, and the common codecs.
#include "DataTestSupport.h"

using namespace datatest;

namespace {

// Creates the object in the current world, so it needs the App of the fixture to be alive.
Pilot* MakePilot(const std::string& name) {
  rt::GameObject* go = rt::World::Current().CreateObject(name);
  return go->AddComponent<Pilot>();
}

TEST_F(DataTest, FieldsReadAndWriteByNameIncludingEnabled) {
  Pilot* p = MakePilot("p");
  rt::GameObject* other = World().CreateObject("other");
  // The result is empty when there is no such field, as checked for "nothing" below. It is
  // dereferenced directly here because these fields exist.
  EXPECT_EQ(*rt::ReadField(*p, "lives"), 3);
  EXPECT_EQ(*rt::ReadField(*p, "enabled"), true);
  EXPECT_EQ(*rt::ReadField(*p, "mode"), "Idle") << "enumerations print by member name";
  // An unset reference reads as JSON null, which is different from the empty result for an unknown
  // field.
  EXPECT_EQ(*rt::ReadField(*p, "target"), nullptr);
  EXPECT_FALSE(rt::ReadField(*p, "nothing"));

  // An empty string means the write succeeded. Otherwise the returned text is the error.
  EXPECT_EQ(rt::WriteField(*p, "lives", 8), "");
  EXPECT_EQ(rt::WriteField(*p, "enabled", false), "");
  EXPECT_EQ(rt::WriteField(*p, "mode", "Attack"), "");
  // The object was made in code and has no id from a file, so outside a scene load "#other" finds
  // it by its name.
  EXPECT_EQ(rt::WriteField(*p, "target", "#other"), "");
  EXPECT_EQ(rt::WriteField(*p, "offset", rt::Json::array({1, 2})), "");
  EXPECT_EQ(p->lives, 8);
  EXPECT_FALSE(p->enabled()) << "enabled goes through its setter";
  EXPECT_EQ(p->mode, Mode::Attack);
  EXPECT_EQ(p->target.Get(), other);
  EXPECT_EQ(*rt::ReadField(*p, "target"), "other") << "a reference prints as its object's name";
  EXPECT_EQ(*rt::ReadField(*p, "offset"), rt::Json::array({1, 2, 0}));

  // The message starts with the class and the field, while an unknown field, tested further down,
  // gets a sentence of its own.
  EXPECT_EQ(rt::WriteField(*p, "lives", "many"), "Pilot.lives: expected a number");
  EXPECT_EQ(rt::WriteField(*p, "target", "#nobody"),
            "Pilot.target: dangling reference \"#nobody\": no object has that id");
  EXPECT_EQ(rt::WriteField(*p, "speeed", 1), "Pilot has no field 'speeed'");
  EXPECT_EQ(p->lives, 8) << "a failed write changes nothing";

  auto names = rt::ListFields(*p);
  // The base class reflects first, so its "enabled" leads the list. Pilot's own fourteen fields
  // follow.
  EXPECT_EQ(names.front(), "enabled");
  EXPECT_EQ(names.size(), 15u);
}

TEST_F(DataTest, StaticFieldsThroughTheRegistry) {
  const rt::TypeInfo* info = rt::TypeRegistry::Find("Pilot");
  ASSERT_NE(info, nullptr);
  // Goes through the type information alone, so no Pilot has to exist.
  EXPECT_EQ(*rt::ReadStaticField(*info, "launches"), 0);
  EXPECT_EQ(rt::WriteStaticField(*info, "launches", 4), "");
  EXPECT_EQ(Pilot::launches, 4);
  EXPECT_EQ(rt::ListStaticFields(*info), std::vector<std::string>{"launches"});
  // Wingman declares no static fields, so the lookup comes back empty although the type is known.
  EXPECT_FALSE(rt::ReadStaticField(*rt::TypeRegistry::Find("Wingman"), "launches"));
}

TEST_F(DataTest, OperationsByNameWithDerivedClassesReplacingTheirBase) {
  Pilot* p = MakePilot("p");
  auto* ace = World().CreateObject("ace")->AddComponent<AcePilot>();
  const rt::Operation* fire = rt::FindOperation(*p, "Fire");
  ASSERT_NE(fire, nullptr);
  // Compares addresses: two separate pilots have to give the very same Operation, so a caller can
  // look it up on one instance and use it on another.
  EXPECT_EQ(fire, rt::FindOperation(*MakePilot("q"), "Fire")) << "one list per class";
  fire->invoke(*p, {});
  const rt::Operation* times = rt::FindOperation(*p, "FireTimes");
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(times->signature, rt::Operation::Signature::Int);
  // Fire has already added 1, and this call adds 5, which gives the 6 checked below.
  times->invoke(*p, {rt::OperationArg::Kind::Int, 5, ""});
  EXPECT_EQ(p->fired, 6);

  // Runs FireTwice and not Fire, so the count goes to 2 where the base operation would have left
  // 1.
  rt::FindOperation(*ace, "Fire")->invoke(*ace, {});
  EXPECT_EQ(ace->fired, 2);
  // Fire and FireTimes. The replaced entry is not listed a second time.
  EXPECT_EQ(rt::ListOperations(*ace).size(), 2u);
  EXPECT_EQ(rt::FindOperation(*p, "Land"), nullptr);
  EXPECT_EQ(rt::TypeRegistry::Of(*ace)->name, "AcePilot") << "the exact dynamic type";
}

// The colour is compared only when ok is true. The failing rows leave it empty.
struct CodecCase {
  const char* json;
  bool ok;
  rt::Color color;
};

TEST(FieldCodecs, ColoursFromArraysAndHex) {
  // A missing alpha counts as 1, and hex digits may be upper or lower case: in "#00FF0080" the
  // last pair is 0x80, or 128, so alpha is 128 / 255. The failing rows have too few digits,
  // letters outside hex, no hash, too few numbers, and a string among the numbers.
  const CodecCase cases[] = {
      {R"([1, 0.5, 0])", true, {1, 0.5f, 0, 1}},
      {R"([0, 0, 0, 0.25])", true, {0, 0, 0, 0.25f}},
      {R"("#ff0000")", true, {1, 0, 0, 1}},
      {R"("#00FF0080")", true, {0, 1, 0, 128 / 255.0f}},
      {R"("#ff00")", false, {}},
      {R"("#gg0000")", false, {}},
      {R"("ff0000")", false, {}},
      {R"([1, 0])", false, {}},
      {R"([1, 0, "x"])", false, {}},
  };
  for (const CodecCase& c : cases) {
    // Each row gets a new context, so an error from an earlier row cannot pass for the error of
    // this one.
    rt::BindContext ctx;
    rt::Color out;
    EXPECT_EQ(rt::FieldCodec<rt::Color>::Read(rt::Json::parse(c.json), out, ctx), c.ok) << c.json;
    if (c.ok) {
      EXPECT_EQ(out, c.color) << c.json;
    } else {
      EXPECT_NE(ctx.error, "") << c.json;
    }
  }
}

TEST(FieldCodecs, VectorsAndNumbers) {
  // Shared by all the reads below, which is fine because only their return values are checked.
  rt::BindContext ctx;
  rt::Vec3 v3;
  // Two numbers are enough for a Vec3, with z set to 0. The reverse does not hold: further down a
  // Vec2 refuses three.
  EXPECT_TRUE(rt::FieldCodec<rt::Vec3>::Read(rt::Json::parse("[1, 2]"), v3, ctx));
  EXPECT_EQ(v3, rt::Vec3(1, 2, 0));
  EXPECT_TRUE(rt::FieldCodec<rt::Vec3>::Read(rt::Json::parse("[1, 2, 3]"), v3, ctx));
  EXPECT_EQ(v3, rt::Vec3(1, 2, 3));
  EXPECT_FALSE(rt::FieldCodec<rt::Vec3>::Read(rt::Json::parse("[1, 2, 3, 4]"), v3, ctx));
  rt::Vec2 v2;
  EXPECT_FALSE(rt::FieldCodec<rt::Vec2>::Read(rt::Json::parse("[1, 2, 3]"), v2, ctx));
  int i = 0;
  // A boolean does not count as 0 or 1.
  EXPECT_FALSE(rt::FieldCodec<int>::Read(rt::Json::parse("true"), i, ctx));
  EXPECT_FALSE(rt::FieldCodec<int>::Read(rt::Json::parse("1.5"), i, ctx));
  // What counts is the value and not the spelling: 2.0 is whole and accepted, while 1.5 above is
  // refused instead of being cut to 1.
  EXPECT_TRUE(rt::FieldCodec<int>::Read(rt::Json::parse("2.0"), i, ctx));
  EXPECT_EQ(i, 2);
  // Above 2147483647, the largest 32-bit int, so a plain conversion could not keep the value.
  EXPECT_FALSE(rt::FieldCodec<int>::Read(rt::Json::parse("3000000000"), i, ctx));
  long long big = 0;
  // A long long ends near 9.2e18, so even the widest integer here needs a range check before the
  // conversion.
  EXPECT_FALSE(rt::FieldCodec<long long>::Read(rt::Json::parse("1e30"), big, ctx));
  uint8_t small = 0;
  // A plain conversion would turn -1 into 255, so the sign has to be checked first.
  EXPECT_FALSE(rt::FieldCodec<uint8_t>::Read(rt::Json::parse("-1"), small, ctx));
  float f = 0;
  // Fits a double but not a float, which ends near 3.4e38.
  EXPECT_FALSE(rt::FieldCodec<float>::Read(rt::Json::parse("1e300"), f, ctx));
  EXPECT_EQ(i, 2) << "a value out of range changes nothing";
}

}  // namespace
