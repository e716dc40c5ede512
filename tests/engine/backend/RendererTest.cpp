#include "engine/backend/Painter.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/HeldMemory.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Box.h"
#include "engine/scene/Clip.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>

#include <fstream>
#include <set>

namespace zandrel {
namespace {

constexpr Color red = Color::hex(0xff0000);
constexpr Color blue = Color::hex(0x0000ff);

/// The largest difference of a channel between two pictures; 255 when their sizes differ.
int worstDifference(const Screenshot& one, const Screenshot& other) {
    int worst = one.pixels.size() == other.pixels.size() ? 0 : 255;
    for (std::size_t pixel = 0; worst < 255 && pixel < one.pixels.size(); ++pixel) {
        const Color& a = one.pixels[pixel];
        const Color& b = other.pixels[pixel];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return worst;
}

/// A box that counts how often it is drawn.
class CountedBox : public Box {
public:
    using Box::Box;
    int draws = 0;

protected:
    void draw(Canvas& canvas, const DrawState& state) override {
        ++draws;
        Box::draw(canvas, state);
    }
};

class RendererTest : public EngineTest {
protected:
    RendererTest() { stage().setWindowSize({480, 270}); }

    /// 400 by 400: red, but blue in its top left quarter.
    static PicturePtr marked() {
        return std::make_shared<Picture>(
            Size(400, 400),
            std::vector<Picture::Layer>{{{0, 0, 400, 400}, BoxStyle{red}}, {{0, 200, 200, 200}, BoxStyle{blue}}});
    }

    /// How far what the window shows is from what a whole frame draws: the window is read before the whole frame is
    /// drawn into it.
    static int differenceFromAWholeFrame() {
        const auto shown = backend().shown();
        return worstDifference(shown, backend().capture());
    }

    /// The first letters of the colours around (500, 500), clockwise from the top left.
    static std::string quarters() {
        const auto shot = backend().capture();
        std::string letters;
        for (const Vec2 point : {Vec2(400, 600), Vec2(600, 600), Vec2(600, 400), Vec2(400, 400)}) {
            const Color color = shot.at(point);
            letters += color == red ? 'r' : color == blue ? 'b' : color == colors::black ? '.' : '?';
        }
        return letters;
    }
};

TEST_F(RendererTest, PicturesTurnFlipAndSweepTheRightWay) {
    const std::vector<std::pair<std::string, std::function<void(Progress&)>>> cases = {
        {"brrr", [](auto&) {}},
        {"rbrr", [](auto& node) { node.setRotation(90); }},
        {"rbrr", [](auto& node) { node.setScale(-1, 1); }},
        {"rrrb", [](auto& node) { node.setScale(1, -1); }},
        {"rrrb", [](auto& node) { node.setFlipY(true); }},
        {"....", [](auto& node) { node.setScale(0); }},
        {"....", [](auto& node) { node.setPercent(0); }},
        {".r..", [](auto& node) { node.setPercent(25); }},
        {"b.rr", [](auto& node) { node.setPercent(75), node.setReversed(true); }},
        {"b..r", [](auto& node) { node.setPercent(50), node.setKind(Progress::Kind::Bar); }},
        {".rrr", [](auto& node) { node.setColor(red); }},
    };
    for (const auto& [expected, change] : cases) {
        auto* node = scene().add<Progress>(marked());
        node->setPosition(500, 500);
        node->setPercent(100);
        change(*node);
        EXPECT_EQ(quarters(), expected);
        node->removeFromParent();
    }
}

TEST_F(RendererTest, ClipsNestAndStencilsCutFillsAndPicturesAlike) {
    auto* outer = scene().add<ClipNode>(Size(500, 1000));
    auto* round = outer->add<ClipNode>(Size(400, 400));
    round->setPosition(300, 300);
    round->setCorner(BoxStyle::round);
    round->add<ColorLayer>(red, Size(400, 400));
    round->add<Sprite>(marked())->setPosition(200, 400);
    scene().add<ColorLayer>(blue, Size(200, 200))->setPosition(500, 300);
    EXPECT_EQ(quarters(), "r.br");
    const auto shot = backend().capture();
    EXPECT_EQ(shot.at({320, 320}), colors::black);
    EXPECT_EQ(shot.at({320, 680}), colors::black);
}

TEST_F(RendererTest, ATranslucentBoxKeepsItsColourAndHidesItsShadow) {
    scene().add<ColorLayer>(colors::white);
    const BoxStyle glass{.fill = Color{255, 0, 0, 128}, .corner = 20, .shadow = {40, {0, -20}, colors::black}};
    scene().add<Box>(glass, Size(400, 400))->setPosition(500, 500);
    const auto shot = backend().capture();
    EXPECT_NEAR(shot.at({500, 310}).r, 255, 3);
    EXPECT_NEAR(shot.at({500, 310}).g, 127, 3);
    EXPECT_LT(shot.at({500, 290}).r, 100);
}

TEST_F(RendererTest, ALargeTranslucentFillBlendsAsSdlWould) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    const auto beneath = backend().capture();
    for (const Color mask : {Color{0, 0, 0, 199}, Color{255, 240, 10, 77}, Color{18, 200, 90, 1}}) {
        auto* layer = scene().add<ColorLayer>(mask);
        const auto blended = backend().capture();
        layer->removeFromParent();

        // What SDL's own blend of the same fill makes of the same pixels.
        auto pixels = beneath.pixels;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), beneath.width, beneath.height, 32,
                                                                  beneath.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* window = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, mask.r, mask.g, mask.b, mask.a);
        SDL_RenderFillRect(sdl, nullptr);
        SDL_RenderFlush(sdl);
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_RGBA32, 0);
        Screenshot sdlShot{beneath.width, beneath.height, {}};
        const auto* first = static_cast<const Color*>(expected->pixels);
        sdlShot.pixels.assign(first, first + beneath.pixels.size());
        EXPECT_EQ(worstDifference(blended, sdlShot), 0) << int(mask.a);
        SDL_FreeSurface(expected);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(window);
        SDL_FreeSurface(surface);
    }
}

TEST_F(RendererTest, ARadialPaintCentresWhereItIsPlacedHoldsItsFirstColourAndEndsAtItsRing) {
    scene().add<ColorLayer>(red);
    // Centred a quarter of the way in from the top left; a ring half as wide and a quarter as high as the box.
    const BoxStyle placed{.fill = parsePaint("radial #fff 40% #000 at 25% 25% 50% 25%")};
    scene().add<Box>(placed, Size(800, 800))->setPosition(500, 500);
    const auto shot = backend().capture();
    EXPECT_GT(shot.at({300, 700}).r, 245);
    EXPECT_GT(shot.at({440, 700}).r, 245);
    EXPECT_NEAR(shot.at({300, 550}).r, 106, 12);
    EXPECT_LT(shot.at({300, 450}).r, 10);
    EXPECT_LT(shot.at({720, 700}).r, 10);

    for (const auto* faulty :
         {"radial #fff #000 at 50%", "radial #fff #000 at 50% 50% 0%", "radial #fff #000 50%", "#fff 100% #000"}) {
        EXPECT_THROW(parsePaint(faulty), std::runtime_error) << faulty;
    }
    EXPECT_EQ(parsePaint("radial #fff #000"), Paint(colors::white, colors::black, Paint::Kind::Radial));
}

TEST_F(RendererTest, AFlatPictureIsFilledWithNoTextureAndLooksAsBefore) {
    const auto flat = makePicture({400, 400}, BoxStyle{red});
    auto* plain = scene().add<Sprite>(flat);
    plain->setPosition(300, 300);
    auto* faded = scene().add<Sprite>(flat);
    faded->setPosition(700, 300);
    faded->setOpacity(128);
    auto* tinted = scene().add<Sprite>(flat);
    tinted->setPosition(300, 700);
    tinted->setColor(Color::hex(0x00ff00));
    backend().render();
    EXPECT_EQ(backend().textureCount(), 0U);

    auto* turned = scene().add<Sprite>(flat);
    turned->setPosition(700, 700);
    turned->setRotation(45);
    const auto shot = backend().capture();
    EXPECT_EQ(shot.at({300, 300}), red);
    EXPECT_NEAR(shot.at({700, 300}).r, 128, 2);
    EXPECT_EQ(shot.at({300, 700}), colors::black);
    EXPECT_EQ(shot.at({700, 700}), red);
    EXPECT_EQ(backend().textureCount(), 1U);
}

TEST_F(RendererTest, APanelPaintedShortAndWidenedLooksAsOnePaintedWhole) {
    stage().setWindowSize({960, 540});
    const Color gold = Color::hex(0xffe08a);
    const Shadow shadow{.blur = 24, .offset = {6, -10}, .color = Color::hex(0x000000a0)};
    const std::vector<BoxStyle> styles{
        {.fill = Paint(Color::hex(0x2e1a5e), Color::hex(0x1d1040)), .corner = 40, .edge = {4, gold}, .shadow = shadow},
        {.fill = Color::hex(0x0d0720c8), .corner = BoxStyle::round, .edge = {2, gold}, .shadow = shadow},
        {.fill = Paint(red, blue, Paint::Kind::Horizontal), .corner = 12, .edge = {3, gold}},
        {.fill = Color::hex(0x17935f), .corner = 40, .edge = {4, Paint(gold, blue)}, .shadow = shadow},
        {.fill = Paint(Color::hex(0x2e1a5e), Color::hex(0x1d1040)), .edge = {8, gold}},
        {.fill = Paint(red, blue, Paint::Kind::Radial), .corner = 40, .shadow = shadow},
    };
    for (const auto& style : styles) {
        const Size size(1500, 700);
        const auto shown = [&](PicturePtr picture) {
            scene().removeAllChildren();
            scene().add<Sprite>(std::move(picture))->setPosition(960, 540);
            return backend().capture();
        };
        const auto pieced = shown(makePicture(size, style));
        // A second layer that paints nothing makes it a picture that is painted whole.
        const auto whole = shown(std::make_shared<Picture>(
            size, std::vector<Picture::Layer>{{Rect({}, size), style}, {Rect({}, size), BoxStyle{}}}));
        EXPECT_LE(worstDifference(pieced, whole), 2) << style.corner;
    }
}

