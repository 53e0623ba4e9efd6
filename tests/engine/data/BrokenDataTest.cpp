// Broken scene and template files: each must fail with the file, the JSON pointer
// and the reason, create nothing and never crash.
#include <fstream>
#include <random>

#include "DataTestSupport.h"

using namespace datatest;

namespace {

// One row of the table. A null scene means the text is built from the label, by passing
// ObjectsFor(label) to Scene, so the label is a lookup key as well as a test name. A scene of ""
// is not null: it writes a truly empty file.
struct BrokenCase {
  // Has to match the string tested in ObjectsFor when scene is null, and has to stay unique once
  // characters other than letters and digits become underscores, because the test names are made
  // from it.
  const char* label;
  const char* scene;                                           // the scene file's text
  std::vector<std::pair<const char*, const char*>> templates;  // extra files under templates/
  const char* file;     // the file the error must name, under the assets
  const char* pointer;  // "" when the error is about the whole file
  const char* reason;
};

// Test output names the case, not the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

// Takes the inside of the objects array as text, without its brackets, so several objects are
// passed as "{...}, {...}". Everything around them is valid, which leaves the objects as the only
// possible cause of an error.
std::string Scene(const std::string& objects) {
  return R"({"scene": "broken", "buildIndex": 0, "objects": [)" + objects + "]}";
}

// Built on the first call and kept for the whole run. The reasons are fragments of the message,
// since the test searches for them instead of comparing the full text.
const std::vector<BrokenCase>& Cases() {
  static const std::vector<BrokenCase> cases = {
      {"syntax error",
       "{\"scene\": \"s\",\n \"buildIndex\": 0,,\n \"objects\": []}",
       {},
       "scenes/scene.json",
       "",
       "JSON syntax error: parse error at line 2, column"},
      {"not an object", "[1, 2]", {}, "scenes/scene.json", "", "expected an object"},
      {"empty file", "", {}, "scenes/scene.json", "", "cannot read the file"},
      {"missing build index",
       R"({"scene": "s", "objects": []})",
       {},
       "scenes/scene.json",
       "/buildIndex",
       "expected a build index"},
      {"unknown scene key",
       R"({"scene": "s", "buildIndex": 0, "object": []})",
       {},
       "scenes/scene.json",
       "/object",
       "unknown field \"object\""},
      {"unknown type",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/type",
       "unknown type \"Nope\""},
      {"abstract type",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/type",
       "cannot be created from data"},
      {"unknown field",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/sped",
       "unknown field \"sped\" of Pilot"},
      {"unknown object key",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/1/postion",
       "unknown field \"postion\""},
      {"wrong type", nullptr, {}, "scenes/scene.json", "/objects/0/components/0/speed", "expected a number"},
      {"wrong element type",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/scores/1",
       "expected an integer"},
      {"wrong enum",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/mode",
       "expected one of Idle, Attack"},
      {"bad colour", nullptr, {}, "scenes/scene.json", "/objects/0/components/0/tint", "expected a colour"},
      {"bad position", nullptr, {}, "scenes/scene.json", "/objects/0/position/1", "expected a number"},
      {"bad active", nullptr, {}, "scenes/scene.json", "/objects/0/active", "expected true or false"},
      {"dangling reference",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/target",
       "dangling reference \"#ghost\""},
      {"reference without hash",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/target",
       "expected a reference \"#id\", got \"rock\""},
      {"template where a reference goes",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/target",
       "not a template path"},
      {"reference to an object without the component",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/wingman",
       "the object \"rock\" has no Wingman component"},
      {"duplicate id", nullptr, {}, "scenes/scene.json", "/objects/1/id", "duplicate id \"a\""},
      {"missing template", nullptr, {}, "scenes/scene.json", "/objects/0/template", "missing file"},
      {"template path outside templates",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/template",
       "does not name a template"},
      {"cycle in extends",
       nullptr,
       {{"a.json", R"({"extends": "@b"})"},
        {"b.json", R"({"extends": "@c"})"},
        {"c.json", R"({"extends": "@a"})"}},
       "templates/c.json",
       "/extends",
       "cycle in extends: @a -> @b -> @c -> @a"},
      {"template containing itself",
       nullptr,
       {{"nest.json", R"({"children": [{"template": "@nest"}]})"}},
       "templates/nest.json",
       "/children/0/template",
       "cycle in template: @nest -> @nest"},
      {"broken field inside a template",
       nullptr,
       {{"bad.json", R"({"components": [{"type": "Pilot", "lives": 1.5}]})"}},
       "templates/bad.json",
       "/components/0/lives",
       "expected an integer"},
      {"dangling reference inside a template",
       nullptr,
       {{"bad.json", R"({"components": [{"type": "Pilot", "target": "#nobody"}]})"}},
       "templates/bad.json",
       "/components/0/target",
       "dangling reference \"#nobody\""},
      {"template field naming a missing template",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/components/0/drop",
       "missing file"},
      {"extends inside a scene",
       nullptr,
       {},
       "scenes/scene.json",
       "/objects/0/extends",
       "belongs at the top"},
  };
  return cases;
}

// Objects for the cases that only differ in the objects list.
std::string ObjectsFor(const std::string& label) {
  // The chain compares whole labels, and each text holds a single mistake, so the pointer in the
  // table can only mean that one.
  if (label == "unknown type") return R"({"components": [{"type": "Nope"}]})";
  if (label == "abstract type") return R"({"components": [{"type": "AbstractPart"}]})";
  // The valid speed comes first, so the loader has to get past a good field and blame only "sped".
  if (label == "unknown field") return R"({"components": [{"type": "Pilot", "speed": 2, "sped": 3}]})";
  // The mistake is in the second object, so the pointer has to count objects: /objects/1, not
  // /objects/0.
  if (label == "unknown object key") return R"({"name": "a"}, {"name": "b", "postion": [0, 0]})";
  if (label == "wrong type") return R"({"components": [{"type": "Pilot", "speed": "fast"}]})";
  // The first element is a good integer and 2.5 is not, which is why the expected pointer ends in
  // /scores/1.
  if (label == "wrong element type") return R"({"components": [{"type": "Pilot", "scores": [1, 2.5]}]})";
  if (label == "wrong enum") return R"({"components": [{"type": "Pilot", "mode": "Flee"}]})";
  // Five hex digits fit neither the six-digit form nor the eight-digit form with alpha.
  if (label == "bad colour") return R"({"components": [{"type": "Pilot", "tint": "#12345"}]})";
  if (label == "bad position") return R"({"position": [1, "2"]})";
  if (label == "bad active") return R"({"active": "yes"})";
  if (label == "dangling reference") return R"({"components": [{"type": "Pilot", "target": "#ghost"}]})";
  // An object with the id "rock" does exist, so the missing hash is the only thing wrong with the
  // reference.
  if (label == "reference without hash")
    return R"({"components": [{"type": "Pilot", "target": "rock"}]}, {"id": "rock"})";
  if (label == "template where a reference goes")
    return R"({"components": [{"type": "Pilot", "target": "@test/ship"}]})";
  // The id resolves to an object, but that object has no components. The failure therefore comes
  // from looking for a Wingman on it, not from a dangling id.
  if (label == "reference to an object without the component")
    return R"({"components": [{"type": "Pilot", "wingman": "#rock"}]}, {"id": "rock"})";
  if (label == "duplicate id") return R"({"id": "a"}, {"id": "a"})";
  if (label == "missing template") return R"({"template": "@nowhere/ship"})";
  // Seen from the templates folder this path leads to the scene file that the test has just
  // written. The file exists, so the refusal has to come from the path leaving templates and not
  // from a missing file.
  if (label == "template path outside templates") return R"({"template": "@../scenes/scene"})";
  // The scene enters the loop at @a. The walk goes a, b, c and back to a, so the error belongs to
  // c.json, whose extends closes the loop.
  if (label == "cycle in extends") return R"({"template": "@a"})";
  if (label == "template containing itself") return R"({"template": "@nest"})";
  if (label == "broken field inside a template" || label == "dangling reference inside a template")
    return R"({"template": "@bad"})";
  if (label == "template field naming a missing template")
    return R"({"components": [{"type": "Pilot", "drop": "@gone"}]})";
  // No a.json is written for this case. The expected reason is about where the key stands, so it
  // has to be reported instead of a missing file.
  if (label == "extends inside a scene") return R"({"extends": "@a"})";
  // Reached by a label with no entry above. The scene then has an empty objects list, with nothing
  // in it to cause the expected error, so a new row with a null scene needs a line here too.
  return "";
}

// Joins the scratch-folder fixture with the table row, so each row runs with its own App and its
// own empty assets folder.
class BrokenData : public ScratchDataTest, public ::testing::WithParamInterface<BrokenCase> {};

// Writes the row's files, loads the scene and checks three things in turn: the place named by the
// error, the reason, and that the world is as empty as before.
TEST_P(BrokenData, FailsWithFilePointerAndReason) {
  const BrokenCase& c = GetParam();
  // The templates have to be on disk before Load, because the scene's "@" paths are followed while
  // it loads.
  for (auto& [name, text] : c.templates) Write(std::string("templates/") + name, text);
  auto file = Write("scenes/scene.json", c.scene ? c.scene : Scene(ObjectsFor(c.label)));

  std::string error;
  EXPECT_FALSE(Load(file, error));
  // The error is expected to show the full path, so the row's relative name is joined to the
  // scratch folder of this test.
  std::string named = (Scratch() / c.file).string();
  // With the pointer "/objects/1/id" this gives "<scratch>/scenes/scene.json: /objects/1/id: ". An
  // error about the whole file has no pointer part, so only the file name and a colon are looked
  // for.
  std::string where = std::string(c.pointer).empty() ? named + ": " : named + ": " + c.pointer + ": ";
  EXPECT_NE(error.find(where), std::string::npos)
      << "error: " << error << "\nexpected it to contain: " << where;
  EXPECT_NE(error.find(c.reason), std::string::npos)
      << "error: " << error << "\nexpected reason: " << c.reason;

  // Nothing half-built survives and no hook ran.
  World().RunDeferredDestruction();
  // Destruction is deferred, so objects already given up would still be counted without the call
  // above.
  EXPECT_EQ(World().LiveObjectCount(), 0u);
  // Pilot and Wingman log their Awake and Start here, so an entry would mean that a hook ran on a
  // scene that was then rejected.
  EXPECT_TRUE(Events().empty());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "bad colour" becomes
// "bad_colour".
INSTANTIATE_TEST_SUITE_P(Table, BrokenData, ::testing::ValuesIn(Cases()), [](const auto& testInfo) {
  std::string name;
  // The cast matters because std::isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char ch : std::string(testInfo.param.label))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// The scenes folder exists but none.json is never written, so the message has to speak of the file
// itself and carry no JSON pointer.
TEST_F(ScratchDataTest, MissingSceneFileIsAnError) {
  std::string error;
  EXPECT_FALSE(Load(Scratch() / "scenes/none.json", error));
  EXPECT_NE(error.find("none.json: missing file"), std::string::npos) << error;
}

// Loads the same path twice in one App. If the failed first attempt left an entry behind, the
// second Load would not see the corrected file.
TEST_F(ScratchDataTest, BrokenTemplateIsNotCachedAndLoadsOnceMended) {
  Write("templates/later.json", R"({"components": [{"type": "Pilot", "lives": "x"}]})");
  std::string error;
  EXPECT_FALSE(rt::Template::Load("@later", &error));
  EXPECT_NE(error.find("later.json: /components/0/lives: expected a number"), std::string::npos) << error;
  // Write replaces the old content, so the path stays the same and only the data changes.
  Write("templates/later.json", R"({"components": [{"type": "Pilot", "lives": 4}]})");
  EXPECT_TRUE(rt::Template::Load("@later", &error)) << error;
}

// Values of the wrong kind dropped anywhere into a rich scene: every outcome is
// either a loaded scene or an error naming the file.
rt::Json OddValue(std::mt19937& rng) {
  // Eight outcomes, with the default branch taking 7. The strings include references and a
  // template path, so a mutation can be valid JSON of the right kind and still point at the wrong
  // thing.
  switch (rng() % 8) {
    case 0:
      return nullptr;
    case 1:
      // The remainder is 0 to 99, so the value runs from -50 to 49 and covers negative numbers and
      // zero.
      return static_cast<int>(rng() % 100) - 50;
    case 2:
      // A finite double that is far beyond the range of float and of the integer types, so it
      // tests the range checks and not the parser.
      return 1e300;
    case 3:
      return "#leader";
    case 4:
      return "@test/ship";
    case 5:
      return rt::Json::array({1, "x"});
    case 6:
      return rt::Json::object({{"type", "Pilot"}});
    default:
      return "#nobody";
  }
}

// Walks down from j at random and replaces one value. With top set, a non-empty container is
// always entered. Below that, each non-empty container is entered three times in four and
// otherwise replaced whole, so both single fields and large subtrees get hit.
void Mutate(rt::Json& j, std::mt19937& rng, bool top) {
  if ((j.is_object() || j.is_array()) && !j.empty() && (top || rng() % 4 != 0)) {
    auto it = j.begin();
    // An object's iterator cannot jump by an offset, so std::advance is used for objects and
    // arrays alike. The modulo is defined because an empty container never gets this far.
    std::advance(it, rng() % j.size());
    Mutate(*it, rng, false);
    return;
  }
  // Reached for a plain value, for an empty container, or when the one-in-four chance stops the
  // walk early.
  j = OddValue(rng);
}

TEST_F(ScratchDataTest, RandomlyBrokenScenesNeverCrash) {
  std::ifstream in(TestData() / "unit/references.json");
  // The arguments after the stream are no callback and exceptions on, so a damaged source file
  // fails the test at once instead of giving an empty mutation source.
  rt::Json original = rt::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
  // The scene uses "@" template paths, and here they are looked up in the scratch folder. Without
  // the copy the scene would fail on missing templates before most mutations mattered.
  std::filesystem::copy(
      TestData() / "templates", Scratch() / "templates",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // The seed is fixed and the generator's sequence is defined by the standard, so a failing mutant
  // comes back on the next run.
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    // Each round starts from the intact scene, so damage does not pile up over the 300 rounds.
    rt::Json doc = original;
    // Makes one to three changes. A later one may land inside a value put there by an earlier one.
    for (int m = 0, n = 1 + static_cast<int>(rng() % 3); m < n; ++m) Mutate(doc, rng, true);
    auto file = Write("scenes/mutant.json", doc.dump());
    std::string error;
    // A mutant that still loads is a valid result. Only a failure has something to check, and its
    // message includes the whole document so the case can be replayed.
    if (!Load(file, error)) {
      EXPECT_NE(error.find("mutant.json: "), std::string::npos) << doc.dump() << "\n" << error;
    }
    // Clears what a successful load created, so that the next mutant does not add its objects to
    // the same world.
    World().DestroySceneObjects();
  }
}

}  // namespace
