// Every field kind a component can declare, decoded from content: the values that work and the
// messages for those that do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {

// The values differ from the positions 0, 1 and 2, so storing a member's position instead of its
// value would fail the checks. Content has to give the name: the number 10 is refused even though
// it is Green.
enum class Hue { Red = 0, Green = 10, Blue = 20 };
// Each member is one bit, so members combine by or: Move | Scale is 1 | 4 = 5. The one-byte base
// sets the range for plain numbers, which is why 256 and -1 are refused.
enum class Mode : uint8_t { None = 0, Move = 1, Fade = 2, Scale = 4 };

}  // namespace eng::test

// The order of the names here is the order in which an unknown member's message lists them.
// XE_FLAGS differs from XE_ENUM in that content may join several names or give a number.
XE_ENUM(eng::test::Hue, {"Red", eng::test::Hue::Red}, {"Green", eng::test::Hue::Green},
        {"Blue", eng::test::Hue::Blue})
XE_FLAGS(eng::test::Mode, {"None", eng::test::Mode::None}, {"Move", eng::test::Mode::Move},
         {"Fade", eng::test::Mode::Fade}, {"Scale", eng::test::Mode::Scale})

namespace eng::test {
namespace {

// A record nested in a component's fields, not a component. A member that content leaves out keeps
// the default given here.
struct Entry {
    Hue hue = Hue::Red;
    int value = 0;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        // The declaration order shows up in the unknown field message as "fields: hue, value".
        f("hue", &C::hue)("value", &C::value);
    }
};

// Has no fields; it exists so that a component reference has something to point at.
class Marker : public Component {};

class Base : public Component {
public:
    bool flag = false;
    // Templated on the class being declared, so that a derived class can pass its own Fields
    // object through and have flag listed among its fields.
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("flag", &C::flag);
    }
};

// One component with a field of each kind, so that a case is just a piece of JSON and a look at
// the matching member.
class Everything : public Base {
public:
    int count = 0;
    // Range checks follow the member's own width: 127 is accepted and 128 is refused, though both
    // fit an int.
    int8_t small = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Hue hue = Hue::Red;
    Mode mode = Mode::None;
    Vec2 v2{};
    // Starts at nines so that a short list shows its effect: [1, 2] must give (1, 2, 0), where an
    // untouched z would still be 9.
    Vec3 v3{9, 9, 9};
    Color color{};
    std::vector<int> numbers;
    // Errors inside nested lists carry one index per level, such as nested[1][1] for the second
    // item of the second list.
    std::vector<std::vector<std::string>> nested;
    Entry entry;
    std::vector<Entry> entries;
    // Iterates in the order of the content, not in the order of the enumeration.
    Dict<Hue, int> dict;
    Dict<Hue, std::vector<Entry>> groups;
    // This and the next three fields name files by content path without the extension. Null leaves
    // them empty, and a path with no file is an error.
    TemplateRef tmpl;
    SpriteRef sprite;
    AudioClipRef clip;
    FontRef font;
    Ref<GameObject> target;
    // Content gives the path of an object, as for target, and the component of this type is looked
    // up on it. An object without one is an error.
    Ref<Marker> marker;

    template <class C>
    static void DeclareFields(Fields<C>& f) {
        // The inherited fields must be declared explicitly; without this call "flag" would be an
        // unknown field. Coming first, it also heads the list of known fields in that message.
        Base::DeclareFields(f);
        f("count", &C::count)("small", &C::small)("speed", &C::speed)("precise", &C::precise)(
            "label", &C::label)("hue", &C::hue)("mode", &C::mode)("v2", &C::v2)("v3", &C::v3)(
            "color", &C::color)("numbers", &C::numbers)("nested", &C::nested)("entry", &C::entry)(
            "entries", &C::entries)("dict", &C::dict)("groups", &C::groups)("tmpl", &C::tmpl)(
            "sprite", &C::sprite)("clip", &C::clip)("font", &C::font)("target", &C::target)("marker",
                                                                                            &C::marker);
    }
};

