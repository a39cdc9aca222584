/*
 * Checks that scene and prefab JSON becomes objects, components, references and event bindings,
 * and that bad input ends in a SceneError or a refused name. The first tests load scenes from the
 * fixture's folders, and the error table passes text straight to a SceneLoader. The last two tests
 * write their own files into a temporary directory and open a second World on it, which shares the
 * fixture's registry and settings.
 */
#include <fstream>

#include "CoreFixture.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"

using namespace engine;

TEST_F(CoreTest, FieldsReferencesAndEventBindingsComeFromSceneData) {
  world.loadSceneNow("bindings");
  auto* source = world.find("Source")->get<Recorder>();
  auto* sink = world.find("Sink")->get<Recorder>();
  ASSERT_NE(source->target.get(), nullptr);
  EXPECT_EQ(source->target->name(), "Inner") << "references reach inactive objects by path";
  ASSERT_EQ(source->targets.size(), 3u);
  EXPECT_EQ(source->targets[0].get(), &sink->object());
  // An empty reference keeps its slot in the list, so the entry after it stays at index 2.
  EXPECT_FALSE(source->targets[1]);
  EXPECT_EQ(source->targets[2]->name(), "Inner");

  // The call goes to Source only; the value and the count arriving at Sink show that the binding
  // passed its argument on and fired once.
  world.call(*source, "Poke");
  EXPECT_EQ(sink->lastInt, 7);
  EXPECT_EQ(sink->calls, 1);
}

TEST_F(CoreTest, PrefabsTakeOverrides) {
  world.loadSceneNow("bindings");
  Object* p = world.find("FromPrefab");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tag(), "Changed");
  EXPECT_EQ(p->localPosition(), (Vec3{10, 20, 0}));
  // One component carrying the new label means the override was merged into the prefab's Recorder
  // and did not add a second one.
  ASSERT_EQ(p->components().size(), 1u);
  EXPECT_EQ(p->get<Recorder>()->label, "overridden");
  EXPECT_NE(p->findChild("MarkerChild"), nullptr);
}

TEST_F(CoreTest, BrokenSceneFilesNameWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // Expected part of the error.
  };
  // Deep enough that copying the value recursively would overflow the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::vector<Case> cases = {
      {"syntax", "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}",
       "broken.json: line 3, column 18"},
      {"no objects", "{\"things\": []}", "an \"objects\" array"},
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "object \"A\": unknown component type \"Nope\""},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
       "object \"A\", Recorder.colour: unknown field \"colour\" of Recorder"},
      {"wrong field type",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
       "Recorder.label: expected a string"},
      {"unknown method",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPoke": [{"target": "A", "component": "Recorder", "method": "Jump"}]}]}]})",
       "unknown operation \"Jump\" of Recorder"},
      {"bad argument",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPoke": [{"target": "A", "component": "Recorder", "method": "SetInt", "arg": "x"}]}]}]})",
       "operation \"SetInt\" takes an int"},
      {"missing target",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPoke": [{"target": "Z", "component": "Recorder", "method": "Tick"}]}]}]})",
       "event target \"Z\" is not in this scene"},
      {"target without component",
       R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Recorder", "onPoke": [{"target": "B", "component": "Recorder", "method": "Tick"}]}]}]})",
       "event target \"B\" has no Recorder component"},
      {"missing reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "Ghost"}]}]})",
       "Recorder.target: no object \"Ghost\" in this scene"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
       "unknown key \"colour\""},
      {"nameless", R"({"objects": [{"tag": "x"}]})", "an object without a \"name\""},
      {"prefab escapes", R"({"objects": [{"prefab": "../secret"}]})", "bad prefab name"},
      {"nesting", "{\"objects\": [{\"name\": \"A\", \"comment\": " + deep + "}]}",
       "broken.json: line 1, column 292: values nest deeper than 256 levels (the limit of JSON "
       "nesting)"},
      {"nesting in a comment is no nesting",
       "// " + std::string(300, '[') + "\n{\"objects\": [{\"name\": \"A\", \"position\": 1e999}]}",
       "broken.json: line 2, column 40: the number 1e999 is beyond the range of a double"},
      {"number", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1, -2e400]}]}",
       "broken.json: line 2, column 31: the number -2e400 is beyond the range of a double"},
      {"brackets in strings are text",
       "{\"objects\": [{\"name\": \"" + std::string(300, '{') + "\", \"tag\": 5}]}",
       "\"tag\" is a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneLoader loader(world);
    try {
      loader.loadText(c.text, "broken.json");
      // Records the missing exception without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 can match only at the start, so this requires the message to begin
      // with the file name.
      EXPECT_EQ(std::string(e.what()).rfind("broken.json", 0), 0u) << e.what();
    }
  }
  // The cases share one world, so a root left behind by any of them shows up here.
  EXPECT_TRUE(world.sceneRoots().empty()) << "a failed load changes nothing";
}

