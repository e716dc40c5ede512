/*
 * Pins down the bytes of the wire format, from single values and text up to records, counted lists
 * and extension blocks. Most tests write a packet, compare its bytes as hex and read it back,
 * often after cutting its tail, to show what a reader makes of a short body. The expected strings
 * are the format itself, so a change to a field's order or width shows up here.
 */
#include "engine/io/Bytes.h"
#include "protocol/CMD_Struct.h"
#include "protocol/Codec.h"
#include "protocol/ExtensionBlock.h"

namespace zandrel {
namespace {

// Each byte gives two digits, so the 8-byte header fills the first 16 characters and substr(16)
// starts at the body.
std::string hexOf(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string hexOf(const OutPutStream& out) {
    return hexOf(out.build());
}

/// The packet with only the first `bodySize` bytes of its body.
InputStream cutTo(const OutPutStream& out, std::size_t bodySize) {
    // The header is kept as it was, so its size field still states the uncut packet. `bodySize`
    // must not exceed the real body.
    return InputStream(out.build().first(PacketHeader::size + bodySize));
}

TEST(OutPutStream, WritesTheHeaderAndEveryFieldTypeLittleEndian) {
    OutPutStream out(30);
    // The first command numbers stay: the second call changes nothing, and the header below holds
    // 100 (6400) and 510 (fe01).
    out.setcmdinfo(100, 510);
    out.setcmdinfo(1, 1);
    out.pushbool(true);
    out.pushbyte(200);
    out.pushword(0x1234);
    out.pushshort(-2);
    out.pushint(-3);
    out.pushdword(7);
    out.pushfloat(1.5F);
    out.pushdouble(-2.0);
    out.pushscore(0x0102030405060708);
    // The size word 2a00 is 42: 8 bytes of header and the 34 of body that were pushed, not the 30
    // given to the constructor.
    EXPECT_EQ(hexOf(out), "02002a006400fe01"
                          "01c83412fefffdffffff070000000000c03f00000000000000c00807060504030201");

    InputStream in(out.build());
    // getlen counts the body alone, while getcurlen is the reading position and starts at 8, just
    // behind the header.
    EXPECT_EQ(std::tuple(in.getmain(), in.getsub(), in.getlen(), in.getcurlen()), std::tuple(100, 510, 34, 8));
    EXPECT_EQ(in.readbool(), true);
    EXPECT_EQ(in.readbyte(), 200);
    EXPECT_EQ(in.readword(), 0x1234);
    EXPECT_EQ(in.readshort(), -2);
    EXPECT_EQ(in.readint(), -3);
    EXPECT_EQ(in.readdword(), 7U);
    EXPECT_EQ(in.readfloat(), 1.5F);
    EXPECT_EQ(in.readdouble(), -2.0);
    EXPECT_EQ(in.readscore(), 0x0102030405060708);
    // Reading past the end gives nothing and does not throw.
    EXPECT_EQ(in.readbyte(), std::nullopt);
    EXPECT_EQ(in.readstring(), std::nullopt);
}

TEST(OutPutStream, NeverSendsASizeThatDisagreesWithTheBody) {
    EXPECT_EQ(hexOf(OutPutStream(3, 4)), "0200080003000400");

    // A declared size is a minimum: one byte pushed into a body of 4 is filled up with zeros,
    // giving 12 in all (0c00). The next case pushes two bytes into a body of 1, and the size grows
    // to 10 (0a00).
    OutPutStream underfilled(3, 4, 4);
    underfilled.pushbyte(9);
    EXPECT_EQ(hexOf(underfilled), "02000c000300040009000000");

    OutPutStream overfilled(3, 4, 1);
    overfilled.pushword(9);
    EXPECT_EQ(hexOf(overfilled), "02000a00030004000900");

    // The size field has 16 bits and counts the header, so 65527 + 8 = 65535 is the largest
    // packet. The text of 40000 characters below would need 80000 bytes.
    EXPECT_NO_THROW(OutPutStream(65527));
    EXPECT_THROW(OutPutStream(65528), std::length_error);
    EXPECT_THROW(overfilled.pushstring("", 40000), std::length_error);
}

TEST(WireText, IsUtf16CutAtAWholeCharacter) {
    struct Case {
        const char* text;
        const char* field;
        const char* readBack;
    };
    // A field of 3 units is 6 bytes, filled up with zeros. Text that fills it has no closing zero,
    // as "abcd" shows. The emoji takes two units: after "a" it fits, after "ab" only one is left,
    // so it is dropped whole and not halved.
    for (const auto& [text, field, readBack] : {
             Case{"", "000000000000", ""},
             Case{" a", "200061000000", " a"},
             Case{"abcd", "610062006300", "abc"},
             Case{"₹न", "b92028090000", "₹न"},
             Case{"a😀", "61003dd800de", "a😀"},
             Case{"ab😀", "610062000000", "ab"},
             Case{"\xff", "fdff00000000", "\uFFFD"},
         }) {
        OutPutStream out;
        out.pushstring(text, 3);
        EXPECT_EQ(hexOf(out).substr(16), field) << text;
        EXPECT_EQ(InputStream(out.build()).readstring(3), readBack);
    }
    // A zero unit ends the text, whatever follows it.
    EXPECT_EQ(decodeWireText(Bytes{'a', 0, 0, 0, 'b', 0}), "a");
    // A high surrogate without its partner becomes one U+FFFD and the "b" after it survives. At
    // the end, the lone surrogate and the odd byte 7 give a single U+FFFD together.
    EXPECT_EQ(decodeWireText(Bytes{0x3d, 0xd8, 'b', 0, 0x3d, 0xd8, 7}), "\uFFFDb\uFFFD");
}

TEST(SharedRecords, HaveTheSizesAndOffsetsThatTheServersUse) {
    static_assert(wireSize<SYSTEMTIME> == 16 && wireSize<tagMobileUserInfoHead> == 101);
    static_assert(wireSize<tagMobileUserScore> == 44 && wireSize<tabTableStatus> == 6);
    static_assert(wireSize<tagUserStatus> == 5 && wireSize<tagAccountMessage> == 106);

    const auto bodyAt = [](const OutPutStream& out, std::size_t offset, std::size_t size) {
        return hexOf(out.build().subspan(PacketHeader::size + offset, size));
    };
    const tagGameServer room{
        .wKindID = 57, .wServerPort = 7001, .lEnterScore = 800, .szServerAddr = "h", .dwSetPlayerCount = 6};
    // Two equal records show the record's size as well: the second wKindID (3900) starts at 203,
    // right after the four bytes of dwSetPlayerCount. The "h" at 260 is the second record's
    // address, at offset 57 within it.
    const auto rooms = makePacket(1, 1, room, room);
    EXPECT_EQ(bodyAt(rooms, 0, 2), "3900");
    EXPECT_EQ(bodyAt(rooms, 14, 2), "591b");
    EXPECT_EQ(bodyAt(rooms, 25, 8), "2003000000000000");
    EXPECT_EQ(bodyAt(rooms, 199, 6), "060000003900");
    EXPECT_EQ(bodyAt(rooms, 260, 4), "68000000");
    EXPECT_EQ(bodyAt(makePacket(1, 1, tagAccountMessage{.CoinExpire = {.wYear = 2025}}), 74, 2), "e907");

    // 405 is one byte short of two records of 203, so the second is dropped whole. The huge count
    // does no harm, as reading ends with the body.
    InputStream cut = cutTo(rooms, 405);
    const auto read = readRecords<tagGameServer>(cut, 0xFFFFFFFF);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].szServerAddr, "h");
    EXPECT_EQ(read[0].dwSetPlayerCount, 6U);
}

// Laid out as 8 bytes of score, 4 of cards, 2 of extra, then text to the end of the body. The text
// has neither length nor closing zero, so nothing can follow it.
struct Hand {
    std::int64_t lScore{};
    std::array<std::array<std::uint8_t, 2>, 2> cbCards{};
    std::optional<std::uint16_t> wExtra;
    std::string szNote;

