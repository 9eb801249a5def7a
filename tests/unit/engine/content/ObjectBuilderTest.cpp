// The object format of scene and template files: structure, transforms, rectangles, references
// between objects of one file, and messages that say where each error is.
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// Twin and OtherTwin hold nothing; what matters is that the names they are registered under at the
// end of the file both end in "Twin", so that short name fits two types.
class Twin : public Component {};
class OtherTwin : public Component {};

// A component with one reference to another object. In JSON the reference is a path string, and
// the builder turns it into a pointer to an object of the same file.
class Link : public Component {
public:
    Ref<GameObject> to;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        // Binds the JSON key "to" to the member. C is left open by the template, so one
        // declaration serves whatever class type Fields is used with.
        f("to", &C::to);
    }
};

// What one build gives back: the top-level objects, owned here, and the messages. The tests expect
// one or the other, since a build with errors leaves roots empty.
struct Built {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
};

// Runs the builder on a JSON list given as text. The scene path passed in is just the label that
// messages start with; the objects come from the string.
Built BuildText(const std::string& objectsJson) {
    Json list = Json::parse(objectsJson);
    std::vector<const Json*> descs;
    // These are pointers into list, so list has to stay alive and unchanged until Build returns.
    // The loop takes references for the same reason: the address of a copy would dangle.
    for (auto& d : list) descs.push_back(&d);
    Assets assets(FixtureDir("core"));
    Built b;
    b.roots = ObjectBuilder::Build(descs, "Scenes/S.json", assets, b.errors);
    return b;
}

TEST(ObjectBuilderTest, BuildsTheTreeWithNamesTagsActivityAndLayout) {
    auto b = BuildText(R"([
      { "name": "World", "tag": "Room", "transform": { "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1] },
        "children": [ { "name": "Off", "active": false }, {} ] },
      { "name": "Canvas", "rect": { "size": [1080, 1920] },
        "children": [ { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0.5, 0],
                                                     "position": [0, 10], "size": [-20, 0], "z": -5 } },
                      { "name": "Badge", "rect": { "anchor": [1, 1], "position": [-50, -50], "size": [80, 80] } } ] }
    ])");
    // The text after << is evaluated on failure only, so errors[0] is not touched when the vector
    // is empty. The same pattern is used in the tests below.
    ASSERT_TRUE(b.errors.empty()) << b.errors[0];
    ASSERT_EQ(b.roots.size(), 2u);
    GameObject* world = b.roots[0].get();
    EXPECT_EQ(world->tag(), "Room");
    EXPECT_EQ(world->transform()->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(world->transform()->localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_FALSE(world->GetChild(0)->activeSelf());
    // The second child is described by {} alone, so its name and tag show the defaults.
    EXPECT_EQ(world->GetChild(1)->name(), "GameObject");
    EXPECT_EQ(world->GetChild(1)->tag(), "Untagged");

    // The key "rect" gives the object a RectTransform in place of the plain Transform; for a plain
    // one the cast would give null.
    auto* panel = dynamic_cast<RectTransform*>(b.roots[1]->GetChild(0)->transform());
    ASSERT_NE(panel, nullptr);
    // The size is added to the anchored area. The anchors span the full width and half the height
    // of the 1080 x 1920 canvas, 1080 x 960, and [-20, 0] makes that 1060 x 960.
    EXPECT_EQ(panel->size(), (Vec2{1060, 960}));
    EXPECT_EQ(panel->z(), -5);
    // Pivot at the bottom middle, anchored along the bottom half, 10 up.
    EXPECT_EQ(panel->localPosition(), (Vec3{0, -950, -5}));
    // Local positions count from the middle of the canvas, as the next numbers show. For the panel
    // above, the bottom edge is at -960, and 10 up gives -950.
    auto* badge = dynamic_cast<RectTransform*>(b.roots[1]->GetChild(1)->transform());
    // The single key "anchor" is a short form for an anchor that is one point; it reaches
    // anchorMin here.
    EXPECT_EQ(badge->anchorMin, (Vec2{1, 1}));
    // The top right corner lies at (540, 960) from the middle of the canvas, and the offset of -50
    // on both axes gives (490, 910).
    EXPECT_EQ(badge->localPosition(), (Vec3{490, 910, 0}));
}

TEST(ObjectBuilderTest, ReferencesReachAnyObjectOfTheFileWhateverItsOrder) {
    // A refers to a leaf under B, which is listed later, so references can be resolved only once
    // the whole tree exists. The three links cover the three forms: a path from the top of the
    // file, "../Kid2" through the parent, and "." for the object itself.
    auto b = BuildText(R"([
      { "name": "A", "components": [ { "type": "Test.Content.Link", "to": "B/Deep/Leaf" } ],
        "children": [ { "name": "Kid", "components": [ { "type": "Test.Content.Link", "to": "../Kid2" } ] },
                      { "name": "Kid2", "components": [ { "type": "Test.Content.Link", "to": "." } ] } ] },
      { "name": "B", "children": [ { "name": "Deep", "children": [ { "name": "Leaf" } ] } ] }
    ])");
    ASSERT_TRUE(b.errors.empty()) << b.errors[0];
    EXPECT_EQ(b.roots[0]->GetComponent<Link>()->to->Path(), "B/Deep/Leaf");
    EXPECT_EQ(b.roots[0]->GetChild(0)->GetComponent<Link>()->to->Path(), "A/Kid2");
    EXPECT_EQ(b.roots[0]->GetChild(1)->GetComponent<Link>()->to->Path(), "A/Kid2");
}