TEST_F(RendererTest, PicturesPaintedSideBySideAreThoseOfPaintingThemOneAfterAnother) {
    const Color gold = Color::hex(0xffe08a);
    const auto text = [](std::string words, bool bold) {
        return makePicture({420, 90},
                           TextBlock{.spans = {{.text = std::move(words)}}, .style = {.size = 40, .bold = bold}});
    };
    // Vector files, one with text of its own, each shown by two pictures: the threads share the files and the fonts.
    const TemporaryFolder folder;
    const auto file = [&](const char* name, Size size, std::string_view document) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << document;
        return ImageFile{.path = path.string(), .stamp = 1, .region = Rect({}, size)};
    };
    const auto banner =
        file("banner.svg", {500, 200}, R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="200">
      <rect width="500" height="200" rx="30" fill="#3b1d6e"/>
      <text x="250" y="90" font-family="Noto Sans" font-size="48" font-weight="bold" text-anchor="middle"
            fill="#ffd166">Points Rummy</text>
      <text x="250" y="160" font-family="Noto Sans" font-size="36" text-anchor="middle" fill="white">13 cards</text>
    </svg>)");
    const auto glow = file("glow.svg", {300, 300}, R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">
      <circle cx="150" cy="150" r="140" fill="#ffd166" opacity="0.6"/>
    </svg>)");
    const std::vector<PicturePtr> pictures{
        text("Winner of the table", true),
        text("\u0924\u093e\u0932\u093f\u0915\u093e \u0915\u093e \u0935\u093f\u091c\u0947\u0924\u093e", false),
        text("Drop", false),
        text("Declare", true),
        text("\u0921\u094d\u0930\u0949\u092a", true),
        text("\u20b9 1,250.00", false),
        // A character of no font's, drawn as a box of its code.
        text("Ace \U0010fffd", false),
        makePicture({500, 200}, banner),
        makePicture({250, 100}, banner),
        makePicture({300, 300}, glow),
        makePicture({150, 150}, glow),
        makePicture({1500, 700}, BoxStyle{.fill = Paint(red, blue),
                                          .corner = 40,
                                          .edge = {4, gold},
                                          .shadow = {.blur = 24, .offset = {6, -10}, .color = Color::hex(0x000000a0)}}),
        makePicture({300, 300}, BoxStyle{.fill = Paint(red, blue, Paint::Kind::Radial), .corner = BoxStyle::round}),
        makePicture({120, 120}, Symbol{.text = "star"}),
        marked(),
        // Glyphs are drawn by several threads at once, colour ones as well, and a decorated line by one at a time.
        makePicture({160, 160}, Symbol{.kind = Symbol::Kind::Emoji, .text = "\U0001fa99"}),
        makePicture({90, 90}, Symbol{.kind = Symbol::Kind::Emoji, .text = "\u2728"}),
        makePicture({420, 90}, TextBlock{.spans = {{.text = "Won ", .color = gold},
                                                   {.text = "\u20b9500", .size = 48, .bold = true, .underline = true}},
                                         .style = {.size = 40}}),
        makePicture({420, 90}, TextBlock{.spans = {{.text = "Points Rummy"}},
                                         .style = {.size = 44,
                                                   .bold = true,
                                                   .fill = Paint(gold, red),
                                                   .outline = {3, blue},
                                                   .shadow = {.offset = {2, -3}, .color = Color::hex(0x00000080)}}}),
    };
    std::vector<Drawing> drawings;
    for (const auto& picture : pictures) {
        drawings.push_back({*picture, picture->size()});
    }
    for (const auto& picture : pictures) {
        if (picture->layers().size() == 1 && !std::holds_alternative<BoxStyle>(picture->layers().front().content)) {
            drawings.push_back({*picture, picture->size() * 0.75F});
        }
    }
    // Cut by a circle, and turned.
    drawings.push_back(
        {*pictures[2], {600, 300}, {}, {{makePicture({300, 300}, BoxStyle{red, BoxStyle::round}), {300, 300}, {}}}});
    Painter alone;
    Painter together;
    std::vector<std::vector<std::uint32_t>> pixels(drawings.size());
    std::vector<PaintJob> jobs;
    for (std::size_t each = 0; each < drawings.size(); ++each) {
        jobs.push_back(
            {drawings[each], Raster::of(drawings[each], {{1.5F, 1.5F}, each == drawings.size() - 1 ? 30.0F : 0.0F})});
    }
    // Half have their pixels from the start, and half are given them while the first are painted.
    const auto give = [&](PaintJob& job) {
        auto& mine = pixels[static_cast<std::size_t>(&job - jobs.data())];
        mine.resize(static_cast<std::size_t>(job.raster.width) * static_cast<std::size_t>(job.raster.height));
        job.pixels = mine;
    };
    for (std::size_t each = 0; each < jobs.size(); each += 2) {
        give(jobs[each]);
    }
    together.paintAll(jobs, [&](PaintJob& job) {
        if (job.pixels.empty()) {
            give(job);
        }
    });
    for (const auto& job : jobs) {
        std::vector<std::uint32_t> theirs(job.pixels.size());
        const bool opaque = alone.paint(job.drawing, job.raster, theirs);
        EXPECT_EQ(job.opaque, opaque);
        EXPECT_TRUE(std::ranges::equal(job.pixels, theirs)) << job.raster.width << " x " << job.raster.height;
        EXPECT_TRUE(std::ranges::any_of(theirs, [](std::uint32_t pixel) { return pixel != 0; }));
    }

    // Pixels that cannot be had stop the painting, once what was started is done; the next batch is painted whole.
    std::ranges::for_each(pixels, [](auto& each) { std::ranges::fill(each, 0); });
    std::size_t given = 0;
    EXPECT_THROW(together.paintAll(jobs,
                                   [&](PaintJob&) {
                                       if (++given == jobs.size() / 2) {
                                           throw std::runtime_error("no texture");
                                       }
                                   }),
                 std::runtime_error);
    together.paintAll(jobs);
    for (const auto& job : jobs) {
        std::vector<std::uint32_t> theirs(job.pixels.size());
        alone.paint(job.drawing, job.raster, theirs);
        EXPECT_TRUE(std::ranges::equal(job.pixels, theirs)) << job.raster.width << " x " << job.raster.height;
    }
}

/// How far apart two pictures of ARGB that is not premultiplied are, as their premultiplied channels.
int premultipliedDifference(std::span<const std::uint32_t> one, std::span<const std::uint32_t> other) {
    int worst = one.size() == other.size() ? 0 : 255;
    for (std::size_t pixel = 0; worst < 255 && pixel < one.size(); ++pixel) {
        const auto channel = [](std::uint32_t argb, int shift) {
            const auto alpha = static_cast<int>(argb >> 24);
            return shift == 24 ? alpha : (static_cast<int>(argb >> shift & 255) * alpha + 127) / 255;
        };
        for (const int shift : {0, 8, 16, 24}) {
            worst = std::max(worst, std::abs(channel(one[pixel], shift) - channel(other[pixel], shift)));
        }
    }
    return worst;
}

