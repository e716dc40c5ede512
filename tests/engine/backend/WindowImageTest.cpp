#include "engine/backend/WindowImage.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace zandrel {
namespace {

constexpr std::uint32_t format = SDL_PIXELFORMAT_RGB888;

/// A display that reads the areas it is sent only when it gets to them: when it answers, by itself or because the
/// program waits for it. Its window is what it has read.
class LazyDisplay final : public ImageLink {
public:
    LazyDisplay(int width, int height) : width_(width), window_(static_cast<std::size_t>(width * height)) {}

    std::optional<Memory> attach(int width, int height) override {
        if (refusesAttach) {
            return std::nullopt;
        }
        auto& pixels = images_.emplace_back(static_cast<std::size_t>(width * height), 0);
        ++attached;
        return Memory{.pixels = pixels.data(),
                      .width = width,
                      .height = height,
                      .pitch = width * 4,
                      .format = givesFormat,
                      .handle = images_.size() - 1};
    }

    void detach(const Memory& memory) override {
        detached.push_back({.handle = memory.handle, .unread = !unread_.empty()});
    }

    Mark put(const Memory& memory, std::span<const SDL_Rect> areas) override {
        for (const SDL_Rect& area : areas) {
            unread_.push_back({memory.handle, area});
        }
        sent.emplace_back(areas.begin(), areas.end());
        return ++requests_;
    }

    Mark finished() override { return read_; }

    void awaitWord() override {
        ++waits;
        answer();
    }

    [[nodiscard]] bool failed() const override { return refused; }

    /// Reads everything sent so far into the window, and says so.
    void answer() {
        for (const auto& [handle, area] : unread_) {
            for (int y = area.y; y < area.y + area.h; ++y) {
                for (int x = area.x; x < area.x + area.w; ++x) {
                    window_[at(x, y)] = images_[handle][at(x, y)];
                }
            }
        }
        unread_.clear();
        read_ = requests_;
    }

    [[nodiscard]] std::uint32_t shown(int x, int y) const { return window_[at(x, y)]; }

    struct Detached {
        std::uintptr_t handle;
        /// Whether areas sent had not been read when it went.
        bool unread;
    };

    bool refusesAttach = false;
    bool refused = false;
    std::uint32_t givesFormat = format;
    int attached = 0;
    int waits = 0;
    std::vector<std::vector<SDL_Rect>> sent;
    std::vector<Detached> detached;

private:
    struct Unread {
        std::uintptr_t handle;
        SDL_Rect area;
    };

    [[nodiscard]] std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    std::vector<std::uint32_t> window_;
    std::deque<std::vector<std::uint32_t>> images_;
    std::vector<Unread> unread_;
    Mark requests_ = 0;
    Mark read_ = 0;
};

void paint(SDL_Surface* surface, int x, int y, std::uint32_t colour) {
    static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = colour;
}

TEST(WindowImageTest, AFrameDrawsOnlyOnceTheDisplayHasReadTheLastOneShown) {
    LazyDisplay display(4, 2);
    auto image = WindowImage::make(display, 4, 2, format);
    ASSERT_NE(image, nullptr);
    const SDL_Rect corner{0, 0, 1, 1};

    image->draw([&] { paint(image->surface(), 0, 0, 0xa); });
    image->show({&corner, 1});
    EXPECT_TRUE(image->showing());
    // The display has not yet got to the first frame: the second waits for it, and draws over what it has read.
    image->draw([&] {
        EXPECT_EQ(display.shown(0, 0), 0xaU);
        paint(image->surface(), 0, 0, 0xb);
    });
    EXPECT_EQ(display.waits, 1);

    // Once it has said that it has read a frame, the next draws at once.
    image->show({&corner, 1});
    display.answer();
    EXPECT_FALSE(image->showing());
    image->draw([&] { paint(image->surface(), 0, 0, 0xc); });
    EXPECT_EQ(display.waits, 1);
    EXPECT_EQ(display.shown(0, 0), 0xbU);
}

TEST(WindowImageTest, OnlyWhatLiesWithinTheImageIsShown) {
    LazyDisplay display(4, 2);
    auto image = WindowImage::make(display, 4, 2, format);
    ASSERT_NE(image, nullptr);
    const std::vector<SDL_Rect> areas{{-2, -1, 3, 2}, {3, 1, 5, 5}, {4, 0, 2, 2}, {1, 0, 0, 2}};
    image->show(areas);
    ASSERT_EQ(display.sent.size(), 1U);
    const auto& sent = display.sent.front();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_TRUE(sent[0].x == 0 && sent[0].y == 0 && sent[0].w == 1 && sent[0].h == 1);
    EXPECT_TRUE(sent[1].x == 3 && sent[1].y == 1 && sent[1].w == 1 && sent[1].h == 1);

    // Nothing to send asks nothing of the display, and leaves nothing to wait for.
    display.answer();
    image->show({});
    EXPECT_EQ(display.sent.size(), 1U);
    EXPECT_FALSE(image->showing());
}

TEST(WindowImageTest, AnImageIsLetGoOnlyOnceTheDisplayHasReadIt) {
    // As when the window changes size: the old image goes, and one of the new size takes its place.
    LazyDisplay display(6, 3);
    auto image = WindowImage::make(display, 4, 2, format);
    ASSERT_NE(image, nullptr);
    const SDL_Rect all{0, 0, 4, 2};
    image->show({&all, 1});
    image.reset();
    ASSERT_EQ(display.detached.size(), 1U);
    EXPECT_FALSE(display.detached[0].unread);
    EXPECT_EQ(display.waits, 1);

    image = WindowImage::make(display, 6, 3, format);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 6);
    EXPECT_EQ(image->surface()->h, 3);
}

TEST(WindowImageTest, WhereTheDisplayCannotShareTheImageThereIsNone) {
    struct Case {
        const char* what;
        bool refusesAttach;
        std::uint32_t gives;
        int width;
    };
    for (const auto& [what, refusesAttach, gives, width] : {
             Case{"the display refuses the memory", true, format, 4},
             Case{"its pixels are laid out otherwise than the window's", false, SDL_PIXELFORMAT_BGR888, 4},
             Case{"the window has no pixels", false, format, 0},
         }) {
        LazyDisplay display(4, 2);
        display.refusesAttach = refusesAttach;
        display.givesFormat = gives;
        EXPECT_EQ(WindowImage::make(display, width, 2, format), nullptr) << what;
        // What was attached is let go again.
        EXPECT_EQ(display.detached.size(), static_cast<std::size_t>(display.attached)) << what;
    }

    // Once it has refused one, no more are asked for: the window is shown otherwise.
    LazyDisplay display(4, 2);
    auto image = WindowImage::make(display, 4, 2, format);
    ASSERT_NE(image, nullptr);
    display.refused = true;
    EXPECT_TRUE(image->failed());
    image.reset();
    EXPECT_EQ(WindowImage::make(display, 4, 2, format), nullptr);
    EXPECT_EQ(display.attached, 1);
}

} // namespace
} // namespace zandrel
