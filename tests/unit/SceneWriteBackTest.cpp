// The inspector's write-back: one key changed in a scene or template file, the rest of the file
// byte for byte as it was, in the file that gives the component its data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FieldFromText.h"
#include "engine/core/JsonPatch.h"
#include "engine/core/SceneWriteBack.h"
#include "level/LevelManager.h"
#include "tests/support/TestGame.h"

namespace {
// Binary mode keeps line endings as they are on disk, so comparing two reads compares bytes. A
// file that cannot be opened gives an empty string and no failure here; in the write-back cases
// the search for the text to replace would then find nothing and replace() would throw.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// The result is compared as raw text and not as parsed data, because 1.50 and 1.5 parse to the
// same value and a rewritten file could pass unnoticed. Each expected text repeats the whole file
// with one spot changed, so a stray byte anywhere fails its case.
TEST(JsonPatch, ChangesOneKeyAndKeepsEveryOtherByte) {
    // Odd spacing, keys out of any order, tabs, a number spelt 1.50, an escaped quote.
    const std::string file =
        "{ \"objects\" :[\n\t{\"name\":\"B\",   \"components\": [ {\"wait\":1.50,\"type\" : \"Probe\",\"label\":\"say \\\"hi\\\"\"} ]},\n"
        "  {\"components\":[{\"type\":\"Probe\"}],\"name\" :\"A\"}\n]  }\n";
    // A path mixes key names and list positions, hence the spelt-out std::string and size_t:
    // objects, 0, components, 0 leads to B's Probe, which comes first in the file. The value is
    // JSON text that goes in as written, so [1, 2] keeps its inner space. A key already there has
    // only its value replaced; count, which A's Probe lacks, goes after the last key with a comma
    // and a space before it.
    struct Case {
        JsonPath path;
        const char* key;
        const char* value;
        std::string expected;
    } cases[] = {
        {{std::string("objects"), size_t{0}, std::string("components"), size_t{0}}, "wait", "2",
         "{ \"objects\" :[\n\t{\"name\":\"B\",   \"components\": [ {\"wait\":2,\"type\" : \"Probe\",\"label\":\"say \\\"hi\\\"\"} ]},\n"
         "  {\"components\":[{\"type\":\"Probe\"}],\"name\" :\"A\"}\n]  }\n"},
        {{std::string("objects"), size_t{0}, std::string("components"), size_t{0}}, "label", "\"bye\"",
         "{ \"objects\" :[\n\t{\"name\":\"B\",   \"components\": [ {\"wait\":1.50,\"type\" : \"Probe\",\"label\":\"bye\"} ]},\n"
         "  {\"components\":[{\"type\":\"Probe\"}],\"name\" :\"A\"}\n]  }\n"},
        {{std::string("objects"), size_t{1}, std::string("components"), size_t{0}}, "count", "[1, 2]",
         "{ \"objects\" :[\n\t{\"name\":\"B\",   \"components\": [ {\"wait\":1.50,\"type\" : \"Probe\",\"label\":\"say \\\"hi\\\"\"} ]},\n"
         "  {\"components\":[{\"type\":\"Probe\", \"count\": [1, 2]}],\"name\" :\"A\"}\n]  }\n"},
    };
    for (auto& c : cases) {
        // A fresh copy for each case, so none sees the change an earlier one made.
        std::string text = file, why;
        EXPECT_TRUE(setJsonKey(text, c.path, c.key, c.value, why)) << why;
        EXPECT_EQ(text, c.expected) << c.key;
    }
    // An empty path means the outermost object itself. With no key to follow, the new one goes
    // straight after the opening brace without a comma, and the space that was between the braces
    // stays before the closing one.
    std::string empty = "{ }", why;
    EXPECT_TRUE(setJsonKey(empty, {}, "a", "true", why));
    EXPECT_EQ(empty, "{\"a\": true }");

    // Here why is a fragment to be found in the message, not the whole of it. The first two fail
    // on the way: the file has two objects, so there is no item 5. The value 1 2 is refused
    // because something follows a complete value. The last path exists but ends at a list, which
    // cannot take a key.
    struct Refused {
        JsonPath path;
        const char* value;
        const char* why;
    } refused[] = {
        {{std::string("objects"), size_t{5}}, "1", "no item 5 on the way"},
        {{std::string("things")}, "1", "no key \"things\" on the way"},
        {{std::string("objects"), size_t{0}, std::string("components"), size_t{0}}, "1 2", "the value is not JSON"},
        {{std::string("objects")}, "1", "expected '{'"},
    };
    for (auto& r : refused) {
        std::string text = file, whyNot;
        EXPECT_FALSE(setJsonKey(text, r.path, "wait", r.value, whyNot));
        EXPECT_NE(whyNot.find(r.why), std::string::npos) << whyNot;
        EXPECT_EQ(text, file) << "a refused edit changes nothing";
    }
}

// Where an edit lands depends on which file names the object. Root and A stand in Play.json, so
// their edits go there even when the template already sets the key, as Sign does for A's wait.
// Child stands in Level.json and Deep in Kit.json, so theirs go into those templates.
TEST(SceneWriteBack, WritesIntoTheFileThatGivesTheComponentAndOnlyTheKey) {
    TestGame g;
    // The scene overrides the level template's Probe on Root; the Child's Probe comes from the
    // template alone, and Kit (a template of a template) gives Deep's.
    const std::string kit = "{\"name\": \"Kit\",\n  \"children\": [{\"name\":\"Deep\", \"components\":[{\"type\":\"Probe\",\"wait\":3}]}]}\n";
    // Level is itself built on Kit, so Root/Deep is reached through two templates. Child carries
    // two Probes, so an edit has to say which of them it means.
    const std::string level =
        "{\"template\": \"Kit\", \"name\": \"Level\",  \"components\": [{\"type\": \"Probe\", \"label\": \"t\"}],\n"
        "  \"children\": [ {\"name\": \"Child\", \"components\": [{\"type\":\"Probe\"},{\"type\":\"Probe\",\"count\":1}]} ]}\n";
    // Two objects share Sign: an edit of one overrides it on that one.
    const std::string sign = "{\"name\": \"Sign\", \"components\": [{\"type\": \"Probe\", \"wait\": 5}]}";
    // The three objects differ in what there is to edit: Root has a Probe entry, A has no
    // components key and B has an empty list. A's edit must add the key, the list and the entry,
    // B's only the entry.
    const std::string scene = "{\"objects\": [\n  {\"template\": \"Level\", \"name\": \"Root\",\n"
                              "   \"components\": [{\"label\": \"mine\",   \"type\": \"Probe\"}]},\n"
                              "  {\"template\": \"Sign\", \"name\": \"A\"}, {\"template\": \"Sign\", \"name\": \"B\", \"components\": []}]}\n";
    g.writeTemplate("Sign", sign);
    g.writeTemplate("Kit", kit);
    g.writeTemplate("Level", level);
    g.writeScene("Play", scene);
    const auto scenes = g.folder() / "scenes";
    // An edit gives the object path, component type, position, key and the value as JSON text.
    // Both components on Child are Probes, so position 1 is the one with count 1. The before text
    // must occur in the file when its case runs, and its first occurrence is the one replaced.
    struct Case {
        FieldEdit edit;
        std::string file;  // relative to the scene folder
        std::string before, after;
    } cases[] = {
        {{"Root", "Probe", 0, "label", "\"new\""}, "Play.json", "\"label\": \"mine\"", "\"label\": \"new\""},
        {{"Root", "Probe", 0, "wait", "2.5"}, "Play.json", "\"type\": \"Probe\"}", "\"type\": \"Probe\", \"wait\": 2.5}"},
        {{"Root/Child", "Probe", 1, "count", "7"}, "templates/Level.json", "\"count\":1", "\"count\":7"},
        {{"Root/Deep", "Probe", 0, "wait", "4"}, "templates/Kit.json", "\"wait\":3", "\"wait\":4"},
        {{"A", "Probe", 0, "wait", "9"}, "Play.json", "\"name\": \"A\"}", "\"name\": \"A\", \"components\": [{\"type\": \"Probe\", \"wait\": 9}]}"},
        {{"B", "Probe", 0, "label", "\"b\""}, "Play.json", "\"components\": []", "\"components\": [{\"type\": \"Probe\", \"label\": \"b\"}]"},
    };
    for (auto& c : cases) {
        const auto path = scenes / c.file;
        // The cases build on one another in the same files, so the expected text starts from what
        // is on disk now and not from the strings above. When Root gets its wait, for example,
        // Play.json already holds the new label.
        std::string expected = readAll(path);
        expected.replace(expected.find(c.before), c.before.size(), c.after);
        const WriteBack w = writeFieldBack(g.game().engine().library(), "Play", c.edit);
        EXPECT_TRUE(w.ok) << w.why;
        EXPECT_EQ(std::filesystem::path(w.file), path);
        EXPECT_EQ(readAll(path), expected) << c.edit.objectPath << " " << c.edit.key;
    }
    EXPECT_FALSE(std::filesystem::exists(scenes / "Play.json.saving")) << "the temporary file is renamed over the scene";
    std::string error;
    // The edited files must still load, and the running values show how the data is layered: A's 9
    // wins over Sign's 5, while B's new entry sets only the label and leaves wait at 5.
    EXPECT_TRUE(g.tryLoad("Play", &error)) << error;
    EXPECT_EQ(g.component<Probe>("Root")->label, "new");
    EXPECT_EQ(g.component<Probe>("Root")->wait, 2.5f);
    EXPECT_EQ(g.component<Probe>("A")->wait, 9.0f);
    EXPECT_EQ(g.component<Probe>("B")->wait, 5.0f) << "the shared template is as it was";
    EXPECT_EQ(g.component<Probe>("B")->label, "b");
    EXPECT_EQ(readAll(scenes / "templates" / "Sign.json"), sign);

    // Root exists but nothing under it is called Nobody, in the scene or in its templates, so
    // there is no file to write to.
    const WriteBack nowhere = writeFieldBack(g.game().engine().library(), "Play", {"Root/Nobody", "Probe", 0, "wait", "1"});
    EXPECT_FALSE(nowhere.ok);
    EXPECT_EQ(nowhere.why, "no scene data gives the object Root/Nobody");
}

// On the game's own play scene (a copy): a level's field goes into its template, which only the
// play scene instantiates; a checkpoint's collider, which every checkpoint shares through the
// Checkpoint template, is overridden on that checkpoint in the level's template.
TEST(SceneWriteBack, TheGamesLevelsTakeEditsInTheirOwnTemplates) {
    TestGame g;
    const auto scenes = g.folder() / "scenes";
    // Edits go to this copy, which leaves the project's own scenes unwritten. Without
    // overwrite_existing, a file of the same name already in the test's folder would make the copy
    // fail.
    std::filesystem::copy(std::filesystem::path(BUSYDAY_SOURCE_DIR) / "scenes", scenes,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Read before the edits, as these two files must come through them unchanged.
    const std::string checkpoint = readAll(scenes / "templates" / "Checkpoint.json");
    const std::string play = readAll(scenes / "1.json");
    const SceneLibrary& library = g.game().engine().library();
    const WriteBack level = writeFieldBack(library, "1", {"Level1", "LevelManager", 0, "LevelDescription", "\"Edited\""});
    ASSERT_TRUE(level.ok) << level.why;
    EXPECT_EQ(std::filesystem::path(level.file), scenes / "templates" / "Level01.json");
    const WriteBack collider = writeFieldBack(library, "1", {"Level1/Checkpoints/WakeKids", "BoxCollider", 0, "center", "[0, 1.5, 0]"});
    ASSERT_TRUE(collider.ok) << collider.why;
    EXPECT_EQ(std::filesystem::path(collider.file), scenes / "templates" / "Level01.json");
    EXPECT_EQ(readAll(scenes / "templates" / "Checkpoint.json"), checkpoint);
    EXPECT_EQ(readAll(scenes / "1.json"), play);

    // Taken in as live reload takes the game's own write.
    const auto level01 = scenes / "templates" / "Level01.json";
    // The text handed over is read back from disk and so carries both edits; the load below then
    // shows them in the running objects.
    g.game().engine().library().addTemplate("Level01", level01.string(), readAll(level01));
    std::string error;
    ASSERT_TRUE(g.tryLoad("1", &error)) << error;
    g.frames(1);
    EXPECT_EQ(g.find("Level1")->GetComponent<LevelManager>()->LevelDescription, "Edited");
    // Gives a collider's center as JSON text, read from the live component through its type's
    // description. The path must name an object in the scene, as the result of find is
    // dereferenced. An object without a BoxCollider gives a text that fails the comparison and
    // says why.
    auto center = [&](const std::string& path) {
        for (auto& c : g.find(path)->components())
            if (c->typeName() == "BoxCollider") return c->typeInfo().field("center")->write(*c).toText();
        return std::string("no BoxCollider");
    };
    EXPECT_EQ(center("Level1/Checkpoints/WakeKids"), "[0, 1.5, 0]");
    // A checkpoint nobody edited still has its old center, so the change did not spread through
    // the shared template.
    EXPECT_EQ(center("Level1/Checkpoints/MakeBreakfast"), "[0, 1, 0]");
}

// The inspector's live edit: a value is read as scene data reads it, and one that does not read
// says why and leaves the field as it was.
TEST(FieldFromText, SetsARunningFieldOrSaysWhyAndKeepsIt) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Holder", "components": [{"type": "Probe", "wait": 2, "other": "Target"}],
      "children": [{"name": "Child"}]}, {"name": "Target"}]})");
    // These references serve every case, which holds because nothing below reloads the scene.
    SceneObject& holder = *g.find("Holder");
    Probe& probe = *holder.GetComponent<Probe>();
    const TypeInfo& info = probe.typeInfo();
    // The cases act on one Probe in order, so a refused one expects what an earlier one left: wait
    // is still 3.5 when [1 fails. The path ./Child is looked up from the holder and written back
    // in full as Holder/Child. For others, Target exists and Nowhere does not, and the list stays
    // empty instead of taking the half that resolves.
    struct Case {
        const char* field;
        const char* text;
        const char* why;  // "" when it is set
        const char* after;
    } cases[] = {
        {"wait", "3.5", "", "3.5"},
        {"other", "\"./Child\"", "", "\"Holder/Child\""},
        {"mood", "\"sleepy\"", "", "\"sleepy\""},
        {"wait", "[1", "line 1", "3.5"},
        {"other", "\"Nowhere\"", "no object at Nowhere", "\"Holder/Child\""},
        {"others", "[\"Target\", \"Nowhere\"]", "no object at Nowhere", "[]"},
        {"mood", "\"grumpy\"", "grumpy", "\"sleepy\""},
    };
    Run::Scope scope(g.run());
    for (auto& c : cases) {
        // The name must be a field that Probe describes, since the lookup is dereferenced at once.
        const FieldInfo& f = *info.field(c.field);
        const std::string why = setFieldFromText(g.run(), holder, probe, f, c.text);
        if (*c.why == '\0')
            EXPECT_EQ(why, "") << c.field << " " << c.text;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.field << " " << c.text << ": " << why;
        // Checked after refusals too, which is what proves that a bad value left the field alone.
        EXPECT_EQ(f.write(probe).toText(), c.after) << c.field << " " << c.text;
    }
}
