#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;
struct Segment;

struct RichLabelParams {
    std::string text;
    std::string fontName{}; ///< The key of a picture font, such as "mF"; anything else is the usual font.
    float fontSize = 30;    ///< Also the height of every row.
    Color fontColor = colors::white;
    Size dimensions{}; ///< Rows break at the width, unless it is 0. The first hangs from half the height.
    float offsetWidth = 0;
    float offsetHeight = 0;
    std::string isUnderLine{};
    bool isCopyText = false;
    bool centred = false;
};

/// Text with bracket tags (Segments.h), as one node a letter, so that it can fade in letter by letter. The tags:
/// `fn` font, `fs` size, `fc` colour, `fu` link (a value of five characters or more), `fb=true` copyable, and, around
/// an empty text, `im` picture with `scale`.
class RichLabel : public Node {
public:
    struct Message {
        enum Type { LinkTapped = 1, Copyable };

        Type typeEnum;
        std::string text;
    };
    using Callback = std::function<void(const Message&)>;

    explicit RichLabel(RichLabelParams params);

    /// The empty text, like the one already shown, replaces only the callback. Copyable segments are reported at once.
    void setLabelString(std::string text, Callback callback = {});
    void setDimensions(Size size);
    /// Hangs the text from the top of a scroll view's content; a centred label centres a single row instead.
    void RefreshAllPos(float innerHeight);

    [[nodiscard]] Size getLabelSize() const { return labelSize_; }
    [[nodiscard]] float getWidth() const { return labelSize_.width; }
    [[nodiscard]] float getHeight() const { return labelSize_.height; }

    void playFadeInAnim(double lettersPerSecond = 15);
    /// Shows everything at once.
    void playEnded();
    [[nodiscard]] bool isRunningAmim() const;
    void ClickTextCallBack(const std::string& text) const { report({Message::LinkTapped, text}); }

private:
    /// A line break has no node.
    struct Item {
        Node* node = nullptr;
        float advance = 0;
        float rise = 0;
        float centre = 0;
        float depth = 0;
    };

    void ctor() override;
    void addText(const Segment& segment);
    void addImage(const Segment& segment);
    void makeLink(Label& letter, const std::string& text);
    void layOut();
    void report(const Message& message) const;

    RichLabelParams params_;
    float contentHeight_;
    std::string shown_;
    Callback callback_;
    Node* container_ = nullptr;
    std::vector<Item> items_;
    Size labelSize_;
    int rowCount_ = 0;
};

} // namespace zandrel