TEST_F(RendererTest, AVeryLargePictureIsPaintedInBandsAsPaintedWholeAndTheSameOnAnyNumberOfThreads) {
    const Color gold = Color::hex(0xffe08a);
    const TemporaryFolder folder;
    const auto path = folder.path() / "glow.svg";
    // A group with an opacity is painted apart from the rest and then laid on it.
    std::ofstream(path, std::ios::binary) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">
      <defs><linearGradient id="dusk" x2="0" y2="1"><stop offset="0" stop-color="#3b1d6e"/>
          <stop offset="1" stop-color="#ffd166"/></linearGradient></defs>
      <rect width="960" height="540" fill="url(#dusk)"/>
      <g opacity="0.6"><circle cx="480" cy="270" r="200" fill="#ee5a5f"/><circle cx="600" cy="300" r="150" fill="white"/></g>
      <ellipse cx="300" cy="250" rx="220" ry="60" fill="#17935f" transform="rotate(-25 300 250)"/>
    </svg>)svg";
    const auto glow = makePicture({960, 540}, ImageFile{.path = path.string(), .stamp = 1, .region = {0, 0, 960, 540}});
    const auto sky = pictures().get("theme/night.svg");
    ASSERT_TRUE(sky);
    const Shadow shadow{.blur = 24, .offset = {6, -10}, .color = Color::hex(0x000000a0)};
    // A second layer keeps a panel from being painted short and widened.
    const auto panel = std::make_shared<Picture>(
        Size(1600, 900),
        std::vector<Picture::Layer>{
            {{0, 0, 1600, 900},
             BoxStyle{.fill = Color::hex(0x2e1a5ec8), .corner = 40, .edge = {4, gold}, .shadow = shadow}},
            {{200, 200, 1200, 500},
             BoxStyle{.fill = Paint(red, blue, Paint::Kind::Radial), .corner = BoxStyle::round}}});
    const auto words =
        makePicture({1800, 1000}, TextBlock{.spans = {{.text = "Points Rummy \u0930\u092e\u0940"}},
                                            .style = {.size = 220, .bold = true, .fill = Paint(gold, red)}});
    const auto circle = makePicture({900, 900}, BoxStyle{red, BoxStyle::round});
    struct Case {
        const char* what;
        Drawing drawing;
        Pose pose;
    };
    const std::vector<Case> cases{
        {"the night sky", {*sky, sky->size()}, {{1, 1}}},
        {"the night sky, enlarged", {*sky, sky->size()}, {{1.07F, 1.07F}}},
        {"a vector file with groups", {*glow, {1800, 1000}}, {{1.2F, 1.2F}}},
        {"a translucent panel", {*panel, panel->size()}, {{1.3F, 1.3F}}},
        {"text", {*words, words->size()}, {{1.2F, 1.2F}}},
        {"turned", {*glow, glow->size()}, {{2, 2}, 17}},
        {"flipped and grey", {*sky, sky->size(), {.grey = true, .flipX = true, .flipY = true}}, {{1, 1}}},
        {"swept", {*panel, panel->size(), {.sweep = -0.35F}}, {{1.3F, 1.3F}}},
        {"cut by a stencil",
         {*glow, {1600, 900}, {}, {{circle, circle->size(), Transform::of({350, 0})}}},
         {{1.3F, 1.3F}}},
    };
    Painter one(0);
    Painter crew;
    for (const auto& [what, drawing, pose] : cases) {
        const Raster raster = Raster::of(drawing, pose);
        const auto size = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height);
        // An icon that covers nothing leaves the picture as it was, painted whole: icons are drawn by one thread at a
        // time.
        auto layers = drawing.picture.layers();
        layers.push_back({{}, Symbol{.text = "star"}});
        const Picture unbanded(drawing.picture.size(), std::move(layers));
        std::vector<std::uint32_t> whole(size);
        const bool opaque = one.paint({unbanded, drawing.size, drawing.options, drawing.stencils}, raster, whole);
        ASSERT_TRUE(std::ranges::any_of(whole, [](std::uint32_t pixel) { return pixel != 0; })) << what;

        // On the caller's thread alone, band after band.
        std::vector<std::uint32_t> banded(size, 0xdeadbeef);
        EXPECT_EQ(one.paint(drawing, raster, banded), opaque) << what;
        // Cairo rounds a transform that is not whole pixels about the middle of what a band draws, which is a step
        // of rounding off here and there; and unpremultiplying and premultiplying again is another.
        EXPECT_LE(premultipliedDifference(banded, whole), 2) << what;

        // Side by side, and in a batch beside a picture of text, given its pixels once the first are painted, in
        // rows longer than the picture is wide.
        std::vector<std::uint32_t> alone(size, 0xdeadbeef);
        EXPECT_EQ(crew.paint(drawing, raster, alone), opaque) << what;
        EXPECT_TRUE(alone == banded) << what;
        const int pitch = raster.width + 3;
        std::vector<std::uint32_t> given(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(raster.height),
                                         0xdeadbeef);
        const auto label = makePicture({300, 60}, TextBlock{.spans = {{.text = what}}, .style = {.size = 32}});
        const Raster labelRaster = Raster::of({*label, label->size()}, {{1, 1}});
        std::vector<std::uint32_t> small(static_cast<std::size_t>(labelRaster.width) *
                                         static_cast<std::size_t>(labelRaster.height));
        std::vector<PaintJob> jobs{{.drawing = {*label, label->size()}, .raster = labelRaster},
                                   {.drawing = drawing, .raster = raster}};
        crew.paintAll(jobs,
                      [&](PaintJob& job) { job.pixels = &job == &jobs[1] ? std::span(given) : std::span(small); });
        EXPECT_EQ(jobs[1].opaque, opaque) << what;
        bool same = true;
        for (std::size_t row = 0; row < static_cast<std::size_t>(raster.height); ++row) {
            const auto width = static_cast<std::size_t>(raster.width);
            same = same && std::ranges::equal(std::span(given).subspan(row * static_cast<std::size_t>(pitch), width),
                                              std::span(banded).subspan(row * width, width));
        }
        EXPECT_TRUE(same) << what;
    }
    // What the window shows behind every screen is as it was painted whole.
    const Raster window = Raster::of({*sky, sky->size()}, {{1, 1}});
    std::vector<std::uint32_t> banded(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height));
    std::vector<std::uint32_t> whole(banded.size());
    crew.paint({*sky, sky->size()}, window, banded);
    auto layers = sky->layers();
    layers.push_back({{}, Symbol{.text = "star"}});
    one.paint({Picture(sky->size(), std::move(layers)), sky->size()}, window, whole);
    EXPECT_TRUE(banded == whole);
}

TEST_F(RendererTest, WhatGrowsBorrowsATextureAndTurnsSharpAtRest) {
    auto* label = scene().add<Label>("Winner");
    label->setPosition(500, 500);
    backend().render();
    label->runAction(act::scaleTo(0.5, 1.2F));
    while (label->actionCount() > 0) {
        frame();
        backend().render();
    }
    EXPECT_EQ(backend().rasterCount(), 1U);
    EXPECT_TRUE(stage().isDirty());
    backend().render();
    EXPECT_EQ(backend().rasterCount(), 2U);
    EXPECT_FALSE(stage().isDirty());
}

TEST_F(RendererTest, AFrameDrawsOnlyWhatChangedAndShowsWhatAWholeFrameWould) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(300, 300);
    auto* holder = scene().add<Node>();
    holder->setPosition(1200, 600);
    auto* label = holder->add<Label>("Winner");
    auto* shadowed = scene().add<Box>(
        BoxStyle{.fill = Paint(blue), .corner = 20, .shadow = {.blur = 30, .color = Color::hex(0x00000080)}},
        Size(200, 100));
    shadowed->setPosition(1500, 300);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a move", [&] { card->setPosition(400, 350); }},
        {"a turn", [&] { card->setRotation(30); }},
        {"a parent's move", [&] { holder->setPosition(1000, 800); }},
        {"growing", [&] { label->setScale(1.5F); }},
        {"a new text", [&] { label->setText("Winner of the hand"); }},
        {"hiding", [&] { shadowed->setVisible(false); }},
        {"showing", [&] { shadowed->setVisible(true); }},
        {"a shadow's move", [&] { shadowed->setPosition(1450, 250); }},
        {"fading", [&] { card->setOpacity(100); }},
        {"coming in front", [&] { shadowed->setZOrder(-1), card->setZOrder(5); }},
        {"removal", [&] { label->removeFromParent(); }},
        {"an addition", [&] { holder->add<Label>("Again")->setPosition(50, 50); }},
        {"two far apart", [&] { card->setPosition(350, 300), shadowed->setPosition(1500, 300); }},
        {"three far apart", [&] { card->setRotation(0), shadowed->setOpacity(90), holder->setPosition(900, 700); }},
    };
    backend().render();
    const float window = stage().windowSize().width * stage().windowSize().height;
    for (const auto& [change, apply] : changes) {
        apply();
        float drawn = 0;
        for (int frames = 0; stage().isDirty() && frames < 3; ++frames) {
            backend().render();
            for (const Rect& area : backend().drawnAreas()) {
                drawn = std::max(drawn, area.width * area.height);
            }
        }
        EXPECT_FALSE(stage().isDirty()) << change;
        EXPECT_LT(drawn, window / 4) << change;
        const auto shown = backend().shown();
        EXPECT_LE(worstDifference(shown, backend().capture()), 2) << change;
    }

    const auto made = backend().rasterCount();
    backend().render();
    EXPECT_TRUE(backend().drawnAreas().empty()) << "a frame in which nothing changed draws nothing";
    EXPECT_EQ(backend().rasterCount(), made);
}

TEST_F(RendererTest, ASwayKeepsATextureForEachWholeDegreeAndTurnsExactAtRest) {
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(500, 500);
    card->runAction(act::forever(act::sequence({act::rotateTo(0.5, 10), act::rotateTo(0.5, -10)})));
    const auto round = [&] {
        for (int frames = 0; frames < 60; ++frames) {
            frame();
            backend().render();
        }
    };
    round();
    round();
    const auto made = backend().rasterCount();
    EXPECT_GE(backend().textureCount(), 15U) << "one for each whole degree it sways through";
    EXPECT_LE(made, 25U);
    round();
    EXPECT_EQ(backend().rasterCount(), made) << "later rounds copy the textures of the first";

    card->stopAllActions();
    card->setRotation(3.3F);
    for (int frames = 0; stage().isDirty() && frames < 3; ++frames) {
        backend().render();
    }
    EXPECT_FALSE(stage().isDirty());
    EXPECT_EQ(backend().rasterCount(), made + 1) << "at rest it gets a texture of its very own turn";
}

TEST_F(RendererTest, ABreathKeepsATextureForEachHalfPixelOfSizeAndTurnsExactAtRest) {
    for (const float degrees : {0.F, 12.F}) {
        scene().removeAllChildren();
        auto* card = scene().add<Sprite>(marked());
        card->setScale(0.25F);
        card->setRotation(degrees);
        card->setPosition(500, 500);
        card->setFrameRate(15);
        card->runAction(act::forever(act::sequence({act::scaleTo(0.5, 0.26F), act::scaleTo(0.5, 0.25F)})));
        const auto round = [&] {
            // As the window draws: a frame when something has changed, and the sharpening waits for it.
            for (int frames = 0; frames < 60; ++frames) {
                frame();
                if (stage().hasChanged()) {
                    backend().render();
                }
            }
        };
        const auto before = backend().rasterCount();
        round();
        round();
        const auto made = backend().rasterCount();
        round();
        EXPECT_EQ(backend().rasterCount(), made) << degrees << ": later rounds copy the textures of the first";
        // 400 units at 0.25 to 0.26 of a pixel each grow by 4 pixels: some eight steps of half a pixel.
        EXPECT_LE(made - before, 12U) << degrees;

        card->stopAllActions();
        card->setScale(0.27F);
        for (int frames = 0; stage().isDirty() && frames < 3; ++frames) {
            backend().render();
        }
        EXPECT_FALSE(stage().isDirty());
        EXPECT_EQ(backend().rasterCount(), made + 1) << degrees << ": at rest it gets a texture of its very own size";
    }
}