    static constexpr auto fields =
        descriptors(field("lScore", &Hand::lScore), field("cbCards", &Hand::cbCards), field("wExtra", &Hand::wExtra),
                    field("szNote", &Hand::szNote, restOfBody));
};

TEST(Codec, ToleratesACutTailButNeverInventsANumber) {
    const auto out = makePacket(3, 9, Hand{-5, {{{1, 2}, {3, 4}}}, 7, "hi"});
    EXPECT_EQ(hexOf(out).substr(16), "fbffffffffffffff01020304070068006900");

    // Of the 18 bytes, 17 end inside the "i", and the half character is dropped.
    InputStream inText = cutTo(out, 17);
    const auto hand = read_netdata<Hand>(inText);
    EXPECT_EQ(std::tuple(hand.lScore, hand.cbCards[1][0], hand.wExtra, hand.szNote), std::tuple(-5, 3, 7, "h"));

    // 11 bytes end after the third card, so the fourth reads as 0 and the optional word as absent.
    InputStream inArray = cutTo(out, 11);
    const auto shortHand = read_netdata<Hand>(inArray);
    EXPECT_THAT(shortHand.cbCards[1], testing::ElementsAre(3, 0));
    EXPECT_EQ(shortHand.wExtra, std::nullopt);

    // 7 bytes end inside lScore. A partial number would be a wrong one, so this throws.
    InputStream inNumber = cutTo(out, 7);
    EXPECT_THROW(read_netdata<Hand>(inNumber), TruncatedPacket);
}

struct Page {
    // Must come before `seats` in the descriptors, since the count has to be read before the list
    // it limits.
    std::int32_t nResultNum{};
    std::vector<tagUserStatus> seats;

    static constexpr auto fields =
        descriptors(field("nResultNum", &Page::nResultNum), countedField("seats", &Page::seats, &Page::nResultNum));
};

TEST(Codec, ACountedListStopsAtItsCountOrAtTheEndOfTheBody) {
    for (const auto& [count, expected] : {std::pair(-1, 0U), {1, 1U}, {2, 2U}, {2'000'000'000, 2U}}) {
        // Both seats are written whatever the count says. The extra byte at the end is less than
        // the 5 bytes of a seat, so even the count of two thousand million gives 2, and a negative
        // count gives none.
        const auto out = makePacket(1, 1, Page{count, {{}, {}}}, std::uint8_t{1});
        InputStream in(out.build());
        EXPECT_EQ(read_netdata<Page>(in).seats.size(), expected) << count;
    }
}

TEST(ExtensionBlocks, AreReadUpToTheLastSmallOneOrToTypeZero) {
    OutPutStream out;
    pushTextBlock(out, 5, "sign", 6);
    pushTextBlock(out, 6, "x", 1);
    const auto textsOf = [](const OutPutStream& packet) {
        InputStream in(packet.build());
        std::string texts;
        // Stops when no header is returned, at the end of the body or at a block of type 0.
        while (const auto block = readBlockHeader(in)) {
            texts += fmt::format("{}={};", block->type, readBlockText(in, *block).value_or("?"));
        }
        return texts;
    };
    EXPECT_EQ(textsOf(out), "5=sign;6=x;");
    // The block of type 0 closes the list, so block 7 behind it must not show up.
    pushTextBlock(out, 0, "", 0);
    pushTextBlock(out, 7, "never", 5);
    EXPECT_EQ(textsOf(out), "5=sign;6=x;");
}

} // namespace
} // namespace zandrel
