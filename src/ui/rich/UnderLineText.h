#pragma once

#include "engine/scene/Label.h"

namespace zandrel {

/// A word that can be clicked, underlined or on a small button. It hangs from the node's origin.
class UnderLineText : public Node {
public:
    enum class Kind { Underlined = 1, Framed };
    using Callback = std::function<void(const std::string& text)>;

    /// A click gives `text` to the callback.
    UnderLineText(std::string word, const TextStyle& style, Kind kind, std::string text, Callback callback = {});

    /// Of the word.
    [[nodiscard]] Rect getBoundingBox() const { return word_->boundingBox(); }

private:
    void ctor() override;

    std::shared_ptr<Label> word_;
    Kind kind_;
    std::string text_;
    Callback callback_;
};

} // namespace zandrel