TEST_F(RendererTest, AStillLayerIsCopiedFromAPictureThatFollowsEveryChangeInIt) {
    auto* layer = scene().add<Node>();
    layer->setSize(scene().size());
    layer->setStill(true);
    auto* backdrop = layer->add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* title = layer->add<Label>("Lobby");
    title->setPosition(400, 900);
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(300, 300);
    // What the same frames show when the layer is drawn as it stands.
    const auto drawnAsItIs = [&] {
        layer->setStill(false);
        auto direct = backend().capture();
        layer->setStill(true);
        return direct;
    };
    // The picture is made when the layer is drawn the second time; the card's moves redraw a part of it.
    float nudge = 0;
    const auto settle = [&] {
        for (int frames = 0; frames < 4; ++frames) {
            card->setPositionX(card->position().x + (nudge = -nudge + (nudge > 0 ? -1 : 1)));
            backend().render();
        }
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"something over it moves", [&] { card->setPosition(900, 500); }},
        {"a text in it changes", [&] { title->setText("Lobby of the night"); }},
        {"a part of it moves", [&] { title->setPosition(700, 800); }},
        {"it moves", [&] { layer->setPosition(-100, 0); }},
        {"a part of it hides", [&] { title->setVisible(false); }},
        {"a part is added", [&] { layer->add<Label>("New")->setPosition(200, 200); }},
    };
    settle();
    EXPECT_EQ(backend().stillCount(), 1U);
    for (const auto& [change, apply] : changes) {
        apply();
        settle();
        const auto shown = backend().shown();
        EXPECT_LE(worstDifference(shown, drawnAsItIs()), 2) << change;
        settle();
        EXPECT_EQ(backend().stillCount(), 1U) << change;
    }

    card->setPosition(950, 550);
    const auto made = backend().rasterCount();
    settle();
    EXPECT_EQ(backend().rasterCount(), made) << "what moves over it makes no picture";

    backdrop->removeFromParent();
    settle();
    EXPECT_EQ(backend().stillCount(), 0U) << "a layer that leaves what is beneath it showing is drawn as it is";
    const auto shown = backend().shown();
    EXPECT_LE(worstDifference(shown, drawnAsItIs()), 2);
    layer->removeFromParent();
    settle();
    EXPECT_EQ(backend().stillCount(), 0U);
}

TEST_F(RendererTest, AnAreaDrawnAgainAndAgainCopiesWhatLiesBeneathItsChangeAndShowsWhatAWholeFrameWould) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* panel = scene().add<Box>(BoxStyle{.fill = Paint(blue), .corner = 20}, Size(600, 400));
    panel->setPosition(800, 500);
    auto* clip = panel->add<ClipNode>(Size(500, 300));
    clip->setPosition(50, 50);
    auto* under = clip->add<Label>("Beneath");
    under->setPosition(250, 150);
    auto* card = clip->add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(250, 150);
    auto* over = panel->add<Label>("Above");
    over->setPosition(300, 200);
    // A breath, as a decoration's: the card grows and shrinks a little, and so does its area.
    int beat = 0;
    const auto breathe = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            card->setScale(0.25F + 0.01F * static_cast<float>(++beat % 4));
            backend().render();
        }
    };
    breathe(8);
    EXPECT_EQ(backend().underlayCount(), 1U);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing else", [] {}},
        {"what is above it", [&] { over->setText("Above it all"); }},
        {"what is beneath it", [&] { under->setText("Under"); }},
        {"the clip",
         [&] {
             clip->setSize({480, 300});
         }},
        {"the backdrop", [&] { backdrop->setColor(Color::hex(0x808080)); }},
        {"the card's own look", [&] { card->setColor(red); }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        breathe(5);
        const auto shown = backend().shown();
        EXPECT_LE(worstDifference(shown, backend().capture()), 2) << change;
        EXPECT_EQ(backend().underlayCount(), 1U) << change;
    }
}

TEST_F(RendererTest, AnAreaThatALoopComesRoundToIsOneCopyThatShowsEveryChangeInIt) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* panel = scene().add<Box>(BoxStyle{.fill = Paint(blue), .corner = 20}, Size(600, 400));
    panel->setPosition(800, 500);
    auto* under = panel->add<Label>("Beneath");
    under->setPosition(300, 200);
    auto* card = panel->add<Sprite>(marked());
    card->setScale(0.25F);
    auto* over = panel->add<Label>("Above");
    over->setPosition(300, 150);
    // A loop on its beat: the card steps by whole pixels and fades, through the same poses in every round.
    constexpr std::array<std::pair<float, int>, 6> poses{{{0, 255}, {4, 230}, {8, 200}, {12, 180}, {8, 200}, {4, 230}}};
    const auto round = [&](const std::string& change) {
        for (const auto& [offset, opacity] : poses) {
            card->setPosition(300 + offset, 200);
            card->setOpacity(opacity);
            backend().render();
            EXPECT_LE(differenceFromAWholeFrame(), 2) << change;
        }
    };
    for (int rounds = 0; rounds < 3; ++rounds) {
        round("learning");
    }
    const auto kept = backend().repeatCount();
    EXPECT_EQ(kept, 4U) << "one picture for each pose of the round";
    const auto made = backend().rasterCount();
    round("again");
    EXPECT_EQ(backend().repeatCount(), kept);
    EXPECT_EQ(backend().rasterCount(), made);

    const auto other =
        std::make_shared<Picture>(Size(400, 400), std::vector<Picture::Layer>{{{0, 0, 400, 400}, BoxStyle{blue}},
                                                                              {{200, 0, 200, 200}, BoxStyle{red}}});
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"what is beneath it", [&] { under->setText("Under"); }},
        {"what is above it", [&] { over->setText("Above it all"); }},
        {"the backdrop", [&] { backdrop->setColor(Color::hex(0x808080)); }},
        {"the card's tint", [&] { card->setColor(red); }},
        {"the card's picture", [&] { card->setPicture(other); }},
        {"the card's picture back", [&] { card->setPicture(marked()); }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        round(change);
        round(change);
    }
}

TEST_F(RendererTest, ALoopThatComesBackTheWayItWentSharesThePicturesOfTheSamePixels) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* holder = scene().add<Node>();
    auto* card = holder->add<Sprite>(marked());
    card->setScale(0.25F);
    // Out on its way with the holder upright, back with the holder turned and the card turned less: the same card
    // at the same turn, by other arithmetic, on the same pixels.
    constexpr std::array<std::pair<float, float>, 6> poses{{{0, 0}, {0, 4}, {0, 8}, {3, 8}, {3, 4}, {3, 0}}};
    const auto round = [&] {
        for (const auto& [holderDegrees, offset] : poses) {
            holder->setPosition(801 + offset, 501);
            holder->setRotation(holderDegrees);
            card->setRotation(10 - holderDegrees);
            backend().render();
            ASSERT_EQ(differenceFromAWholeFrame(), 0) << holderDegrees << " " << offset;
        }
    };
    for (int rounds = 0; rounds < 3; ++rounds) {
        round();
    }
    EXPECT_EQ(backend().repeatCount(), 3U) << "one picture for each place, whichever way it was reached";
    const auto made = backend().rasterCount();
    round();
    EXPECT_EQ(backend().repeatCount(), 3U);
    EXPECT_EQ(backend().rasterCount(), made);
}

TEST_F(RendererTest, ALoopComparesEachPairOfItsPicturesOnceAsTheyAreKept) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // Marked as changed in every frame, so that every frame draws the same area, beneath a card that steps along
    // and starts again.
    auto* frame = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(300, 300));
    frame->setPosition(801, 501);
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    constexpr std::array<float, 5> steps{0, 6, 12, 18, 24};
    const auto round = [&] {
        for (const float offset : steps) {
            card->setPosition(801 + offset, 501);
            frame->markDirty();
            backend().render();
        }
    };
    // The first round is drawn, the second kept, picture by picture, over a copy of what lies beneath; from the
    // third the round is copies.
    for (int rounds = 0; rounds < 3; ++rounds) {
        round();
    }
    EXPECT_EQ(backend().repeatCount(), steps.size());
    // Each step's pair is compared once: as the later picture is kept, or for the step that starts the round again,
    // the first time the copies come to it. The copies of what lies beneath while the round is kept are whole.
    EXPECT_EQ(backend().comparedPictureCount(), steps.size());
    round();
    round();
    EXPECT_EQ(backend().comparedPictureCount(), steps.size());
    EXPECT_EQ(differenceFromAWholeFrame(), 0);
}

TEST_F(RendererTest, ALoopThatSwaysOutAndBackComparesEachPairOfPicturesOnceForBothWays) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* frame = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(300, 300));
    frame->setPosition(801, 501);
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    // Four places, out and back: three pairs, each met both ways in every round.
    constexpr std::array<float, 6> steps{0, 6, 12, 18, 12, 6};
    const auto round = [&] {
        for (const float offset : steps) {
            card->setPosition(801 + offset, 501);
            frame->markDirty();
            backend().render();
        }
    };
    for (int rounds = 0; rounds < 5; ++rounds) {
        round();
    }
    EXPECT_EQ(backend().repeatCount(), 4U);
    // The three pairs of places, and the picture of what lies beneath with the first picture kept that followed it.
    EXPECT_EQ(backend().comparedPictureCount(), 4U) << "where two pictures differ is the same whichever comes first";
    EXPECT_EQ(differenceFromAWholeFrame(), 0);
}

