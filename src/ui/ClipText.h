#pragma once

#include "engine/scene/Clip.h"
#include "engine/scene/Label.h"
#include "foundation/Text.h"

namespace zandrel {

/// One line of text in a fixed box. A text at least as wide as the box is cut short or runs through it.
/// In a layout file, `<label ellipsis="true"/>` does the cutting without code.
class ClipText : public ClipNode {
public:
    enum emClipType { kClipRunAct, kClipReplace };
    static constexpr float defaultFontSize = 20;

    ClipText(Size box, std::string text, float fontSize = defaultFontSize, emClipType mode = kClipReplace);
    static std::shared_ptr<ClipText> createClipText(Size box, std::string text, float fontSize = defaultFontSize,
                                                    emClipType mode = kClipReplace);

    /// Of the box and of the text in it.
    void setAnchorPoint(Vec2 anchor);
    void setTextAnchorPoint(Vec2 anchor);
    void setString(std::string text);
    /// The whole text, never the cut one.
    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] Label& getClipText() const { return *label_; }
    void setClipMode(emClipType mode, std::string replacement = "...");

    void setTextPosition(Vec2 position) { label_->setPosition(position); }
    void setTextColor(Color color) { label_->setTextColor(color); }
    /// The text is not cut anew.
    void setTextFontSize(float size);
    void setHorizontalAlignment(HAlign align);
    void setVerticalAlignment(VAlign align);

    /// Measured once for each size.
    static const WidthConfig& getFontConfig(float fontSize);
    /// An estimate, in which spaces have no width.
    static float getLabelWidth(std::string_view text, float fontSize);
    static std::string stringEllipsis(std::string_view text, const WidthConfig& config, float maxWidth,
                                      std::string_view replacement = "...");

private:
    void ctor() override;
    void fitText();
    void moveStr();
    void replay();
    [[nodiscard]] bool isTooWide() const { return label_->width() >= width(); }
    [[nodiscard]] Vec2 restingPosition() const;
    [[nodiscard]] Vec2 entryPosition() const;
    [[nodiscard]] Action marquee() const;

    std::string text_;
    std::string replacement_ = "...";
    float fontSize_;
    emClipType mode_;
    VAlign vAlign_ = VAlign::Center;
    Label* label_ = nullptr;
};

} // namespace zandrel
