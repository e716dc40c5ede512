/*
 * Exercises the folder of kept rasters, both through a Painter that fills it and by calling the
 * cache directly. A drawing and its raster give a name, or none if it is not worth keeping; the
 * name is then the file under which pixels are kept and from which they are recalled. The tests
 * compare recalled pixels with painted ones, change what a name depends on, damage kept files and
 * overfill the folder. Each test works in a temporary folder of its own, with the artwork written
 * there before its body runs.
 */
#include "engine/backend/RasterCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* artwork = R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">
  <rect width="600" height="600" fill="#3b1d6e"/>
  <circle cx="300" cy="300" r="240" fill="#ffd166" opacity="0.5"/>
</svg>)";

class RasterCacheTest : public testing::Test {
protected:
    RasterCacheTest() { writeArtwork(artwork); }

    void writeArtwork(std::string_view text) const {
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before a caller reads it or sets its time.
        std::ofstream(artworkPath(), std::ios::binary | std::ios::trunc) << text;
    }
    [[nodiscard]] std::string artworkPath() const { return (scratch_.path() / "art.svg").string(); }
    [[nodiscard]] Path cacheFolder() const { return scratch_.path() / "kept"; }

    /// The artwork, under a box that shows through its translucent circle.
    [[nodiscard]] PicturePtr picture(Size size = {600, 600}) const {
        // The stamp stays 1 whatever the file holds, so a change of artwork can show in a name
        // only through the file itself.
        return std::make_shared<Picture>(size, std::vector<Picture::Layer>{
                                                   {Rect({}, size), BoxStyle{Color::hex(0x102030)}},
                                                   {Rect({}, size), ImageFile{.path = artworkPath(), .stamp = 1}},
                                               });
    }

    struct Painted {
        std::vector<std::uint32_t> pixels;
        bool opaque = false;
    };

    // The pixels are packed without padding, so the row pitch here equals the raster's width; the
    // flag is what the painter reports about opacity.
    static Painted paint(Painter& painter, const Drawing& drawing, const Raster& raster) {
        Painted painted{std::vector<std::uint32_t>(static_cast<std::size_t>(raster.width) *
                                                   static_cast<std::size_t>(raster.height))};
        painted.opaque = painter.paint(drawing, raster, painted.pixels);
        return painted;
    }

    TemporaryFolder scratch_;
};

TEST_F(RasterCacheTest, ALaterStartRecallsWhatAPainterKeptPixelForPixel) {
    const auto kept = picture();
    const Drawing drawing{*kept, {600, 600}};
    const Raster raster = Raster::of(drawing, {{1, 1}});
    Painter keeping;
    // The painter takes ownership of the cache. Its budget of 64 MiB is far above one raster of
    // 600 x 600 at four bytes a pixel, about 1.4 MB, so nothing is let go here.
    keeping.keepRastersIn(std::make_unique<RasterCache>(cacheFolder(), 64 << 20));
    const auto painted = paint(keeping, drawing, raster);
    Painter plain;
    // A painter without a cache gives the reference: keeping a raster must not alter what is
    // painted.
    ASSERT_EQ(paint(plain, drawing, raster).pixels, painted.pixels);
    for (const auto& item : fs::directory_iterator(cacheFolder())) {
        EXPECT_EQ(item.status().permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << "the player's alone: " << item.path();
    }

    // A second cache on the same folder shares no object with the painter's, so it has to arrive
    // at the same name from the drawing alone and find the pixels on disk.
    RasterCache later(cacheFolder(), 64 << 20);
    const auto name = later.nameOf(drawing, raster);
    ASSERT_TRUE(name);
    // Into rows longer than the raster's, as a texture may have.
    const int pitch = raster.width + 7;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(raster.height), 0xdead);
    EXPECT_EQ(later.recall(*name, raster, rows, pitch), painted.opaque);
    for (int row = 0; row < raster.height; ++row) {
        const auto start = rows.begin() + static_cast<std::ptrdiff_t>(row) * pitch;
        ASSERT_TRUE(std::equal(start, start + raster.width,
                               painted.pixels.begin() + static_cast<std::ptrdiff_t>(row) * raster.width))
            << "row " << row;
        ASSERT_EQ(start[raster.width], 0xdeadU) << "row " << row;
    }
    // And kept from such rows, it is recalled into rows of its own width.
    later.keep(*name, raster, rows, pitch, painted.opaque);
    std::vector<std::uint32_t> tight(painted.pixels.size());
    EXPECT_EQ(later.recall(*name, raster, tight, raster.width), painted.opaque);
    EXPECT_EQ(tight, painted.pixels);
}