TEST_F(RendererTest, ALoopThatAClipSwaysIsKeptFromItsFirstTimeRound) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    struct Case {
        std::string name;
        Sway sway;
        /// What runs on the card's holder, and at how many steps a second.
        std::optional<Action> loop;
        float loopSteps = 0;
        std::size_t keptInTheFirstRound;
    };
    constexpr std::array<float, 5> steps{0, 6, 12, 18, 24};
    const Action endless = act::forever(act::delay(1));
    const std::vector<Case> cases = {
        {"swayed by a clip that comes round", {.leastTurn = -2, .mostTurn = 2}, {}, 0, steps.size() - 1},
        {"moved by nothing that comes round", {}, {}, 0, 0},
        {"a particle in flight", {.leastTurn = -2, .mostTurn = 2, .restless = true}, {}, 0, 0},
        {"beneath an action that never ends, on its beats", {}, endless, 15, steps.size() - 1},
        {"beneath an action that never ends, in every frame", {}, endless, 0, 0},
    };
    // Three cases down the window, then the next beside them.
    float x = 500;
    float y = 300;
    for (const auto& [name, sway, loop, loopSteps, keptInTheFirstRound] : cases) {
        // Each in an area of its own, marked as changed in every frame.
        auto* frame = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(300, 300));
        frame->setPosition(x, y);
        auto* holder = scene().add<Node>();
        auto* card = holder->add<Sprite>(marked());
        card->setScale(0.25F);
        card->setSway(sway);
        holder->setFrameRate(loopSteps);
        if (loop) {
            holder->runAction(*loop);
        }
        const auto show = [&](float offset) {
            card->setPosition(x + offset, y);
            frame->markDirty();
            backend().render();
        };
        // Drawn again as it was before its round begins, as an area whose texture was borrowed is, the area is
        // known to come out as before, and its first place is kept: every paint of it is put off until it is known
        // whether a picture stands for them.
        for (int again = 0; again < 4; ++again) {
            show(steps.front());
        }
        const auto before = backend().repeatCount();
        const auto round = [&] {
            for (const float offset : steps) {
                show(offset);
            }
        };
        round();
        EXPECT_EQ(backend().repeatCount() - before, keptInTheFirstRound) << name;
        round();
        round();
        const auto kept = backend().repeatCount();
        EXPECT_EQ(kept - before, steps.size() - 1) << name;
        const auto fresh = backend().freshAreaPictureCount();
        round();
        EXPECT_EQ(backend().freshAreaPictureCount(), fresh) << name << ": the round is copies";
        EXPECT_EQ(backend().repeatCount(), kept) << name;
        EXPECT_EQ(differenceFromAWholeFrame(), 0) << name;
        frame->removeFromParent();
        holder->removeFromParent();
        y += 250;
        if (y > 800) {
            x += 800;
            y = 300;
        }
    }
}

TEST_F(RendererTest, ASwayThatNeverComesRoundStopsBeingKeptAhead) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* frame = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(120, 120));
    frame->setPosition(801, 501);
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(801, 501);
    card->setSway({.leastScale = 0.9F, .mostScale = 1.1F});
    const auto show = [&](int opacity) {
        card->setOpacity(static_cast<float>(opacity));
        frame->markDirty();
        backend().render();
    };
    for (int again = 0; again < 4; ++again) {
        show(255);
    }
    // Every frame fainter than the one before: nothing comes out twice.
    int opacity = 254;
    for (; opacity > 150; --opacity) {
        show(opacity);
    }
    const auto kept = backend().repeatCount();
    EXPECT_GT(kept, 1U);
    EXPECT_LE(kept, 65U) << "no more than a round's worth is kept ahead";
    const auto fresh = backend().freshAreaPictureCount();
    for (; opacity > 100; --opacity) {
        show(opacity);
    }
    EXPECT_EQ(backend().freshAreaPictureCount(), fresh);
    EXPECT_EQ(differenceFromAWholeFrame(), 0);
}

TEST_F(RendererTest, PaintsThatDrawTheLeastDifferentPixelsNeverShareAPicture) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // Marked as changed in every frame, and larger than anything below moves: every frame draws the same area.
    auto* frame = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(300, 300));
    frame->setPosition(801, 501);
    // It cuts the card's edges.
    auto* clip = scene().add<ClipNode>(Size(92, 92));
    clip->setPosition(755, 455);
    auto* card = clip->add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(46, 46);
    const auto other =
        std::make_shared<Picture>(Size(400, 400), std::vector<Picture::Layer>{{{0, 0, 400, 400}, BoxStyle{red}},
                                                                              {{0, 200, 200, 200}, BoxStyle{red}}});
    const auto base = [&] {
        card->setPicture(marked());
        card->setPosition(46, 46);
        card->setOpacity(255);
        card->setColor(colors::white);
        card->setRotation(0);
        card->setFlipX(false);
        clip->setSize({92, 92});
    };
    // Each differs from the first in the least that changes what shows.
    const std::vector<std::pair<std::string, std::function<void()>>> poses = {
        {"as it is", [] {}},
        {"a pixel to the right", [&] { card->setPositionX(50); }},
        {"a pixel higher", [&] { card->setPositionY(50); }},
        {"a level fainter", [&] { card->setOpacity(254); }},
        {"a level less blue",
         [&] {
             card->setColor(Color{255, 255, 254});
         }},
        {"a fiftieth of a degree turned", [&] { card->setRotation(0.02F); }},
        {"turned a whole degree", [&] { card->setRotation(1); }},
        {"mirrored", [&] { card->setFlipX(true); }},
        {"another picture of the same size", [&] { card->setPicture(other); }},
        {"cut a pixel narrower",
         [&] {
             clip->setSize({88, 92});
         }},
    };
    // Each pose at rest first, so that every copy of the round is made pixel for pixel from a texture of its own,
    // as a whole frame's is.
    for (const auto& [pose, apply] : poses) {
        base();
        apply();
        for (int frames = 0; stage().isDirty() && frames < 3; ++frames) {
            backend().render();
        }
    }
    const auto round = [&] {
        for (const auto& [pose, apply] : poses) {
            base();
            apply();
            frame->markDirty();
            backend().render();
            ASSERT_EQ(differenceFromAWholeFrame(), 0) << pose;
        }
    };
    for (int rounds = 0; rounds < 4; ++rounds) {
        round();
    }
    EXPECT_EQ(backend().repeatCount(), poses.size()) << "a picture of each";
}

TEST_F(RendererTest, PicturesOfALoopsRoundsStayWithinTheirBudgetAndKeepServing) {
    stage().setWindowSize({960, 540});
    constexpr std::size_t windowBytes = std::size_t{960} * 540 * 4;
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* card = scene().add<Sprite>(marked());
    card->setPosition(960, 540);
    // A round of many poses of a large card: more pictures than the budget holds.
    const auto round = [&] {
        for (int pose = 0; pose < 40; ++pose) {
            card->setPosition(960 + static_cast<float>(pose % 20) * 2, 540);
            card->setOpacity(255 - pose);
            backend().render();
        }
    };
    for (int rounds = 0; rounds < 3; ++rounds) {
        round();
    }
    const auto kept = backend().repeatCount();
    EXPECT_GT(kept, 0U);
    EXPECT_LE(backend().repeatBytes(), 2 * windowBytes);
    round();
    EXPECT_EQ(backend().repeatCount(), kept) << "what is kept is not pushed out by the round's other poses";
    EXPECT_LE(differenceFromAWholeFrame(), 2);
}

TEST_F(RendererTest, TexturesStayBoundedWhateverIsShown) {
    auto* label = scene().add<Label>();
    label->setPosition(500, 500);
    auto* ring = scene().add<Progress>(marked());
    for (int count = 0; count < 1200; ++count) {
        label->setText(std::to_string(count));
        ring->setPercent(static_cast<float>(count) / 12);
        backend().render();
    }
    EXPECT_LE(backend().textureCount(), 1024U);
    EXPECT_LT(backend().textureBytes(), 4U << 20);
}

TEST_F(RendererTest, PicturesNoLongerShownAreLetGoBeyondAFewWindowsWorth) {
    stage().setWindowSize({1920, 1080});
    const Size window(1920, 1080);
    constexpr std::size_t windowBytes = std::size_t{1920} * 1080 * 4;
    // Screens shown in turn, as a lobby's and then a table's: each a window-sized picture of its own.
    std::vector<Sprite*> screens;
    for (int screen = 0; screen < 8; ++screen) {
        const Color shade = Color::hex(0x102030U * static_cast<std::uint32_t>(screen + 1));
        auto* sprite = scene().add<Sprite>(
            std::make_shared<Picture>(window, std::vector<Picture::Layer>{{Rect({}, window), BoxStyle{shade}},
                                                                          {{0, 0, 200, 200}, BoxStyle{blue}}}));
        sprite->setPosition(960, 540);
        sprite->setVisible(false);
        screens.push_back(sprite);
    }
    for (auto* shown : screens) {
        for (auto* screen : screens) {
            screen->setVisible(screen == shown);
        }
        backend().render();
        EXPECT_GE(backend().textureBytes(), windowBytes) << "what is shown is kept";
        EXPECT_LE(backend().textureBytes(), windowBytes * 7 / 2);
    }
}

TEST_F(RendererTest, APictureNoLongerShownIsLetGoOnceUnusedForHalfAMinuteOfFramesAndNotBefore) {
    auto* left = scene().add<Sprite>(
        std::make_shared<Picture>(Size(300, 300), std::vector<Picture::Layer>{{{0, 0, 300, 300}, BoxStyle{blue}},
                                                                              {{0, 0, 100, 100}, BoxStyle{red}}}));
    left->setPosition(300, 300);
    // Shown all along, though no frame after the first draws where it is.
    scene()
        .add<Sprite>(
            std::make_shared<Picture>(Size(200, 200), std::vector<Picture::Layer>{{{0, 0, 200, 200}, BoxStyle{red}}}))
        ->setPosition(1700, 900);
    auto* mover = scene().add<Sprite>(marked());
    backend().render();
    const auto all = backend().textureCount();
    left->setVisible(false);
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            mover->setPosition(1000 + static_cast<float>(frame % 2) * 40, 500);
            backend().render();
        }
    };
    frames(1800);
    EXPECT_EQ(backend().textureCount(), all);
    frames(1);
    EXPECT_EQ(backend().textureCount(), all - 1);
    frames(10);
    EXPECT_EQ(backend().textureCount(), all - 1);
}

