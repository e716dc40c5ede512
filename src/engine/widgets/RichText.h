#pragma once

#include "engine/scene/Style.h"
#include "engine/widgets/Widget.h"

#include <variant>

namespace zandrel {

struct TextRun {
    std::string text;
    TextStyle style;
    bool underline = false;
};

/// Runs of text, pictures and other nodes that flow from the top left and wrap at the node's width.
/// `flow().align` aligns the lines and `flow().gap.y` parts them.
class RichText : public Widget {
public:
    RichText() : Widget({.align = Align::Start}) {}

    /// Lines break at spaces and at "\n", and inside a word only when it is longer than a line.
    void addText(const TextRun& run);
    /// Without a height the picture keeps its own size.
    Sprite* addImage(const std::string& picture, std::optional<float> height = {});
    void addNode(std::shared_ptr<Node> node);
    void clear();

    /// The style that the layout file gave, for runs to start from.
    [[nodiscard]] const TextStyle& baseStyle() const { return baseStyle_; }
    void setBaseStyle(const TextStyle& style) { baseStyle_ = style; }

    /// The text of all runs.
    [[nodiscard]] std::string plainText() const;

protected:
    Size measure(Size limit) override;
    void arrange() override;

private:
    using Element = std::variant<TextRun, std::shared_ptr<Node>>;

    TextStyle baseStyle_;
    std::vector<Element> elements_;
    std::vector<Weak<Node>> labels_;
};

} // namespace zandrel
