#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

struct SDL_Rect;
struct SDL_Surface;

namespace zandrel {

/// What a window's own image needs of its display: memory that both the program and the display see, and a way to
/// show areas of it on the window, which the display reads in its own time and then says it has. Made over X by
/// XLink; a test makes one of its own.
class ImageLink {
public:
    /// The display's requests are counted; the mark of one is its number.
    using Mark = std::uint64_t;

    /// An image in the shared memory.
    struct Memory {
        void* pixels = nullptr;
        int width = 0;
        int height = 0;
        /// The bytes of a row.
        int pitch = 0;
        /// As SDL names the arrangement of a pixel's bytes.
        std::uint32_t format = 0;
        /// The link's own record of it.
        std::uintptr_t handle = 0;
    };

    ImageLink() = default;
    ImageLink(const ImageLink&) = delete;
    ImageLink& operator=(const ImageLink&) = delete;
    virtual ~ImageLink() = default;

    /// An image of this size, or nothing where the display cannot share the memory.
    virtual std::optional<Memory> attach(int width, int height) = 0;
    /// Lets the image go, the display's hold on it first.
    virtual void detach(const Memory& memory) = 0;
    /// Sends these areas of the image to the window, in order, and asks the display to say when it has read the
    /// last. Answers the mark of that request.
    virtual Mark put(const Memory& memory, std::span<const SDL_Rect> areas) = 0;
    /// Reads, without waiting, whatever the display has said, and answers the last mark that it has finished with.
    virtual Mark finished() = 0;
    /// Waits until the display says something more: it answers every request, either way, sooner or later.
    virtual void awaitWord() = 0;
    /// Whether the display has refused one of the link's requests. Its memory is then no use for showing.
    [[nodiscard]] virtual bool failed() const = 0;
};

/// The window's pixels in memory shared with its display, which are shown without a copy and without waiting: the
/// display reads the areas shown when it gets to them, and the next frame draws into the memory only once it has.
class WindowImage {
public:
    /// Nothing where the display cannot share memory with the program, or lays its pixels out otherwise than
    /// `format`, the window's own arrangement.
    static std::unique_ptr<WindowImage> make(ImageLink& link, int width, int height, std::uint32_t format);
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;
    /// Waits until the display has read the last areas shown before it lets the memory go.
    ~WindowImage();

    /// The pixels, which a software renderer can draw on, at the right moments.
    [[nodiscard]] SDL_Surface* surface() const { return surface_; }
    [[nodiscard]] int width() const { return memory_.width; }
    [[nodiscard]] int height() const { return memory_.height; }

    /// Runs `paint`, which draws on the pixels, once the display has read the areas shown last: waits for it only
    /// if it has not yet said so.
    void draw(const std::function<void()>& paint);
    /// Shows these areas of the pixels on the window, as far as they lie within it.
    void show(std::span<const SDL_Rect> areas);
    /// Whether areas shown have not yet been read. Reads what the display has said, without waiting.
    bool showing();
    /// Whether the display has refused the image: the window must be shown otherwise from now on.
    [[nodiscard]] bool failed() const { return link_.failed(); }

private:
    WindowImage(ImageLink& link, const ImageLink::Memory& memory, SDL_Surface* surface);
    void awaitShown();

    ImageLink& link_;
    ImageLink::Memory memory_;
    SDL_Surface* surface_;
    /// The mark of the last show that the display has not yet said it has read.
    std::optional<ImageLink::Mark> outstanding_;
};

} // namespace zandrel
