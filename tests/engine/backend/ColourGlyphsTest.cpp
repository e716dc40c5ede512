#include "engine/backend/ColourGlyphs.h"

#include <gtest/gtest.h>

#include <numbers>
#include <thread>

namespace zandrel {
namespace {

/// How a glyph is drawn: the context's transform and the surface it draws on.
struct Pose {
    double scale = 1;
    double degrees = 0;
    double x = 0;
    double y = 0;
    bool mirrored = false;
    bool grouped = false; ///< Into a group, whose surface lies off the target's origin.
    bool clipped = false;
    bool painted = false; ///< Over pixels already painted.
};

constexpr int side = 320;

/// Lays emoji out as the typesetter does, with fonts of its own, and draws them.
class Emoji {
public:
    Emoji() : fonts_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fonts_.get())) {
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_.get(), options.get());
        pango_context_set_round_glyph_positions(context_.get(), false);
    }

    [[nodiscard]] Owned<PangoLayout, g_object_unref> layOut(const char* text) const {
        const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
        pango_font_description_set_family_static(font.get(), "Noto Color Emoji");
        pango_font_description_set_absolute_size(font.get(), 64 * PANGO_SCALE);
        Owned<PangoLayout, g_object_unref> layout(pango_layout_new(context_.get()));
        pango_layout_set_font_description(layout.get(), font.get());
        pango_layout_set_text(layout.get(), text, -1);
        return layout;
    }

    /// The pixels of `text` drawn in `pose`, by Cairo's own drawing or else by `glyphs`, which must draw it.
    std::vector<std::uint8_t> draw(const char* text, const Pose& pose, ColourGlyphs* glyphs) const {
        // As a painter's pixels: Cairo takes a fresh surface of its own for one that nothing has been drawn on.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
        const CairoSurface surface(
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, side, side, side * 4));
        const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        if (pose.painted) {
            cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, 0.7);
            cairo_paint(cr);
        }
        if (pose.clipped) {
            cairo_arc(cr, side / 2.0, side / 2.0, side / 3.0, 0, 2 * std::numbers::pi);
            cairo_clip(cr);
        }
        if (pose.grouped) {
            cairo_rectangle(cr, 37, 21, side - 60, side - 50);
            cairo_clip(cr);
            cairo_push_group(cr);
        }
        cairo_translate(cr, side / 2.0 + pose.x, side / 2.0 + pose.y);
        cairo_rotate(cr, pose.degrees / 180 * std::numbers::pi);
        cairo_scale(cr, pose.mirrored ? -pose.scale : pose.scale, pose.scale);
        cairo_translate(cr, -32, -32);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        const auto layout = layOut(text);
        if (glyphs) {
            // Cairo draws the glyphs after the first over the surface of a group as though nothing lay beneath them
            // until the last is drawn, and so they are left to it there.
            const auto gathered = ColourGlyphs::gather(layout.get());
            const bool drawn = gathered && glyphs->draw(cr, *gathered);
            EXPECT_EQ(drawn, !pose.grouped) << text;
            if (!drawn) {
                pango_cairo_show_layout(cr, layout.get());
            }
        } else {
            pango_cairo_show_layout(cr, layout.get());
        }
        if (pose.grouped) {
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
        cairo_surface_flush(surface.get());
        return pixels;
    }

private:
    Owned<PangoFontMap, g_object_unref> fonts_;
    Owned<PangoContext, g_object_unref> context_;
};

bool blank(const std::vector<std::uint8_t>& pixels) {
    return std::ranges::all_of(pixels, [](std::uint8_t byte) { return byte == 0; });
}

class ColourGlyphsTest : public testing::Test {
protected:
    std::vector<std::uint8_t> draw(const char* text, const Pose& pose, ColourGlyphs* glyphs) const {
        return emoji_.draw(text, pose, glyphs);
    }
    [[nodiscard]] Owned<PangoLayout, g_object_unref> layOut(const char* text) const { return emoji_.layOut(text); }

    Emoji emoji_;
};