TEST(ObjectBuilderTest, StructuralErrorsNameTheFileAndTheObjectPath) {
    // One bad input with the complete list of messages it must give. The lists are compared whole,
    // so a missing, extra or reordered message fails the case.
    struct Case {
        const char* objects;
        std::vector<std::string> errors;
    };
    // An object is named by its path from the top, such as 'A/B/C'; one without a usable name
    // appears as 'GameObject', and an entry that is no object at all is given by its index. The
    // case with "skew" expects two messages, so checking goes on after the first bad field. In the
    // raw strings, \t and \n are JSON escapes: the parser makes real control characters of them,
    // and the message must show these as \x09 and \x0a.
    const Case cases[] = {
        {R"([ { "name": "A", "colour": 1 } ])",
         {"Scenes/S.json: object 'A': unknown key 'colour' in an object description (keys: name, tag, "
          "active, "
          "transform, rect, components, children)"}},
        {R"([ { "name": "A", "children": [ { "name": "B", "children": [ { "name": "C", "tag": 3 } ] } ] } ])",
         {"Scenes/S.json: object 'A/B/C': 'tag' must be a string, got an integer"}},
        // Control characters in names and keys are escaped: one error, one line.
        {R"([ { "name": "A\tB", "col\nour": 1 } ])",
         {"Scenes/S.json: object 'A\\x09B': unknown key 'col\\x0aour' in an object description (keys: name, "
          "tag, active, transform, rect, components, children)"}},
        {R"([ { "name": 5 } ])",
         {"Scenes/S.json: object 'GameObject': 'name' must be a string, got an integer"}},
        {R"([ { "name": "A", "active": "yes" } ])",
         {"Scenes/S.json: object 'A': 'active' must be true or false, got a string"}},
        {R"([ { "name": "A", "children": [ {}, 7 ] } ])",
         {"Scenes/S.json: object 'A': children[1]: an object description must be a JSON object, got an "
          "integer"}},
        {R"([ {}, "B" ])",
         {"Scenes/S.json: objects[1]: an object description must be a JSON object, got a string"}},
        {R"([ { "name": "A", "children": {} } ])",
         {"Scenes/S.json: object 'A': 'children' must be a list, got an object"}},
        {R"([ { "name": "A", "transform": {}, "rect": {} } ])",
         {"Scenes/S.json: object 'A': an object has either 'transform' or 'rect', not both"}},
        {R"([ { "name": "A", "transform": { "position": [1], "skew": 2 } } ])",
         {"Scenes/S.json: object 'A': component 'transform': field 'position': expected a list of 2 to 3 "
          "numbers, got a list",
          "Scenes/S.json: object 'A': component 'transform': field 'skew': unknown transform field (fields: "
          "position, "
          "rotation, scale)"}},
        {R"([ { "name": "A", "rect": { "size": "big" } } ])",
         {"Scenes/S.json: object 'A': component 'rect': field 'size': expected a list of 2 numbers, got a "
          "string"}},
        {R"([ { "name": "A", "components": { "type": "Image" } } ])",
         {"Scenes/S.json: object 'A': 'components' must be a list, got an object"}},
        {R"([ { "name": "A", "components": [ { "kind": "Image" } ] } ])",
         {"Scenes/S.json: object 'A': component 'components[0]': a component is an object with a \"type\" "
          "name"}},
        {R"([ { "name": "A", "components": [ { "type": "Imagee" } ] } ])",
         {"Scenes/S.json: object 'A': component 'Imagee': unknown component type"}},
        {R"([ { "name": "A", "components": [ { "type": "Twin" } ] } ])",
         {"Scenes/S.json: object 'A': component 'Twin': ambiguous component type: several types end with "
          "this name; "
          "give the full name"}},
        {R"([ { "name": "A", "components": [ { "type": "Test.Content.Link", "to": "A/Missing" } ] } ])",
         {"Scenes/S.json: object 'A': component 'Test.Content.Link': field 'to': no object 'A/Missing' in "
          "this file"}},
        {R"([ { "name": "A", "components": [ { "type": "Image", "sprite": "Sprites/gone" } ] } ])",
         {"Scenes/S.json: object 'A': component 'Image': field 'sprite': no sprite 'Sprites/gone' (looked "
          "for "
          "Sprites/gone.svg and .png under " +
          FixtureDir("core").string() + ")"}},
    };
    for (auto& c : cases) {
        // Adds the JSON of the case to any failure below, since the expectations in the loop are
        // shared by the whole table.
        SCOPED_TRACE(c.objects);
        auto b = BuildText(c.objects);
        EXPECT_TRUE(b.roots.empty());  // a file with errors builds nothing
        EXPECT_EQ(b.errors, c.errors);
    }
}