TEST_F(RasterCacheTest, WhatDecidesThePixelsGivesAnotherNameAndCheapOrCutDrawingsAreNotKept) {
    RasterCache cache(cacheFolder(), 64 << 20);
    const auto base = picture();
    const auto nameOf = [&](const Drawing& drawing, Pose pose = {{1, 1}}) {
        return cache.nameOf(drawing, Raster::of(drawing, pose));
    };
    const auto original = nameOf({*base, {600, 600}});
    ASSERT_TRUE(original);
    // The picture is built anew, so the name must follow from its contents and not from the
    // object's address.
    EXPECT_EQ(nameOf({*picture(), {600, 600}}), original) << "the same drawing, described again";

    const auto larger = picture({700, 600});
    const auto small = picture({300, 300});
    const auto fileless = makePicture({600, 600}, BoxStyle{Color::hex(0x102030)});
    const std::vector<std::pair<std::string, std::optional<std::string>>> others = {
        {"another size", nameOf({*larger, {700, 600}})},
        {"a larger scale", nameOf({*base, {600, 600}}, {{1.25F, 1.25F}})},
        {"greyed", nameOf({*base, {600, 600}, {.grey = true}})},
        {"turned", nameOf({*base, {600, 600}}, {{1, 1}, 30})},
    };
    // A name must exist as well as differ, since a drawing that is not kept would also compare
    // unequal. The names are compared with the original only, not with each other.
    for (const auto& [change, name] : others) {
        EXPECT_TRUE(name && name != original) << change;
    }

    // Each of these departs from the base drawing in one respect, and has to yield no name at all.
    // At scale 1 the small one covers 90,000 pixels against the base's 360,000.
    const std::vector<std::pair<std::string, std::optional<std::string>>> unkept = {
        {"too few pixels to be worth it", nameOf({*small, {300, 300}})},
        {"no picture file", nameOf({*fileless, {600, 600}})},
        {"partly swept", nameOf({*base, {600, 600}, {.sweep = 0.5F}})},
        {"stencilled", nameOf({*base, {600, 600}, {}, {{fileless, {600, 600}, {}}}})},
    };
    for (const auto& [why, name] : unkept) {
        EXPECT_FALSE(name) << why;
    }

    // New artwork under the same name and time is another drawing.
    const auto time = fs::last_write_time(artworkPath());
    // One digit of a colour changes, so the file keeps its length too, and only its bytes tell the
    // two apart.
    writeArtwork(std::string(artwork).replace(std::string_view(artwork).find("#ffd166"), 7, "#ffd167"));
    // Has to follow the write, which sets a new time of its own.
    fs::last_write_time(artworkPath(), time);
    EXPECT_NE(nameOf({*base, {600, 600}}), original);
    fs::remove(artworkPath());
    // The same cache named this drawing before, and must not answer from that once the file has
    // gone.
    EXPECT_FALSE(nameOf({*base, {600, 600}})) << "a file that cannot be read";
}