TEST_F(RendererTest, EachPoseOfADrawingIsFoundAgainUntilItAloneIsLetGo) {
    // One ring swept in part at a dozen sizes: one drawing with a texture for each size, each let go at the end of
    // the first frame that does not use it.
    std::vector<Progress*> sizes;
    for (int each = 0; each < 12; ++each) {
        auto* ring = scene().add<Progress>(marked());
        ring->setPercent(60);
        ring->setScale(0.1F + static_cast<float>(each) * 0.02F);
        ring->setPosition(80 + static_cast<float>(each) * 150, 400);
        sizes.push_back(ring);
    }
    const auto wholeFrame = [] {
        stage().invalidate();
        backend().render();
    };
    wholeFrame();
    const auto made = backend().rasterCount();
    ASSERT_EQ(backend().textureCount(), sizes.size());
    for (std::size_t each = 1; each < sizes.size(); each += 2) {
        sizes[each]->setVisible(false);
    }
    wholeFrame();
    EXPECT_EQ(backend().textureCount(), sizes.size() / 2) << "the hidden sizes are let go";
    wholeFrame();
    EXPECT_EQ(backend().rasterCount(), made) << "and the others found again";
    for (auto* ring : sizes) {
        ring->setVisible(true);
    }
    wholeFrame();
    // They borrow the texture of a size beside theirs for a frame.
    for (int sharper = 0; sharper < 3 && stage().isDirty(); ++sharper) {
        backend().render();
    }
    EXPECT_EQ(backend().rasterCount(), made + sizes.size() / 2) << "only what was let go is painted again";
    EXPECT_EQ(backend().textureCount(), sizes.size());
    for (int frame = 0; frame < 4; ++frame) {
        for (auto* ring : sizes) {
            ring->setPositionY(400 + static_cast<float>(frame % 2) * 4);
        }
        backend().render();
    }
    EXPECT_EQ(backend().rasterCount(), made + sizes.size() / 2);
    EXPECT_LE(differenceFromAWholeFrame(), 2);
}

TEST_F(RendererTest, APictureTakesTheMemoryOfOneOfItsSizeLetGo) {
    auto* ring = scene().add<Progress>(marked());
    for (int count = 0; count < 120; ++count) {
        ring->setPercent(static_cast<float>(count) / 2);
        backend().render();
    }
    EXPECT_GE(backend().rasterCount(), 100U) << "each sweep is a picture of its own";
    EXPECT_LE(backend().freshTextureCount(), 2U) << "and each is let go at once, for the next to reuse";
}

TEST_F(RendererTest, AreasThatCopyOnlyWhatChangedSinceTheirLastFrameShowWhatAWholeFrameWould) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // Sparkles: a region marked in every frame, over which a small picture wanders, never the same twice, above what
    // lies beneath it and below a label.
    auto* region = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(400, 300));
    region->setPosition(1300, 500);
    auto* under = region->add<Label>("Beneath");
    under->setPosition(200, 150);
    auto* sparkle = region->add<Sprite>(marked());
    sparkle->setScale(0.1F);
    region->add<Label>("Above")->setPosition(200, 60);
    // A loop that comes round: a card stepping out and back and fading, over a label of its own.
    auto* panel = scene().add<Box>(BoxStyle{.fill = Paint(blue), .corner = 20}, Size(600, 400));
    panel->setPosition(500, 500);
    panel->add<Label>("Below the card")->setPosition(300, 200);
    auto* card = panel->add<Sprite>(marked());
    card->setScale(0.25F);
    constexpr std::array<std::pair<float, int>, 6> poses{
        {{0, 255}, {8, 230}, {16, 200}, {24, 180}, {16, 200}, {8, 230}}};
    int beat = 0;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame, ++beat) {
            const auto& [offset, opacity] = poses.at(static_cast<std::size_t>(beat) % poses.size());
            card->setPosition(300 + offset, 200);
            card->setOpacity(opacity);
            sparkle->setPosition(60 + static_cast<float>(beat * 37 % 280), 40 + static_cast<float>(beat * 53 % 220));
            region->markDirty();
            backend().render();
        }
    };
    frames(24);
    EXPECT_GE(backend().repeatCount(), 4U) << "the card's round is kept";
    // A frame of the whole window after each check: what follows it copies whole areas first, then only changes.
    for (int check = 0; check < 24; ++check) {
        if (check == 12) {
            under->setText("Under");
        }
        frames(2 + check % 5);
        EXPECT_LE(differenceFromAWholeFrame(), 2) << check;
    }
}

TEST_F(RendererTest, WhatLiesBeneathTakesInPaintsThatHaveComeToRestSoThatOnlyWhatMovesIsMended) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // Sparkles over a button: a region marked in every frame, a panel that settles after a few frames (as an icon
    // whose texture comes late), and a small picture above it that wanders and never comes round.
    auto* region = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(800, 400));
    region->setPosition(900, 500);
    auto* panel = region->add<Box>(BoxStyle{.fill = Paint(Color{0, 255, 0, 160})}, Size(600, 300));
    panel->setPosition(400, 200);
    auto* sparkle = region->add<Sprite>(marked());
    sparkle->setScale(0.1F);
    int beat = 0;
    const auto frame = [&] {
        ++beat;
        if (beat <= 6) {
            panel->setOpacity(200 + beat);
        }
        sparkle->setPosition(100 + static_cast<float>(beat * 37 % 600), 100 + static_cast<float>(beat * 53 % 200));
        region->markDirty();
        backend().render();
    };
    for (int frames = 0; frames < 12; ++frames) {
        frame();
    }
    // The panel is some 150 by 75 pixels of the window and the sparkle some 10 by 10: once the panel has come to
    // rest, what lies beneath the sparkle is the panel as well, and a frame mends where the sparkle was. (The whole
    // frame that each check draws leaves the next frame to copy the whole area.)
    for (int check = 0; check < 6; ++check) {
        frame();
        const auto before = backend().areaCopiedPixels();
        frame();
        EXPECT_LE(backend().areaCopiedPixels() - before, 1000U) << check;
        EXPECT_LE(differenceFromAWholeFrame(), 2) << check;
    }
    EXPECT_EQ(backend().underlayCount(), 1U);
}

TEST_F(RendererTest,
       PaintsOverWhatLiesBeneathAreMadeAgainOnlyWhereTheyDifferFromTheLastFramesAndShowWhatAWholeFrameWould) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // A button with sparkles: a region marked in every frame, a panel that never changes, and over it a sparkle that
    // wanders and never comes round, a card, a translucent cover over the card, and two more cards, one not shown.
    auto* region = scene().add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 40})}, Size(800, 400));
    region->setPosition(900, 500);
    region->add<Box>(BoxStyle{.fill = Paint(Color{0, 255, 0, 160})}, Size(700, 300))->setPosition(400, 200);
    const auto card = [&](Vec2 at) {
        auto* sprite = region->add<Sprite>(marked());
        sprite->setScale(0.1F);
        sprite->setOpacity(200);
        sprite->setPosition(at);
        return sprite;
    };
    auto* sparkle = card({});
    auto* covered = card({400, 200});
    auto* cover = region->add<Box>(BoxStyle{.fill = Paint(Color{255, 255, 255, 110}), .corner = 12}, Size(300, 150));
    cover->setPosition(400, 200);
    auto* leaving = card({120, 320});
    auto* coming = card({680, 80});
    coming->setVisible(false);
    int beat = 0;
    const auto frame = [&] {
        ++beat;
        sparkle->setPosition(100 + static_cast<float>(beat * 37 % 600), 60 + static_cast<float>(beat * 53 % 280));
        region->markDirty();
        backend().render();
    };
    for (int frames = 0; frames < 12; ++frames) {
        frame();
    }
    ASSERT_EQ(backend().underlayCount(), 1U);
    // The cover alone is some 75 by 37 pixels of the window, and each card some 10 by 10: a frame copies what lies
    // beneath over where the paints over it differ from the last frame's, old and new, and makes them again there,
    // rather than over all that they cover.
    struct Change {
        std::string name;
        std::function<void()> apply;
        std::size_t mostCopied = 1200;
    };
    const std::vector<Change> changes = {
        {"only the sparkle", [] {}},
        {"a card that moves beneath the cover", [&] { covered->setPosition(440, 180); }},
        {"a card that leaves", [&] { leaving->setVisible(false); }},
        {"a card that comes", [&] { coming->setVisible(true); }},
        {"a card that fades beneath the cover", [&] { covered->setOpacity(120); }},
        {"a card that comes over the cover", [&] { covered->setZOrder(5); }},
        {"a card that goes back beneath it", [&] { covered->setZOrder(0); }},
        {"the cover's own look",
         [&] {
             cover->setColor(Color{255, 200, 200});
         },
         5000},
    };
    for (const auto& [change, apply, mostCopied] : changes) {
        // The whole frame that each check draws leaves the next frame to copy all of what lies beneath, and the one
        // after it what was made over that.
        frame();
        frame();
        apply();
        const auto before = backend().areaCopiedPixels();
        frame();
        EXPECT_LE(backend().areaCopiedPixels() - before, mostCopied) << change;
        EXPECT_EQ(differenceFromAWholeFrame(), 0) << change;
    }
    // A card that grows, with the sparkle, is drawn from a texture borrowed for its sizes; once the sparkle has come
    // to rest, the card is drawn sharp.
    frame();
    frame();
    covered->runAction(act::scaleTo(0.3, 0.13F));
    while (covered->actionCount() > 0) {
        RendererTest::frame();
        frame();
    }
    for (int frames = 0; frames < 5 && stage().isDirty(); ++frames) {
        backend().render();
    }
    EXPECT_FALSE(stage().isDirty());
    EXPECT_LE(differenceFromAWholeFrame(), 2);
    EXPECT_EQ(backend().underlayCount(), 1U);
}

TEST_F(RendererTest, ALoopThatBorrowsTexturesKeepsOneAreaWhenItIsDrawnAgainSharper) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(960, 540);
    // A sway through turns between whole degrees, as the fan's cards sway: it borrows the textures of whole degrees,
    // and the pictures of its area are drawn again sharper in the next frame.
    constexpr std::array<float, 6> turns{0.2F, 0.4F, 0.6F, 0.8F, 0.6F, 0.4F};
    std::set<std::pair<float, float>> sizes;
    for (int frame = 0; frame < 120; ++frame) {
        card->setRotation(turns.at(static_cast<std::size_t>(frame) % turns.size()));
        backend().render();
        if (frame >= 60) {
            for (const Rect& area : backend().drawnAreas()) {
                sizes.insert({area.width, area.height});
            }
        }
    }
    EXPECT_GE(backend().repeatCount(), 1U);
    EXPECT_EQ(sizes.size(), 1U);
    // At rest it is drawn sharp.
    for (int frame = 0; frame < 3 && stage().isDirty(); ++frame) {
        backend().render();
    }
    EXPECT_LE(differenceFromAWholeFrame(), 2);
}