TEST_F(CoreTest, SceneNamesCannotLeaveTheSceneFolders) {
  for (const char* name : {"../scenes/lifecycle", "/etc/passwd", "", ".."}) {
    EXPECT_TRUE(world.scenePath(name).empty()) << name;
    EXPECT_FALSE(world.loadScene(name));
  }
  // A valid name resolves, so the empty paths above come from the names and not from a scene
  // folder that cannot be found.
  EXPECT_FALSE(world.scenePath("lifecycle").empty());
}

TEST_F(CoreTest, PrefabsMultiplyingPastTheObjectLimitStopTheLoad) {
  // Each prefab holds ten of the one before: the scene would build 111,111 objects.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("prefab-bomb-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir / "prefabs");
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "prefabs" / "P0.json") << R"({"name": "P0"})";
  // P1 to P5 each list the previous prefab ten times, giving 1 + 10 + 100 + 1000 + 10000 + 100000
  // objects from six tiny files. The limit therefore has to count objects as they are built;
  // neither file size nor nesting depth would reveal the growth.
  for (int k = 1; k <= 5; ++k) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + "{\"prefab\": \"P" + std::to_string(k - 1) + "\"}";
    std::string file = "P";
    file += std::to_string(k);
    file += ".json";
    std::ofstream(dir / "prefabs" / file)
        << "{\"name\": \"P" << k << "\", \"children\": [" << children << "]}";
  }
  std::ofstream(dir / "scenes" / "Bomb.json") << R"({"objects": [{"prefab": "P5"}]})";
  engine::World bombWorld{registry, settings, {dir, {dir / "scenes"}}};
  try {
    bombWorld.loadSceneNow("Bomb");
    ADD_FAILURE() << "loaded " << bombWorld.sceneRoots().size() << " roots";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "Bomb.json: object \"P1\": the scene builds more than 20000 objects (the limit "
                  "of objects a scene and its prefabs may build)"),
              std::string::npos)
        << e.what();
  }
  std::filesystem::remove_all(dir);
}

// A scene prepared ahead loads as it would have from its file; a file changed after it was
// prepared is read again (its new objects, its new faults), and preparing another scene than
// the one loaded changes nothing.
TEST_F(CoreTest, AScenePreparedAheadLoadsWhatItsFileHoldsAtTheLoad) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("prepared-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir / "scenes");
  // Opening the stream truncates the old file, and the temporary is destroyed at the end of the
  // statement. The text is thus flushed and closed before the next prepare or load reads it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << text;
  };
  write("A", R"({"objects": [{"name": "First"}, {"name": "Second"}]})");
  write("B", R"({"objects": [{"name": "Other"}]})");
  engine::World w{registry, settings, {dir, {dir / "scenes"}}};
  // Joins the root names in scene order, each followed by a space, which is why the expected
  // strings end in one.
  auto names = [&] {
    std::string s;
    for (const auto& root : w.sceneRoots()) s += root->name() + " ";
    return s;
  };
  w.prepareScene("A");
  w.loadSceneNow("A");
  EXPECT_EQ(names(), "First Second ");

  w.prepareScene("B");
  // Rewritten between preparation and load: a load that trusted the prepared copy would show
  // "Other".
  write("B", R"({"objects": [{"name": "Changed"}]})");
  w.loadSceneNow("B");
  EXPECT_EQ(names(), "Changed ") << "the file as it is at the load";

  // A is prepared but B is loaded, so the prepared scene must not be taken for the requested one.
  w.prepareScene("A");
  w.loadSceneNow("B");
  EXPECT_EQ(names(), "Changed ");
  w.prepareScene("Missing");  // the load reports it, not the preparation
  w.prepareScene("A");
  // The text breaks off inside the array. The prepared A was valid, so the load throws only if it
  // reads the file again, and B's root must still be there afterwards.
  write("A", R"({"objects": [)");
  EXPECT_THROW(w.loadSceneNow("A"), SceneError) << "a fault written since is found";
  EXPECT_EQ(names(), "Changed ") << "and the scene stays";
  std::filesystem::remove_all(dir);
}