// Creates the folders on the way. Binary mode keeps the bytes as given, and the temporary stream
// closes at the end of its statement, so the file is complete when this returns.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A one-second 8 kHz mono 8-bit PCM WAV.
std::string TinyWav() {
    // WAV headers store numbers with the lowest byte first: 8000 is 0x1F40 and becomes the bytes
    // 40 1F 00 00.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Unsigned 8-bit samples are centred on 0x80, so this is silence: 8000 samples at 8000 a
    // second, one second.
    std::string data(8000, '\x80');
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, plus the samples.
    return "RIFF" + le32(36 + 8000) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
           le32(8000) + le16(1) + le16(8) + "data" + le32(8000) + data;
}

// The content folder is shared by the tests of the suite, which only read it; each Build makes its
// own Assets and objects.
class FieldsTest : public ::testing::Test {
protected:
    // Runs once before the first test. The files written here are the ones the good cases name, so
    // a new path in a case needs its file added here.
    static void SetUpTestSuite() {
        root_ = new TempDir();
        const auto& r = root_->path();
        // The viewBox in this file is where the expected sprite size of 120 by 80 comes from.
        WriteFile(r / "Sprites/star.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 120 80\"></svg>");
        WriteFile(r / "Audio/SE/ding.wav", TinyWav());
        WriteFile(r / "Templates/Box.json", R"({ "name": "Box" })");
        // copy_file does not create folders, so this one has to exist before the font is copied
        // in.
        std::filesystem::create_directories(r / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(XE_BUILD_CONTENT) / "Fonts/DejaVuSans.ttf",
                                   r / "Fonts/Sans.ttf", std::filesystem::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    // Builds Holder (with an Everything carrying `fields`) and its child Target (with a Marker).
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& fields,
                                                   std::vector<std::string>& errors) {
        // The text must be a JSON object, since the component's type is added to it as one more
        // key.
        Json comp = Json::parse(fields);
        comp["type"] = "Test.Content.Everything";
        // Target is a child listed after Holder's own components, so a reference to it points at
        // an object described later in the same file.
        Json desc = {
            {"name", "Holder"},
            {"components", Json::array({comp})},
            {"children",
             Json::array({Json{{"name", "Target"},
                               {"components", Json::array({Json{{"type", "Test.Content.Marker"}}})}}})}};
        // Local to this call, while the checks read the sprite and the clip after it returns; what
        // the components hold must therefore outlive it.
        Assets assets(root_->path());
        // The builder gets a pointer to desc, which lives until the call is over. "T.json" is the
        // file name that begins every expected message.
        return ObjectBuilder::Build({&desc}, "T.json", assets, errors);
    }

    static TempDir* root_;
};
// A static data member that is not inline needs this one definition outside the class.
TempDir* FieldsTest::root_ = nullptr;

struct GoodCase {
    const char* fields;
    // Gets the built component and its object; the object is there for the cases that compare
    // references with Holder or its child.
    std::function<void(Everything&, GameObject& holder)> check;
};

TEST_F(FieldsTest, GoodValuesOfEveryKind) {
    using E = Everything;
    const GoodCase cases[] = {
        {R"({"flag": true})", [](E& c, GameObject&) { EXPECT_TRUE(c.flag); }},
        {R"({"count": -42, "small": 127})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.count, -42);
             EXPECT_EQ(c.small, 127);
         }},
        {R"({"count": 2147483647})", [](E& c, GameObject&) { EXPECT_EQ(c.count, 2147483647); }},
        {R"({"speed": 2, "precise": 0.125})",
         [](E& c, GameObject&) {
             // The content says 2, an integer, which a floating-point field takes as it is; an
             // integer field does not take 1.5.
             EXPECT_EQ(c.speed, 2.0f);
             EXPECT_EQ(c.precise, 0.125);
         }},
        {R"({"label": "雪だるま ☃"})", [](E& c, GameObject&) { EXPECT_EQ(c.label, "雪だるま ☃"); }},
        {R"({"hue": "Blue"})", [](E& c, GameObject&) { EXPECT_EQ(c.hue, Hue::Blue); }},
        {R"({"mode": "Move | Scale"})", [](E& c, GameObject&) { EXPECT_EQ(int(c.mode), 5); }},
        {R"({"mode": ["Fade", "Move"]})", [](E& c, GameObject&) { EXPECT_EQ(int(c.mode), 3); }},
        {R"({"mode": 6})", [](E& c, GameObject&) { EXPECT_EQ(int(c.mode), 6); }},
        {R"({"mode": "None"})", [](E& c, GameObject&) { EXPECT_EQ(int(c.mode), 0); }},
        {R"({"v2": [1.5, -2], "v3": [1, 2]})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.v2, (Vec2{1.5f, -2}));
             // The missing third number becomes 0, not the 9 that the member started with.
             EXPECT_EQ(c.v3, (Vec3{1, 2, 0}));
         }},
        {R"({"v3": [1, 2, 3]})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.v3, (Vec3{1, 2, 3}));
         }},
        {R"({"color": "#FF0080"})",
         [](E& c, GameObject&) {
             // Hex 80 is 128 of 255, and six digits give no alpha, so it becomes 1. The
             // eight-digit case below sets the alpha to 0.
             EXPECT_EQ(c.color, (Color{1, 0, 128 / 255.0f, 1}));
         }},
        {R"({"color": "#00000000"})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.color, (Color{0, 0, 0, 0}));
         }},
        {R"({"color": [0.5, 0.25, 0]})",
         [](E& c, GameObject&) {
             // A list holds channels from 0 to 1 rather than 0 to 255, and three of them again
             // mean an alpha of 1.
             EXPECT_EQ(c.color, (Color{0.5f, 0.25f, 0, 1}));
         }},
        {R"({"numbers": [3, 1, 2], "nested": [["a"], [], ["b", "c"]]})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.numbers, (std::vector<int>{3, 1, 2}));
             EXPECT_EQ(c.nested, (std::vector<std::vector<std::string>>{{"a"}, {}, {"b", "c"}}));
         }},
        {R"({"entry": {"value": 7}, "entries": [{"hue": "Green", "value": 1}, {}]})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.entry.value, 7);
             EXPECT_EQ(c.entry.hue, Hue::Red);  // not given: the declared default
             ASSERT_EQ(c.entries.size(), 2u);
             EXPECT_EQ(c.entries[0].hue, Hue::Green);
         }},
        {R"({"dict": {"Blue": 1, "Red": 2, "Green": 3}})",
         [](E& c, GameObject&) {
             std::vector<Hue> order;
             for (auto& [k, v] : c.dict) order.push_back(k);
             // Blue, Red, Green is neither the declared order nor the order by value, so a sorted
             // container would fail here.
             EXPECT_EQ(order, (std::vector<Hue>{Hue::Blue, Hue::Red, Hue::Green}));  // content order
             EXPECT_EQ(c.dict.At(Hue::Red), 2);
         }},
        {R"({"groups": {"Green": [{"hue": "Blue", "value": 4}]}})",
         [](E& c, GameObject&) { EXPECT_EQ(c.groups.At(Hue::Green).at(0).value, 4); }},
        {R"({"tmpl": "Templates/Box", "sprite": "Sprites/star", "clip": "Audio/SE/ding", "font": "Fonts/Sans"})",
         [](E& c, GameObject&) {
             EXPECT_EQ(c.tmpl.name(), "Box");
             // The assertion comes before the pointer is followed. Inside a lambda it leaves only
             // the lambda, and the loop goes on to the next case.
             ASSERT_TRUE(c.sprite);
             EXPECT_EQ(c.sprite->width, 120);
             EXPECT_EQ(c.sprite->height, 80);
             ASSERT_TRUE(c.clip);
             EXPECT_EQ(c.clip->name, "ding");
             // Follows from the header and the data: 8000 bytes at 8000 bytes a second.
             EXPECT_NEAR(c.clip->length, 1.0, 1e-9);
             ASSERT_TRUE(c.font);
         }},
        {R"({"tmpl": null, "sprite": null, "clip": "", "font": null, "target": null})",
         [](E& c, GameObject&) {
             // An empty string clears the clip in the same way that null clears the others.
             EXPECT_TRUE(c.tmpl.empty() && !c.sprite && !c.clip && !c.font && !c.target);
         }},
        {R"({"target": "Holder/Target", "marker": "Holder/Target"})",
         [](E& c, GameObject& h) {
             EXPECT_EQ(c.target.Get(), h.GetChild(0));
             // The field holds the component itself, not the object that the path names.
             EXPECT_EQ(c.marker.Get(), h.GetChild(0)->GetComponent<Marker>());
         }},
        {R"({"target": "./Target", "marker": "./Target"})",
         [](E& c, GameObject& h) { EXPECT_EQ(c.target.Get(), h.GetChild(0)); }},
        {R"({"target": "Holder"})", [](E& c, GameObject& h) { EXPECT_EQ(c.target.Get(), &h); }},
        {R"({"enabled": false})", [](E& c, GameObject&) { EXPECT_FALSE(c.enabled()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<std::string> errors;
        auto roots = Build(c.fields, errors);
        // The fields are read only once the list of errors is known to be empty, and a failure
        // shows the first message.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(roots.size(), 1u);
        c.check(*roots[0]->GetComponent<Everything>(), *roots[0]);
    }
}

TEST_F(FieldsTest, BadValuesNameTheFieldAndWhatWasWrong) {
    struct BadCase {
        const char* fields;
        // Just the part after the common beginning, which the loop adds. A star leaves out the
        // rest of a long message, such as the looked-up location.
        std::string error;  // after "T.json: object 'Holder': component 'Test.Content.Everything': "; '*'
                            // ends a prefix
    };
    // Range errors are separate from type errors: 3000000000 is an integer but not an int, and
    // 1e300 is a valid double but too large for the float in speed.
    const BadCase cases[] = {
        {R"({"flag": "yes"})", "field 'flag': expected true or false, got a string"},
        {R"({"count": 1.5})", "field 'count': expected an integer, got a number"},
        {R"({"count": "3"})", "field 'count': expected an integer, got a string"},
        {R"({"count": 3000000000})", "field 'count': integer out of range: 3000000000"},
        {R"({"count": 18446744073709551615})", "field 'count': integer out of range: 18446744073709551615"},
        {R"({"count": -3000000000})", "field 'count': integer out of range: -3000000000"},
        {R"({"small": 128})", "field 'small': integer out of range: 128"},
        {R"({"speed": "fast"})", "field 'speed': expected a number, got a string"},
        {R"({"speed": 1e300})", "field 'speed': number out of range: 1e+300"},
        {R"({"label": 5})", "field 'label': expected a string, got an integer"},
        {R"({"label": null})", "field 'label': expected a string, got null"},
        {R"({"hue": "Purple"})", "field 'hue': unknown member 'Purple' (members: Red, Green, Blue)"},
        {R"({"hue": 10})", "field 'hue': expected a member name of the enumeration, got an integer"},
        {R"({"mode": "Move|Jump"})",
         "field 'mode': unknown member 'Jump' (members: None, Move, Fade, Scale)"},
        {R"({"mode": [1]})", "field 'mode': expected member names"},
        {R"({"mode": 256})", "field 'mode': integer out of range: 256"},
        {R"({"mode": -1})", "field 'mode': integer out of range: -1"},
        {R"({"v2": [1]})", "field 'v2': expected a list of 2 numbers, got a list"},
        {R"({"v3": [1, "a"]})", "field 'v3': expected numbers in the list, got a string"},
        {R"({"v3": {"x": 1}})", "field 'v3': expected a list of 2 to 3 numbers, got an object"},
        {R"({"color": "#GG0000"})", "field 'color': bad colour '#GG0000'"},
        {R"({"color": "red"})", "field 'color': bad colour 'red' (use #RRGGBB or #RRGGBBAA)"},
        {R"({"color": [255, 0, 0]})", "field 'color': colour channels are 0 to 1, got [255,0,0]"},
        {R"({"numbers": {"a": 1}})", "field 'numbers': expected a list, got an object"},
        {R"({"numbers": [1, "x"]})", "field 'numbers[1]': expected an integer, got a string"},
        {R"({"nested": [["a"], ["b", 2]]})", "field 'nested[1][1]': expected a string, got an integer"},
        {R"({"entry": {"hue": "Red", "bogus": 1}})",
         "field 'entry.bogus': unknown field (fields: hue, value)"},
        {R"({"entry": 3})", "field 'entry': expected a record (JSON object), got an integer"},
        {R"({"entries": [{}, {"value": "x"}]})",
         "field 'entries[1].value': expected an integer, got a string"},
        {R"({"dict": {"Pink": 1}})", "field 'dict[Pink]': unknown member 'Pink' (members: Red, Green, Blue)"},
        {R"({"dict": {"Red": "x"}})", "field 'dict[Red]': expected an integer, got a string"},
        {R"({"dict": [["Red", 1]]})", "field 'dict': expected a dictionary (JSON object), got a list"},
        {R"({"groups": {"Blue": [{"hue": "Cyan"}]}})",
         "field 'groups[Blue][0].hue': unknown member 'Cyan' (members: Red, Green, Blue)"},
        {R"({"tmpl": "Templates/Nope"})",
         "field 'tmpl': no template 'Templates/Nope' (Templates/Nope.json under *"},
        {R"({"tmpl": 1})", "field 'tmpl': expected a template path, got an integer"},
        {R"({"sprite": "Sprites/none"})", "field 'sprite': no sprite 'Sprites/none' (looked for *"},
        {R"({"sprite": "../Sprites/star"})", "field 'sprite': no sprite '../Sprites/star' (looked for *"},
        {R"({"clip": "Audio/SE/missing"})", "field 'clip': no sound clip 'Audio/SE/missing' *"},
        {R"({"font": "Fonts/None"})", "field 'font': no font 'Fonts/None'"},
        {R"({"target": "Holder/Nobody"})", "field 'target': no object 'Holder/Nobody' in this file"},
        {R"({"target": "../Elsewhere"})", "field 'target': no object '../Elsewhere' in this file"},
        {R"({"target": 4})", "field 'target': expected an object path, got an integer"},
        {R"({"marker": "Holder"})", "field 'marker': object 'Holder' has no component of the field's type"},
        {R"({"colour": [1, 1, 1]})", "field 'colour': unknown field (fields: flag, count, small, *"},
        {R"({"enabled": "no"})", "field 'enabled': expected true or false, got a string"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<std::string> errors;
        auto roots = Build(c.fields, errors);
        // One bad field is enough for Build to return no objects at all, so a half-filled
        // component never comes out.
        EXPECT_TRUE(roots.empty());
        // Exactly one message: a bad value must not be reported a second time by an outer list or
        // record.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[1]);
        std::string expected = "T.json: object 'Holder': component 'Test.Content.Everything': " + c.error;
        // The star is dropped and only as many characters as remain are compared; without a star
        // the whole message has to match.
        if (expected.back() == '*') {
            expected.pop_back();
            EXPECT_EQ(errors[0].substr(0, expected.size()), expected);
        } else {
            EXPECT_EQ(errors[0], expected);
        }
    }
}

TEST_F(FieldsTest, EveryBadFieldOfAComponentIsReported) {
    std::vector<std::string> errors;
    // One error each for count and speed and two for the list make four. The returned objects are
    // of no interest here.
    Build(R"({"count": "x", "speed": "y", "numbers": [1, "a", "b"]})", errors);
    ASSERT_EQ(errors.size(), 4u);
    // The second bad item is still reported after numbers[1] failed, so decoding goes on past an
    // error. It is the last message, since numbers comes after speed.
    EXPECT_NE(errors[3].find("field 'numbers[2]'"), std::string::npos);
}

}  // namespace
}  // namespace eng::test

// The names must equal the "type" strings that Build writes. Base is not registered; its flag
// reaches content only through Everything.
XE_COMPONENT(eng::test::Everything, "Test.Content.Everything")
XE_COMPONENT(eng::test::Marker, "Test.Content.Marker")
