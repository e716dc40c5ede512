#pragma once

#include "engine/scene/Canvas.h"

namespace zandrel {

/// What a label does with a text that is too large for its box.
enum class Overflow {
    Wrap,     ///< Breaks lines at the box's width.
    Shrink,   ///< As Ellipsis, but first gets smaller, down to the least size.
    Ellipsis, ///< Uses as many lines as the box's height holds (one when that is free) and cuts the rest.
    Visible,  ///< Breaks no lines and spills over.
};

/// Text in any mix of scripts, anchored at its centre. Its size is that of its box, and that of the text along a side
/// that the box leaves free. The text is never read as markup.
class Label : public Node {
public:
    explicit Label(std::string text = {}, const TextStyle& style = {});

    /// What was set, before any glyph mapping.
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    /// Runs of their own colour, size or weight; text() is then all of them joined.
    void setSpans(std::vector<TextSpan> spans);
    /// What the player reads: the text after glyph mapping.
    [[nodiscard]] std::string shownText() const;

    [[nodiscard]] const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setFontSize(float size);
    void setBold(bool bold);
    void setTextColor(Paint fill);
    void setOutline(float width, Color color);
    /// Takes the style and the glyph mapping of a picture font or digit atlas: a <font> of a skin file.
    void setPictureFont(std::string_view name);

    /// 0 leaves a side free.
    void setBox(Size box);
    [[nodiscard]] Size box() const { return box_; }
    /// At first left and centre.
    void setAlign(HAlign horizontal, VAlign vertical = VAlign::Center);
    [[nodiscard]] HAlign hAlign() const { return hAlign_; }
    void setOverflow(Overflow overflow, float leastFontSize = 20);
    [[nodiscard]] Overflow overflow() const { return overflow_; }

    /// The size of the text as it is drawn.
    [[nodiscard]] Size textSize() const { return metrics_.size; }
    [[nodiscard]] int lineCount() const { return metrics_.lines; }
    /// The size that the text takes at its full font size when wrapped at `maxWidth` (0: not at all).
    [[nodiscard]] Size measure(float maxWidth = 0) const;
    /// Whether the text spills out of the box, or was cut although it was meant to shrink.
    [[nodiscard]] bool overflows() const;

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    template <typename T>
    void change(T& member, T value);
    [[nodiscard]] TextBlock block(float width) const;
    [[nodiscard]] TextBlock fittedBlock() const;
    void layOut();

    std::string text_;
    std::vector<TextSpan> spans_;
    TextStyle style_;
    std::map<std::string, std::string, std::less<>> glyphs_;
    Size box_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Center;
    Overflow overflow_ = Overflow::Wrap;
    float leastFontSize_ = 20;
    TextMetrics metrics_;
    PicturePtr picture_;
};

/// The size of `text` on lines that break only where it says so.
Size measureText(std::string_view text, const TextStyle& style);

} // namespace zandrel