TEST(ObjectBuilderTest, ComponentTypesAreFoundByFullOrUniqueShortName) {
    // "Test.Content.A.Twin" needs its full name because "Twin" would fit two types, while "Link"
    // fits one registered type and can stand for "Test.Content.Link".
    auto b = BuildText(R"([ { "components": [ { "type": "Test.Content.A.Twin" }, { "type": "Link" },
                                              { "type": "BoxCollider2D", "enabled": false } ] } ])");
    ASSERT_TRUE(b.errors.empty()) << b.errors[0];
    EXPECT_NE(b.roots[0]->GetComponent<Twin>(), nullptr);
    EXPECT_NE(b.roots[0]->GetComponent<Link>(), nullptr);
    // Components keep the order of the file, so the last one is the collider, the one entry with
    // "enabled": false.
    EXPECT_FALSE(b.roots[0]->components().back()->enabled());
    EXPECT_EQ(b.roots[0]->components().back()->TypeName(), "BoxCollider2D");
}

TEST(ObjectBuilderTest, SceneFilesHaveAListOfObjectsAndNothingElse) {
    // Here objects is the number of entries collected by the call, whether it succeeds or not.
    struct Case {
        const char* doc;
        bool ok;
        size_t objects;
        std::string error;
    };
    // The last case fails and still collects one entry: the list itself is good, and the extra key
    // beside it makes the call return false.
    const Case cases[] = {
        {R"({"objects": [{}, {}]})", true, 2, ""},
        {R"({"objects": []})", true, 0, ""},
        {R"([{}])", false, 0, "Scenes/S.json: a scene file is {\"objects\": [ ... ]}"},
        {R"({"object": []})", false, 0, "Scenes/S.json: a scene file is {\"objects\": [ ... ]}"},
        {R"({"objects": [{}], "name": "S"})", false, 1,
         "Scenes/S.json: unknown key 'name' in a scene file (a scene file has \"objects\" only)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.doc);
        // The entries are pointers into doc, not copies, so they are of use only while doc lives.
        std::vector<const Json*> out;
        std::vector<std::string> errors;
        Json doc = Json::parse(c.doc);
        EXPECT_EQ(ObjectBuilder::SceneObjects(doc, "Scenes/S.json", out, errors), c.ok);
        EXPECT_EQ(out.size(), c.objects);
        // Compares the first message, or an empty text when there is none.
        EXPECT_EQ(errors.empty() ? "" : errors[0], c.error);
    }
}

TEST(ObjectBuilderTest, RegisteringATypeNameTwiceIsAProgrammingError) {
    // Constructing a registrar registers the name. Twin already holds this one through the
    // registration at the end of the file, so a second type asking for it must throw.
    EXPECT_THROW(ComponentRegistrar<OtherTwin>("Test.Content.A.Twin"), std::logic_error);
}

}  // namespace
}  // namespace eng::test

// The registrations take effect before the tests run, so tests higher up in the file can rely on
// them. Changing a name here changes what the JSON above must say; the shared ending "Twin" is
// what the ambiguity case depends on.
XE_COMPONENT(eng::test::Twin, "Test.Content.A.Twin")
XE_COMPONENT(eng::test::OtherTwin, "Test.Content.B.Twin")
XE_COMPONENT(eng::test::Link, "Test.Content.Link")

namespace eng::test {
namespace {

// A scene may place a template at its top level by reference; its object is built with the scene.
TEST(ObjectBuilderTest, ASceneEntryCanPlaceATemplateByReference) {
    // The template file comes from the fixture folder that BuildText hands to Assets.
    const std::string tmpl = "Templates/Panel";
    auto good = BuildText("[ { \"template\": \"" + tmpl + "\" }, { \"name\": \"After\" } ]");
    ASSERT_TRUE(good.errors.empty()) << good.errors[0];
    // The template entry counts as one root and keeps its place in the list, so "After" is the
    // second root.
    ASSERT_EQ(good.roots.size(), 2u);
    EXPECT_EQ(good.roots[1]->name(), "After");

    // Each message is a part of the expected error, without the file name. The entries are given
    // by index, as no object exists yet to take a path from.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([ { "template": "Templates/Nope" } ])", "objects[0]: no template 'Templates/Nope'"},
        {R"([ { "template": 7 } ])", "objects[0]: \"template\" must be a template path"},
        {R"([ { "template": "Templates/Nope", "name": "X" } ])", "objects[0]: an object given by \"template\" has no other keys"},
    };
    for (auto& c : cases) {
        auto b = BuildText(c.json);
        // Must stop the test on failure, because the lines below read errors[0]. The last case has
        // both a missing template and an extra key, and must still give one error.
        ASSERT_EQ(b.errors.size(), 1u) << c.json;
        EXPECT_NE(b.errors[0].find(c.message), std::string::npos) << b.errors[0];
        // rfind with start 0 can match at the beginning only, so this checks that the message
        // starts with the file name.
        EXPECT_EQ(b.errors[0].rfind("Scenes/S.json: ", 0), 0u) << b.errors[0];
        EXPECT_TRUE(b.roots.empty());
    }
}

}  // namespace
}  // namespace eng::test