TEST_F(RasterCacheTest, AFontAddedOrReplacedGivesTextAnotherName) {
    // The player's own font folder stands in for any that fontconfig reads.
    const auto home = scratch_.path() / "home";
    fs::create_directories(home / ".fonts/extra");
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is set, since setenv may invalidate the pointer that getenv returned.
    const std::string restore = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    const auto base = picture();
    const Drawing drawing{*base, {600, 600}};
    // A new cache each time looks at the font folders afresh, as a new start would. The artwork
    // contains no text, and its name is still expected to change with the fonts.
    const auto nameNow = [&] {
        return RasterCache(cacheFolder(), 64 << 20).nameOf(drawing, Raster::of(drawing, {{1, 1}}));
    };
    const auto original = nameNow();
    EXPECT_EQ(nameNow(), original) << "nothing changed";
    const auto inner = home / ".fonts/extra";
    // Adding or replacing a file in a folder moves that folder's time; here it is moved directly,
    // by five seconds, so that a coarse file clock cannot hide the change.
    fs::last_write_time(inner, fs::last_write_time(inner) + std::chrono::seconds(5));
    EXPECT_NE(nameNow(), original) << "a font in a folder within changed";
    // The environment belongs to the whole process, so later tests would otherwise see the scratch
    // home. The checks above are EXPECT, not ASSERT, so that a failure still reaches this point. A
    // HOME that was absent is removed again, as an empty one is not the same.
    if (oldHome) {
        ::setenv("HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

TEST_F(RasterCacheTest, AFileCutShortOrDamagedIsNotRecalled) {
    const auto kept = picture();
    const Drawing drawing{*kept, {600, 600}};
    const Raster raster = Raster::of(drawing, {{1, 1}});
    RasterCache cache(cacheFolder(), 64 << 20);
    const auto name = cache.nameOf(drawing, raster);
    ASSERT_TRUE(name);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        // Each pixel carries its own index under a full alpha byte, so a misplaced one shows; the
        // indices stay far below 2^24 and never reach the alpha.
        pixels[at] = 0xff000000 | static_cast<std::uint32_t>(at);
    }
    const Path file = cacheFolder() / *name;
    // Writes an undamaged file again under the same name and gives its size, so that no damage
    // builds on the one before.
    const auto bytes = [&] {
        cache.keep(*name, raster, pixels, raster.width, true);
        return fs::file_size(file);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"cut short", [&] { fs::resize_file(file, bytes() - 4); }},
        {"one pixel changed",
         [&] {
             const auto size = bytes();
             // Opening for both reading and writing leaves the existing bytes in place; opening
             // for output alone would empty the file.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             stream.seekp(static_cast<std::streamoff>(size / 2));
             stream.put('\x5a');
         }},
        {"longer",
         [&] {
             bytes();
             std::ofstream(file, std::ios::binary | std::ios::app) << "more";
         }},
        {"kept for another size",
         [&] {
             // This file is whole in itself but holds one row fewer than the recall asks for, so
             // the size it was kept with has to be checked too.
             const Raster other{.width = raster.width, .height = raster.height - 1};
             cache.keep(*name, other, pixels, raster.width, true);
         }},
    };
    std::vector<std::uint32_t> recalled(pixels.size());
    for (const auto& [damage, apply] : damages) {
        bytes();
        // Recalled intact first, so that the refusal below can only come from the damage.
        ASSERT_EQ(cache.recall(*name, raster, recalled, raster.width), true) << damage;
        ASSERT_EQ(recalled, pixels);
        apply();
        EXPECT_FALSE(cache.recall(*name, raster, recalled, raster.width)) << damage;
    }
}

TEST_F(RasterCacheTest, TheFolderKeepsWithinItsBudgetLettingGoWhatWasUsedLongestAgo) {
    const Raster raster{.width = 512, .height = 512};
    const std::size_t bytes = 512 * 512 * 4;
    // The budget is two and a half rasters: two take 2,097,152 of its 2,621,440 bytes, and a third
    // would bring them to 3,145,728, so one must go.
    RasterCache cache(cacheFolder(), bytes * 5 / 2);
    const std::vector<std::uint32_t> pixels(bytes / 4, 0xff336699);
    const auto keep = [&](const std::string& name, int secondsAgo) {
        cache.keep(name, raster, pixels, raster.width, true);
        // Files written moments apart could share a time, so each is dated back explicitly to give
        // a clear order of use.
        fs::last_write_time(cacheFolder() / name, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    };
    const std::string first(32, 'a');
    const std::string second(32, 'b');
    const std::string third(32, 'c');
    keep(first, 30);
    keep(second, 20);
    std::vector<std::uint32_t> recalled(pixels.size());
    // Recalling has to renew the time of the first, 30 seconds old until now, which leaves the
    // second, at 20, as the oldest when the third arrives.
    ASSERT_TRUE(cache.recall(first, raster, recalled, raster.width)) << "and so used last";
    keep(third, 0);

    std::vector<std::string> left;
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(cacheFolder())) {
        left.push_back(entry.path().filename().string());
        total += entry.file_size();
    }
    // A directory is listed in no particular order. Comparing the full list also shows that no
    // other file stays behind in the folder.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector{first, third}));
    EXPECT_LE(total, bytes * 5 / 2);
    EXPECT_FALSE(cache.recall(second, raster, recalled, raster.width));
}

} // namespace
} // namespace zandrel
