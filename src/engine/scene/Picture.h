#pragma once

#include "engine/scene/Style.h"

#include <memory>
#include <variant>

namespace zandrel {

/// A run of text that may differ from its label's style.
struct TextSpan {
    std::string text;
    std::optional<Color> color;
    std::optional<float> size;
    std::optional<bool> bold;
    bool underline = false;

    bool operator==(const TextSpan&) const = default;
};

struct TextBlock {
    std::vector<TextSpan> spans;
    TextStyle style;
    HAlign align = HAlign::Left;
    float width = 0;  ///< Lines break here, inside a word if they must; 0 for no limit.
    int maxLines = 0; ///< With a width: what is left over becomes an ellipsis; 0 for no limit.
};

/// A Material icon by its name, or an emoji, as large as fits.
struct Symbol {
    enum class Kind { Icon, Emoji };

    Kind kind = Kind::Icon;
    std::string text;
    Paint fill = colors::white;
};

/// The borders of a nine-slice picture, which keep their size when it is stretched.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const Insets&) const = default;
};

struct ImageFile {
    std::string path;
    /// Differs once the file has been replaced.
    std::int64_t stamp = 0;
    /// The part that is shown, in pixels from the file's top left corner.
    Rect region;
    Insets slice;
    /// What "currentColor" means in an SVG file.
    Color color;
};

/// Anything that can be drawn, described but not yet made pixels: the backend does that at the size it is shown.
/// Stretched, its boxes keep their corners and edges, and its texts and symbols their proportions.
class Picture {
public:
    struct Layer {
        Rect area;
        std::variant<BoxStyle, ImageFile, Symbol, TextBlock> content;
    };

    Picture(Size size, std::vector<Layer> layers);

    [[nodiscard]] Size size() const { return size_; }
    /// From the back to the front.
    [[nodiscard]] const std::vector<Layer>& layers() const { return layers_; }
    /// Equal for pictures that look the same, so that they share their pixels.
    [[nodiscard]] std::size_t key() const { return key_; }
    /// How far shadows, outlines and accents may reach beyond the size.
    [[nodiscard]] float bleed() const { return bleed_; }

private:
    Size size_;
    std::vector<Layer> layers_;
    std::size_t key_ = 0;
    float bleed_ = 0;
};

using PicturePtr = std::shared_ptr<const Picture>;

/// A picture of one layer.
PicturePtr makePicture(Size size, decltype(Picture::Layer::content) content);

/// Equal for blocks that look the same.
std::size_t keyOf(const TextBlock& text);

} // namespace zandrel
