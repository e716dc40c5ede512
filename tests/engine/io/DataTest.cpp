/*
 * Checks the readers and writers of outside data: JSON, property lists, text encodings, the
 * channel cipher and the frame cutter. Most tests pair a good input with damaged ones, which must
 * give an empty result instead of a partial one. The cipher and the frame reader keep state
 * between calls, so their tests also feed the same bytes in pieces.
 */
#include "engine/io/ChannelCipher.h"
#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "engine/io/FrameReader.h"
#include "engine/io/Json.h"
#include "engine/io/PropertyList.h"

namespace zandrel {
namespace {

TEST(Json, ReadsNumbersNumericTextsAndAbsence) {
    // Fractions are cut towards zero and numbers in text may have blanks around them. The last
    // case is 2^53 + 1, which a double cannot hold, so the text must be read as an integer. 2^64 -
    // 1 does not fit 64 signed bits and gives nothing.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {{"12", 12},
                                                                         {"\" 12 \"", 12},
                                                                         {"-3.9", -3},
                                                                         {"\"1e3\"", 1000},
                                                                         {"\"12a\"", {}},
                                                                         {"\"\"", {}},
                                                                         {"null", {}},
                                                                         {"true", {}},
                                                                         {"1e300", {}},
                                                                         {"\"nan\"", {}},
                                                                         {"\"inf\"", {}},
                                                                         {"18446744073709551615", {}},
                                                                         {"\"9007199254740993\"", 9007199254740993}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Json::parse(text)->integer(), expected) << text;
    }
    const auto reply = *Json::parse(R"({"data": {"list": [7]}, "big": 3000000000})");
    EXPECT_EQ(reply["data"]["list"][0].text(), "7");
    // Looking past the end of a list gives null, and so does a member of that null, so a long path
    // needs no checks on the way.
    EXPECT_TRUE(reply["data"]["list"][1]["deeper"].isNull());
    // 3000000000 is above 2147483647, the largest signed 32-bit integer, so it gives nothing and
    // does not wrap.
    EXPECT_EQ(reply["big"].smallInteger(), std::nullopt);
}

TEST(Json, DumpsInOrderWithWholeNumbersWholeAndSurvivesBadText) {
    const auto value = Json::object({{"z", 2.0}, {"a", Json::array({1.5, true, nullptr})}, {"t", "₹\xFF"}});
    EXPECT_EQ(value.dump(), "{\"z\":2,\"a\":[1.5,true,null],\"t\":\"₹\uFFFD\"}");
}

TEST(Json, RefusesBadAndBottomlessInputWithoutQuotingIt) {
    std::string error;
    EXPECT_FALSE(Json::parse(R"({"key": "secret)", &error));
    // The message tells where the text broke but must not repeat any of it, as the input may hold
    // secrets.
    EXPECT_THAT(error, testing::AllOf(testing::HasSubstr("line 1"), testing::Not(testing::HasSubstr("secret"))));
    EXPECT_FALSE(Json::parse(""));
    // Well formed but 100,000 lists deep: it is refused, where a parser that calls itself for each
    // level could run out of stack.
    EXPECT_FALSE(Json::parse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Json, MergesMemberByMember) {
    auto value = *Json::parse(R"({"a": {"x": 1, "y": 2}, "b": [1], "c": 3})");
    value.merge(*Json::parse(R"({"a": {"y": null, "z": 5}, "b": [2]})"));
    // The null removes "y", "z" is added, the list is replaced whole and "c" is untouched.
    // Equality ignores the order of members and takes 3 and 3.0 as the same.
    EXPECT_EQ(value, *Json::parse(R"({"c": 3.0, "a": {"x": 1, "z": 5}, "b": [2]})"));
}

TEST(PropertyList, KeepsEveryKindAndRefusesDamage) {
    const auto value = *Json::parse(R"({"n": 11111, "r": 0.5, "s": "<₹&>", "blank": " ", "l": [true, false, {}]})");
    const auto xml = dumpPropertyList(value);
    EXPECT_EQ(parsePropertyList(xml), std::optional(value));
    EXPECT_FALSE(parsePropertyList(xml.substr(0, xml.size() / 2)));
}

TEST(Encoding, MatchesThePublishedExamples) {
    EXPECT_EQ(md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
    for (const auto& [plain, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain);
    }
    // In turn: a length that is no multiple of four, padding in the middle, nothing but padding,
    // and a character outside the alphabet.
    for (const auto* bad : {"Zg=", "Z=g=", "====", "Z!g="}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
    EXPECT_EQ(percentEncode("a+b/₹ ~"), "a%2Bb%2F%E2%82%B9%20~");
    // The first "a" wins, a plus sign means a blank, the empty pair is skipped, and the value of
    // "b" keeps its later equals sign and its broken escapes as they stand.
    EXPECT_EQ(parseQuery("a=1+%2B&&flag&a=2&b=%zz=%4"),
              (std::map<std::string, std::string>{{"a", "1 +"}, {"flag", ""}, {"b", "%zz=%4"}}));
}

TEST(ChannelCipher, IsAes128CfbWithOneRunningStateADirection) {
    // NIST SP 800-38A, F.3.13.
    const auto block = [](const char* hex) {
        CipherBlock bytes;
        std::ranges::copy(hexDecode(hex).value(), bytes.begin());
        return bytes;
    };
    const auto cipher =
        makeChannelCipher(block("2b7e151628aed2a6abf7158809cf4f3c"), block("000102030405060708090a0b0c0d0e0f"));
    const auto plain = *hexDecode("6bc1bee22e409f96e93d7e117393172aae2d8a57");
    Bytes bytes(plain.begin(), plain.end());
    // The 20 bytes go in as 5 and 15, cut inside a block and running past its end at 16, so the
    // state must carry over between the calls.
    cipher->encipher(std::span(bytes).first(5));
    cipher->encipher(std::span(bytes).subspan(5));
    EXPECT_EQ(hexEncode(asText(bytes)), "3b3fd92eb72dad20333449f8e83cfb4ac8a64537");
    // Deciphers in one go with the same object, which works because this direction has a state of
    // its own.
    cipher->decipher(bytes);
    EXPECT_EQ(asText(bytes), plain);
}

TEST(FrameReader, CutsTheSameFramesHoweverTheBytesArrive) {
    // The third byte holds the length of the whole frame, header included: 9 here, and 8 for the
    // second, which is a header alone.
    const Bytes first{2, 0, 9, 0, 1, 0, 1, 0, 42};
    const Bytes second{2, 0, 8, 0, 1, 0, 2, 0};
    Bytes stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        FrameReader reader;
        std::vector<Bytes> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
            // One piece may finish both frames, as when all 17 bytes come at once, so frames are
            // taken until none is left.
            while (const auto frame = reader.next()) {
                frames.push_back(*frame);
            }
        }
        EXPECT_THAT(frames, testing::ElementsAre(first, second)) << piece;
    }
}

} // namespace
} // namespace zandrel