TEST_F(RendererTest, APictureOfAnAreaTakesTheMemoryOfOneOfItsSizeLetGo) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.5F);
    // A ring swept anew in every frame over the card, which lies beneath it, here and then far from here.
    auto* ring = scene().add<Progress>(marked());
    ring->setScale(0.25F);
    int count = 0;
    const auto sweepAt = [&](Vec2 place, int frames) {
        card->setPosition(place);
        ring->setPosition(place);
        for (int frame = 0; frame < frames; ++frame) {
            ring->setPercent(static_cast<float>(++count % 100));
            backend().render();
        }
        EXPECT_LE(differenceFromAWholeFrame(), 2);
    };
    sweepAt({500, 500}, 20);
    EXPECT_GE(backend().underlayCount(), 1U);
    sweepAt({1400, 500}, 50);
    const auto fresh = backend().freshAreaPictureCount();
    EXPECT_GE(fresh, 2U) << "one for each place";
    // Back where it was: the first place's pictures were let go with its area.
    sweepAt({500, 500}, 20);
    EXPECT_GE(backend().underlayCount(), 1U);
    EXPECT_EQ(backend().freshAreaPictureCount(), fresh);
}

TEST_F(RendererTest, TheBufferOfStretchedCopiesIsLetGoOnceFramesNoLongerWantIt) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    auto* card = scene().add<Sprite>(marked());
    card->setPosition(900, 500);
    auto* mover = scene().add<Box>(BoxStyle{.fill = Paint(red)}, Size(40, 40));
    // Growing, the card borrows the texture of a size near its own, stretched.
    for (int frame = 0; frame < 10; ++frame) {
        card->setScale(1 + 0.03F * static_cast<float>(frame));
        backend().render();
    }
    EXPECT_GT(backend().stretchBytes(), 0U);
    card->setVisible(false);
    for (int frame = 0; frame < 40; ++frame) {
        mover->setPosition(100 + static_cast<float>(frame % 2) * 40, 100);
        backend().render();
    }
    EXPECT_EQ(backend().stretchBytes(), 0U);
}

/// The process's resident memory in bytes, or 0 where the system does not tell.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    constexpr std::size_t pageBytes = 4096;
    return statm >> pages >> resident ? resident * pageBytes : 0;
}

TEST_F(RendererTest, MemoryThatBlocksLetGoLeaveHeldIsHandedBackByAFrameAtMostOnceInFiveSeconds) {
    auto* mover = scene().add<Box>(BoxStyle{.fill = Paint(red)}, Size(40, 40));
    const auto frame = [&](float x) {
        mover->setPosition(x, 100);
        backend().render();
    };
    frame(100);
    // Blocks of a picture's size, every other one let go: holes among the ones kept, as a hand's cards leave.
    constexpr std::size_t blocks = 256;
    constexpr std::size_t blockBytes = 64 << 10;
    constexpr std::size_t holeBytes = blocks / 2 * blockBytes;
    std::vector<std::unique_ptr<char[]>> kept;
    for (std::size_t block = 0; block < blocks; ++block) {
        kept.emplace_back(new char[blockBytes]);
        std::fill_n(kept.back().get(), blockBytes, char(block));
    }
    for (std::size_t block = 0; block < blocks; block += 2) {
        kept[block].reset();
    }
    if (heldMemory::freeBytes() == 0) {
        GTEST_SKIP() << "this allocator does not tell what it holds, as a sanitizer's does not";
    }
    ASSERT_GE(heldMemory::freeBytes(), holeBytes);
    const std::size_t held = residentBytes();
    ASSERT_GT(held, 0U) << "the system tells the resident memory";

    clock.advance(4);
    frame(200);
    EXPECT_GT(residentBytes() + holeBytes / 4, held) << "the last look was less than five seconds ago";
    clock.advance(1);
    frame(100);
    EXPECT_LT(residentBytes() + holeBytes / 2, held) << "the holes' pages are handed back";
}

TEST_F(RendererTest, AFrameWalksTheSceneOnceAndDrawsEachAreaFromWhatItMet) {
    auto* backdrop = scene().add<CountedBox>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // What reaches both ends of the window, where the changes are: a bar, a clip, a stencil and a still layer.
    auto* bar = scene().add<CountedBox>(BoxStyle{.fill = Paint(blue), .corner = 10}, Size(1800, 120));
    bar->setPosition(960, 300);
    auto* clip = scene().add<ClipNode>(Size(1700, 300));
    clip->setPosition(100, 560);
    auto* clipped = clip->add<CountedBox>(BoxStyle{.fill = Paint(Color::hex(0x20c040))}, Size(1900, 100));
    clipped->setPosition(850, 150);
    auto* rounded = scene().add<ClipNode>(Size(1800, 200));
    rounded->setCorner(60);
    rounded->setPosition(60, 820);
    rounded->add<Label>("Within the stencil, from one end to the other")->setPosition(900, 100);
    auto* still = scene().add<Node>();
    still->setStill(true);
    still->add<Box>(BoxStyle{.fill = Paint(Color::hex(0x806040))}, Size(1900, 60))->setPosition(960, 150);
    // And what reaches only the left end.
    auto* corner = scene().add<ClipNode>(Size(320, 320));
    auto* cornered = corner->add<CountedBox>(BoxStyle{.fill = Paint(red), .corner = 30}, Size(200, 200));
    cornered->setPosition(160, 160);
    auto* left = scene().add<Sprite>(marked());
    left->setScale(0.25F);
    auto* right = scene().add<Sprite>(marked());
    right->setScale(0.25F);
    right->setPosition(1700, 300);
    const std::vector<CountedBox*> counted{backdrop, bar, clipped, cornered};
    backend().render();
    for (int frame = 0; frame < 16; ++frame) {
        left->setPosition(200 + static_cast<float>(frame % 3) * 4, 300 + static_cast<float>(frame % 2) * 8);
        right->setRotation(static_cast<float>(frame) * 7);
        if (frame == 8) {
            bar->setPositionY(340);
        }
        if (frame == 12) {
            // From one area to another, far from it: drawn where it was and where it is.
            left->setPosition(1000, 950);
        }
        for (auto* box : counted) {
            box->draws = 0;
        }
        backend().render();
        // The bar's move joins the two ends into one area.
        EXPECT_GE(backend().drawnAreas().size(), frame == 8 ? 1U : 2U) << frame;
        // Walked once in the first, and afterwards only where something changed since.
        for (auto* box : counted) {
            EXPECT_EQ(box->draws, frame == 0 || (frame == 8 && box == bar) ? 1 : 0)
                << "one walk of the scene, in frame " << frame;
        }
        // The turning card borrows the texture of a pose near its own until a frame that draws it sharp.
        for (int sharper = 0; sharper < 3 && stage().isDirty(); ++sharper) {
            backend().render();
        }
        EXPECT_LE(differenceFromAWholeFrame(), 2) << frame;
    }
}

TEST_F(RendererTest, AWalkPassesOverOnlyWhatHasNotChangedSinceTheLast) {
    const auto boxAt = [](Node& parent, float x, float y) {
        auto* box = parent.add<CountedBox>(BoxStyle{.fill = Paint(red), .corner = 20}, Size(200, 200));
        box->setPosition(x, y);
        return box;
    };
    auto* group = scene().add<Node>();
    auto* beside = boxAt(*group, 200, 800);
    auto* nested = group->add<Node>();
    auto* within = boxAt(*nested, 500, 800);
    auto* shelf = scene().add<Node>();
    auto* shelved = boxAt(*shelf, 900, 800);
    auto* apart = boxAt(scene(), 1300, 800);
    auto* mover = scene().add<Sprite>(marked());
    mover->setScale(0.25F);
    const std::vector<CountedBox*> boxes{beside, within, shelved, apart};
    // How often each box was drawn in a frame after `change`, which must show as a whole frame would show it.
    const auto frame = [&](int step, const std::function<void()>& change) {
        mover->setPosition(1600 + static_cast<float>(step % 2) * 20, 300);
        change();
        for (auto* box : boxes) {
            box->draws = 0;
        }
        backend().render();
        std::string draws;
        for (auto* box : boxes) {
            draws += std::to_string(box->draws);
        }
        EXPECT_LE(differenceFromAWholeFrame(), 2) << "frame " << step;
        return draws;
    };
    backend().render();
    EXPECT_EQ(frame(0, [] {}), "1111");
    EXPECT_EQ(frame(1, [] {}), "0000") << "nothing changed";
    EXPECT_EQ(frame(2, [&] { within->setColor(blue); }), "0100") << "the changed box alone, not its uncle";
    EXPECT_EQ(frame(3, [&] { nested->setPositionX(10); }), "0100") << "what moves with its parent";
    EXPECT_EQ(frame(4, [] {}), "0000");
    // What changes while it does not show, and shows again before the next frame, is drawn as it now is.
    EXPECT_EQ(frame(5,
                    [&] {
                        shelf->setVisible(false);
                        shelved->setColor(blue);
                        shelf->setVisible(true);
                    }),
              "0010");
    EXPECT_EQ(frame(6, [&] { shelf->setScale(0.9F); }), "0010") << "what its parent's state changes";
    EXPECT_EQ(frame(7, [&] { boxAt(*group, 200, 500); }), "0000") << "a child added beside them";
}

