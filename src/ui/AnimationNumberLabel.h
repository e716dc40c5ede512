#pragma once

#include "engine/scene/Sprite.h"

namespace zandrel {

/// A number made of equally wide pictures, which can count from one value to another. Anchored at its centre.
/// There are as many cells as the target has characters, and a longer text shows only its end.
class AnimationNumberLabel : public Node {
public:
    enum class ALIGNMENT_TYPE { LEFT = 1, CENTER, RIGHT };

    /// The picture of a character is the frame `numberPrfix` + character + ".png" of the sheet `numberName`.
    /// The default sheet's are golden and 64 high.
    explicit AnimationNumberLabel(std::string numberName = "public/num_gold", std::string numberPrfix = "num_gold_");

    /// Without a duration the target shows at once, and the completion handler is not called.
    void setNumberRange(double from, double to, std::optional<double> duration = {});
    void setNumber(double number, std::optional<double> duration = {}) { setNumberRange(0, number, duration); }
    [[nodiscard]] double getNumber() const { return to_; }
    [[nodiscard]] std::pair<double, double> getNumberRange() const { return {from_, to_}; }

    /// Two decimals, as at first, or whole numbers.
    void setIsFloat(bool isFloat) { isFloat_ = isFloat; }
    void setAlignmentType(ALIGNMENT_TYPE type) { alignment_ = type; }
    void setAnimationCompletionHandler(std::function<void()> handler) { onComplete_ = std::move(handler); }

    [[nodiscard]] bool isAnimating() const;
    /// Shows the target.
    void stopAnimation();
    [[nodiscard]] Size getUnitMaxSize() const { return unitMaxSize_; }

private:
    void ctor() override;
    [[nodiscard]] std::string frameName(char character) const;
    [[nodiscard]] std::string numberToString(double number) const;
    void setUpNumberSprites(std::size_t count);
    void setNumberString(std::string_view text);

    std::string numberName_;
    std::string numberPrfix_;
    Size unitMaxSize_;
    Node* base_ = nullptr;
    std::vector<Sprite*> numSprites_; ///< From the right.
    double from_ = 0;
    double to_ = 0;
    std::string numStr_;
    bool isFloat_ = true;
    ALIGNMENT_TYPE alignment_ = ALIGNMENT_TYPE::CENTER;
    std::function<void()> onComplete_;
};

} // namespace zandrel