TEST_F(ColourGlyphsTest, DrawsEachPoseAsCairoDoesToTheBit) {
    const std::vector<Pose> poses{
        {.scale = 0.37},
        {.scale = 0.5, .x = 0.25, .y = 0.5},
        {.scale = 0.61, .x = 0.5, .y = 0.5},
        {.scale = 0.9, .degrees = 1},
        {.scale = 1.0, .x = 0.3, .y = 0.7},
        {.scale = 109.0 / 64},
        {.scale = 1.25, .degrees = -7},
        {.scale = 2.2, .degrees = 45},
        {.scale = 0.75, .degrees = 90},
        {.scale = 0.8, .degrees = 180, .x = 0.5},
        {.scale = 0.7, .mirrored = true},
        {.scale = 0.66, .degrees = 13, .grouped = true},
        {.scale = 0.9, .degrees = -3, .clipped = true, .painted = true},
        {.scale = 1.4, .painted = true},
        {.scale = 0.05},
    };
    ColourGlyphs glyphs(1 << 20);
    for (const char* text : {"💵", "💎🤝", "👍🏽", "🇮🇳", "👨‍👩‍👧"}) {
        for (const auto& pose : poses) {
            const auto cairo = draw(text, pose, nullptr);
            EXPECT_EQ(draw(text, pose, &glyphs), cairo)
                << text << " at " << pose.scale << " turned " << pose.degrees << (pose.grouped ? " in a group" : "");
            ASSERT_FALSE(blank(cairo) && pose.scale > 0.1) << "no glyph drawn";
        }
    }
}

TEST_F(ColourGlyphsTest, LeavesToCairoWhatItCannotDrawAlike) {
    ColourGlyphs glyphs(1 << 20);
    // Letters of a colour font that has none fall to another font, whose glyphs are outlines.
    const auto mixed = ColourGlyphs::gather(layOut("a💵").get());
    ASSERT_TRUE(mixed);
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    EXPECT_FALSE(glyphs.draw(context.get(), *mixed));
    cairo_surface_flush(surface.get());
    const auto* data = cairo_image_surface_get_data(surface.get());
    EXPECT_TRUE(std::all_of(data, data + 4 * side * side, [](unsigned char byte) { return byte == 0; }));
    // Nor with another operator than Cairo's usual one.
    const auto money = ColourGlyphs::gather(layOut("💵").get());
    ASSERT_TRUE(money);
    cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
    EXPECT_FALSE(glyphs.draw(context.get(), *money));
}

TEST_F(ColourGlyphsTest, KeepsNoMorePicturesThanItsBoundAndDrawsAlikeOnceOneHasGone) {
    // Each picture of the colour font is 136 x 128 pixels: room for two.
    constexpr std::size_t bound = 2 * 136 * 128 * 4 + 4096;
    ColourGlyphs glyphs(bound);
    const Pose pose{.scale = 0.8, .degrees = 3};
    const auto first = draw("💵", pose, nullptr);
    ASSERT_EQ(draw("💵", pose, &glyphs), first);
    for (const char* text : {"💎", "🤝", "🎁", "🪙"}) {
        ASSERT_EQ(draw(text, pose, &glyphs), draw(text, pose, nullptr)) << text;
        EXPECT_LE(glyphs.keptBytes(), bound);
    }
    EXPECT_GT(glyphs.keptBytes(), bound / 2);
    EXPECT_EQ(draw("💵", pose, &glyphs), first);
}

TEST_F(ColourGlyphsTest, ThreadsDrawingSideBySideDrawWhatOneWouldAlone) {
    ColourGlyphs glyphs(1 << 20);
    std::vector<Pose> poses;
    for (int step = 0; step < 12; ++step) {
        poses.push_back({.scale = 0.4 + 0.07 * step, .degrees = step - 6.0});
    }
    std::vector<std::vector<std::uint8_t>> expected;
    for (const auto& pose : poses) {
        expected.push_back(draw("💎", pose, nullptr));
    }
    // Each thread lays out with its own fonts, as Pango's may not be shared unguarded; the kept pictures are shared.
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4);
    for (std::size_t thread = 0; thread < mismatches.size(); ++thread) {
        threads.emplace_back([&, thread] {
            const Emoji own;
            for (std::size_t each = 0; each < poses.size(); ++each) {
                const auto& pose = poses[(each + thread * 3) % poses.size()];
                mismatches[thread] += own.draw("💎", pose, &glyphs) != expected[(each + thread * 3) % poses.size()];
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
} // namespace zandrel