TEST_F(RendererTest, TexturesShownBeyondTheAreasDrawnStayInUse) {
    auto* backdrop = scene().add<Box>(BoxStyle{.fill = Paint(red, blue)}, scene().size());
    backdrop->setPosition(scene().size().center());
    // A ring swept in part and a picture cut by a stencil: their textures are let go in the first frame that does
    // not keep them in use.
    auto* ring = scene().add<Progress>(marked());
    ring->setScale(0.5F);
    ring->setPosition(1600, 800);
    ring->setPercent(60);
    auto* rounded = scene().add<ClipNode>(Size(300, 300));
    rounded->setCorner(80);
    rounded->setPosition(1400, 100);
    rounded->add<Sprite>(marked())->setPosition(150, 150);
    auto* card = scene().add<Sprite>(marked());
    card->setScale(0.25F);
    card->setPosition(200, 300);
    backend().render();
    const auto made = backend().rasterCount();
    for (int frame = 0; frame < 6; ++frame) {
        card->setPositionX(200 + static_cast<float>(frame % 2) * 30);
        backend().render();
    }
    // What passes over them draws them again from their textures.
    card->setPosition(1600, 800);
    backend().render();
    card->setPosition(1550, 250);
    backend().render();
    EXPECT_EQ(backend().rasterCount(), made);
    EXPECT_LE(differenceFromAWholeFrame(), 2);
}

/// A texture cache of its own, on a small software renderer, with no stage.
struct LoneCache {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl{SDL_CreateSoftwareRenderer(surface.get()),
                                                               SDL_DestroyRenderer};
    Painter painter{0};
    TextureCache cache{sdl.get(), painter};
};

TEST_F(RendererTest, TexturesKeptInUseWithoutBeingCopiedLastAsLongAsCopiedOnesAndGoInTheSameOrder) {
    LoneCache lone;
    TextureCache& cache = lone.cache;
    const auto picture = makePicture({10, 10}, BoxStyle{red});
    // Kept in use only, with many poses and with few; copied; never used again; kept, and then one pose copied.
    const std::vector<Drawing> drawings{
        {*picture, {10, 10}}, {*picture, {12, 12}}, {*picture, {14, 14}}, {*picture, {16, 16}}, {*picture, {18, 18}}};
    const std::vector<int> poses{6, 2, 1, 1, 6};
    const auto poseOf = [](int each) { return Pose{Vec2(1, 1) * (1 + static_cast<float>(each) / 10)}; };
    const auto shown = [&] {
        std::string counts;
        for (std::size_t drawing = 0; drawing < drawings.size(); ++drawing) {
            int count = 0;
            for (int each = 0; each < poses[drawing]; ++each) {
                count += cache.served(drawings[drawing], poseOf(each)) != nullptr ? 1 : 0;
            }
            counts += std::to_string(count);
        }
        return counts;
    };
    cache.beginFrame(1, true);
    std::vector<std::pair<Drawing, Pose>> wanted;
    for (std::size_t drawing = 0; drawing < drawings.size(); ++drawing) {
        for (int each = 0; each < poses[drawing]; ++each) {
            wanted.emplace_back(drawings[drawing], poseOf(each));
        }
    }
    cache.makeAll(wanted);
    constexpr std::size_t plenty = 64 << 20;
    cache.endFrame(plenty);
    ASSERT_EQ(shown(), "62116");
    const auto frame = [&](std::uint64_t number, bool keepMany, std::size_t budget) {
        cache.beginFrame(1, true);
        if (keepMany) {
            cache.keep(drawings[0].key());
        }
        if (number <= 100) {
            cache.keep(drawings[1].key());
        }
        cache.textureFor(drawings[2], poseOf(0));
        if (number <= 50) {
            cache.keep(drawings[4].key());
        }
        if (number <= 200) {
            cache.textureFor(drawings[4], poseOf(0));
        }
        cache.endFrame(budget);
    };
    // Unused for more than 1,800 frames, a texture goes.
    const std::vector<std::pair<std::uint64_t, std::string>> checks{{1801, "62116"}, {1802, "62106"}, {1850, "62106"},
                                                                    {1851, "62101"}, {1900, "62101"}, {1901, "60101"},
                                                                    {2000, "60101"}};
    std::uint64_t number = 2;
    for (const auto& [until, expected] : checks) {
        for (; number <= until; ++number) {
            frame(number, true, plenty);
        }
        EXPECT_EQ(shown(), expected) << "after frame " << until;
    }
    // Over the budget, what this frame did not use goes, the oldest first, and what it kept in use stays.
    frame(number++, true, 0);
    EXPECT_EQ(shown(), "60100");
    frame(number++, false, 0);
    EXPECT_EQ(shown(), "00100");
}

TEST_F(RendererTest, ADrawingsRecordAndWhatTheCacheGivesForAPoseHoldUntilItsTexturesAreMadeOrLetGo) {
    // The renderer keeps, from frame to frame, a paint's drawing's record and the texture made for its pose, for as
    // long as the cache's count of records and the record's count of changes stay.
    LoneCache lone;
    TextureCache& cache = lone.cache;
    const auto picture = makePicture({10, 10}, BoxStyle{red});
    const Drawing kept{*picture, {10, 10}};
    const Drawing other{*picture, {12, 12}};
    const Pose pose{Vec2(1, 1)};
    const Pose larger{Vec2(2, 2)};
    constexpr std::size_t plenty = 64 << 20;
    cache.beginFrame(1, true);
    EXPECT_EQ(cache.recordOf(kept.key()), nullptr) << "a drawing with no texture has no record";
    auto records = cache.records();
    const TextureCache::Texture& made = cache.textureFor(kept, pose);
    EXPECT_GT(cache.records(), records) << "the first texture of a drawing makes its record";
    records = cache.records();
    EXPECT_EQ(cache.exactly(kept.key(), pose), &made);
    TextureCache::Drawn* record = cache.recordOf(kept.key());
    ASSERT_NE(record, nullptr);
    auto changes = record->changes;
    cache.textureFor(kept, larger);
    EXPECT_GT(record->changes, changes) << "another texture of it";
    cache.textureFor(other, pose);
    cache.endFrame(plenty);
    EXPECT_GT(cache.records(), records) << "another drawing's first texture";
    records = cache.records();
    changes = record->changes;
    // Looked up, copied and kept in use through its record for longer than an unused texture is kept: the kept
    // drawing's textures stay, in both poses; the other drawing's goes, and its record with it.
    for (int frame = 0; frame < 1900; ++frame) {
        cache.beginFrame(1, true);
        cache.keep(record);
        if (frame % 100 == 0) {
            EXPECT_EQ(&cache.use(*cache.exactly(kept.key(), pose)), &made);
            EXPECT_EQ(cache.served(kept, kept.key(), pose), &made);
        }
        cache.endFrame(plenty);
        if (frame < 1799) {
            ASSERT_EQ(cache.records(), records) << "frame " << frame;
        }
    }
    EXPECT_GT(cache.records(), records);
    EXPECT_EQ(record->changes, changes);
    EXPECT_EQ(cache.recordOf(other.key()), nullptr);
    EXPECT_NE(cache.exactly(kept.key(), larger), nullptr);
    EXPECT_EQ(cache.recordOf(kept.key()), record) << "the record stays where it was";
    EXPECT_EQ(cache.exactly(kept.key(), pose), &made);
    // Copied in one pose only, the drawing's other texture goes, which its record counts.
    for (int frame = 0; frame < 1801; ++frame) {
        cache.beginFrame(1, true);
        cache.use(*cache.exactly(kept.key(), pose));
        cache.endFrame(plenty);
    }
    EXPECT_GT(record->changes, changes);
    EXPECT_EQ(cache.exactly(kept.key(), larger), nullptr);
    EXPECT_EQ(cache.recordOf(kept.key()), record);
    // Let go over the budget, the last texture of a drawing takes its record with it.
    records = cache.records();
    cache.beginFrame(1, true);
    cache.endFrame(0);
    EXPECT_GT(cache.records(), records);
    EXPECT_EQ(cache.recordOf(kept.key()), nullptr);
    EXPECT_EQ(cache.exactly(kept.key(), pose), nullptr);
}

TEST_F(RendererTest, ALoopForeseenForAPaintIsForeseenAgainOnlyOnceTheCacheHasForgottenItsLoops) {
    // A paint kept from frame to frame marks that its loop has been foreseen, and asks again once the loops
    // foreseen have been forgotten, as a paint that asks every time would find.
    LoneCache lone;
    TextureCache& cache = lone.cache;
    const auto picture = makePicture({10, 10}, BoxStyle{red});
    const Drawing swaying{*picture, {10, 10}, {.sway = {.leastTurn = -2, .mostTurn = 2}}};
    const Pose pose{Vec2(1, 1)};
    const Pose turned{Vec2(1, 1), -2};
    constexpr std::size_t plenty = 64 << 20;
    std::uint64_t mark = 0;
    const auto frame = [&](const std::function<void()>& more) {
        cache.beginFrame(1, false);
        cache.textureFor(swaying, pose);
        more();
        cache.foresee(swaying, swaying.key(), pose, mark);
        cache.makeForeseen();
        cache.endFrame(plenty);
    };
    const auto letGo = [&] {
        cache.beginFrame(1, false);
        cache.endFrame(0);
    };
    frame([] {});
    EXPECT_NE(cache.exactly(swaying.key(), turned), nullptr) << "foreseen and made";
    // Let go, and asked for again: the loop was foreseen, whether the paint asks or its mark tells.
    letGo();
    frame([] {});
    EXPECT_EQ(cache.exactly(swaying.key(), turned), nullptr);
    // So many other loops foreseen that the cache forgets them all before it takes in the next, or forgets them
    // as the last of them comes.
    for (const int others : {4095, 4096}) {
        letGo();
        frame([&] {
            for (int other = 1; other <= others; ++other) {
                const Drawing another{*picture, {10, 10 + static_cast<float>(other) / 64}, swaying.options};
                cache.foresee(another, another.key(), pose);
            }
        });
        EXPECT_NE(cache.exactly(swaying.key(), turned), nullptr) << others << " others: foreseen again";
    }
}

} // namespace
} // namespace zandrel
