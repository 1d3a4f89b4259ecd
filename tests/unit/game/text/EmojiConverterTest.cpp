#include "game/text/EmojiConverter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr char16_t Q = EmojiConverter::emSpace;

TEST(EmojiConverterTest, TextWithoutEmojiComesBackUnchanged) {
    const EmojiScanResult result = EmojiConverter::Scan(u"Hello <b>there</b>\nfriend", {{u"X", "x"}});
    EXPECT_EQ(result.Output, u"Hello <b>there</b>\nfriend");
    EXPECT_TRUE(result.Replacements.empty());
}

TEST(EmojiConverterTest, CandidatesAreTriedInTheOrderFourTwoThreeOne) {
    const EmojiConverter::EmojiMap map{{u"AB", "ab"}, {u"ABC", "abc"}, {u"ABCD", "flag"}, {u"Z", "z"}};
    // ABC reads as AB then the plain C: two units are tried before three.
    EXPECT_EQ(EmojiConverter::Scan(u"ABC", map).Output, std::u16string(1, Q) + u"C");
    // Four units win over the two that start them.
    const EmojiScanResult flag = EmojiConverter::Scan(u"ABCDZ", map);
    EXPECT_EQ(flag.Output, std::u16string(2, Q));
    EXPECT_EQ(flag.Replacements, (std::vector<PosStringTuple>{{0, u"ABCD"}, {1, u"Z"}}));
}

TEST(EmojiConverterTest, TagsSpacesAndLineFeedsAreNotCountedAsQuads) {
    const EmojiConverter::EmojiMap map{{u"\U0001F600", "grin"}};
    struct Case {
        std::u16string Input;
        int Pos;
    } cases[] = {
        {u"<color=#0c85a8>Ann</color>\U0001F600", 3},
        {u"a b\U0001F600", 2},
        {u"a\nb\U0001F600", 2},
        {u"ab<b x>\U0001F600", 1}, // the space inside the tag counts twice
        {u"1 < 2 \U0001F600", -1}, // a lone "<" keeps counting everything as undrawn
    };
    for (const Case& c : cases) {
        const EmojiScanResult result = EmojiConverter::Scan(c.Input, map);
        ASSERT_EQ(result.Replacements.size(), 1u);
        EXPECT_EQ(result.Replacements[0].pos, c.Pos) << ToUtf8(c.Input);
    }
}

TEST(EmojiConverterTest, PlacesOnTheLowerLeftCornerOfLaidOutQuadsOnly) {
    const EmojiConverter::EmojiMap map{{u"E", "smile"}};
    // Two quads laid out: the second's lower-left corner is vertex 7.
    std::vector<QuadVertex> vertices(8);
    vertices[7] = {30, -20};
    const std::vector<EmojiPlacement> placed =
        EmojiConverter::Place({{1, u"E"}, {2, u"E"}, {-1, u"E"}}, vertices, 30, 2.0f, map);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (EmojiPlacement{39, 15, -10, "smile"}));
}

TEST(EmojiConverterTest, SizeFollowsTheFontSizeWithIntegerDivision) {
    EXPECT_EQ(EmojiConverter::EmojiSize(40), 52);
    EXPECT_EQ(EmojiConverter::EmojiSize(30), 39);
    EXPECT_EQ(EmojiConverter::EmojiSize(36), 46);
}

TEST(EmojiConverterTest, Utf16RoundTripKeepsSurrogatePairs) {
    const std::string text = "Hi \xE4\xBD\xA0 \xF0\x9F\x98\x80";
    const std::u16string units = ToUtf16(text);
    EXPECT_EQ(units.size(), 7u);
    EXPECT_EQ(ToUtf8(units), text);
}

// The game, its linter and the text layout read bytes that are no UTF-8 alike: a byte that
// starts no character is one U+FFFD and reading goes on at the next byte; an overlong form or an
// encoded surrogate is one U+FFFD for the whole sequence.
TEST(EmojiConverterTest, BytesThatAreNoUtf8BecomeReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {std::string("a\x80") + "b", u"a\uFFFDb"},         // a stray continuation byte
        {std::string("\xE4\xBD") + "A", u"\uFFFD\uFFFDA"}, // cut short: the letter after it is kept
        {"\xC0\xAF", u"\uFFFD"},                           // an overlong form
        {"\xED\xA0\x80", u"\uFFFD"},                       // a surrogate written as UTF-8
        {"x\xF0\x9F\x98", u"x\uFFFD\uFFFD\uFFFD"},         // a four-byte sequence cut at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf16(c.bytes), c.units) << c.bytes;
}

} // namespace
} // namespace game

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/text/ImageLoader.h"

namespace game {
namespace {

class EmojiLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object& object = m_Scene.Root().AddChild("Label");
        object.Transform().SizeDelta = {900, 200};
        m_Label = &object.AddComponent<engine::Text>();
        m_Label->SetFontSize(40);
        engine::Object& prototype = object.AddChild("EmojiTemplate");
        prototype.AddComponent<engine::Image>();
        prototype.SetActive(false);
        m_Converter = &object.AddComponent<EmojiConverter>();
        m_Converter->EmojiTemplate = &prototype;
        m_Converter->MapOverride = &m_Map;
    }

    engine::Scene m_Scene;
    EmojiConverter::EmojiMap m_Map{{u"\U0001F600", "grin"}};
    engine::Text* m_Label = nullptr;
    EmojiConverter* m_Converter = nullptr;
};

TEST_F(EmojiLabelTest, TheTextIsConvertedAtOnceAndThePictureLandsOnItsQuadAtTheEndOfTheFrame) {
    m_Label->SetText("Hi \xF0\x9F\x98\x80!");
    ImageLoader::LoadTextEmoji(m_Label->GetObject());
    EXPECT_EQ(m_Label->GetText(), "Hi \xE2\x80\x81!");
    EXPECT_TRUE(m_Converter->objectList.empty());
    m_Scene.Frame(1.0f / 60.0f);
    ASSERT_EQ(m_Converter->objectList.size(), 1u);
    engine::Object* picture = m_Converter->objectList[0].Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_EQ(picture->Parent(), &m_Label->GetObject());
    EXPECT_EQ(picture->Transform().SizeDelta, (engine::Vec2{52, 52}));
    // H, i, (the space draws nothing), the placeholder: quad 2, its lower-left corner.
    const engine::Vec2 corner = m_Label->Vertices().at(4 * 2 + 3);
    EXPECT_FLOAT_EQ(picture->Transform().LocalPosition().X, corner.X);
    EXPECT_FLOAT_EQ(picture->Transform().LocalPosition().Y, corner.Y);

    // Converting the already converted text removes the picture and places none.
    ImageLoader::LoadTextEmoji(m_Label->GetObject());
    m_Scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(m_Converter->objectList.empty());
    EXPECT_EQ(m_Label->GetObject().ChildCount(), 1u); // only the template is left
}

} // namespace
} // namespace game
