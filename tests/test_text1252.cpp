// The Windows-1252 border: every byte survives, unencodable characters are caught.
#include "core/text1252.h"

#include <gtest/gtest.h>

// Byte 0 takes part too, so both directions must carry an embedded NUL. The counter is an int
// because a char type could not reach 256 to end the loop.
TEST(Text1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = text1252::decode(all);
    const auto back = text1252::encode(utf8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Text1252, KnownCharacters) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // A hex escape swallows the hex digits that follow it, so the literal is split after \xDF to
    // keep the "ba" of "ball" out.
    const Case cases[] = {
        {"M\xF6nchengladbach", "Mönchengladbach"},
        {"Fu\xDF"
         "ball",
         "Fußball"},
        {"\xAF\xAF", "¯¯"},
        {"\x80", "€"},
        {"\x84Zitat\x93", "„Zitat“"},
        {"\xB4", "´"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text1252::decode(c.bytes), c.utf8);
        EXPECT_EQ(text1252::encode(c.utf8).value_or("?"), c.bytes);
    }
}

TEST(Text1252, UnencodableCharacterIsReported) {
    std::string bad;
    // Only the first failing character is reported: the ź further on cannot be encoded either, yet
    // bad holds just "Ł".
    EXPECT_FALSE(text1252::encode("Łódź", &bad).has_value());
    EXPECT_EQ(bad, "Ł");
    EXPECT_FALSE(text1252::encode("Tor ⚽").has_value());
}

TEST(Text1252, LengthCountsCharacters) {
    EXPECT_EQ(text1252::length("Borussia Mönchengladbach"), 24u);
    EXPECT_EQ(text1252::length("¯¯¯"), 3u);
}
