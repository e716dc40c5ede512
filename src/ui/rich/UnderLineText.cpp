#include "ui/rich/UnderLineText.h"

#include "engine/widgets/Button.h"

namespace zandrel {
namespace {

constexpr float dropShare = 0.05F;
constexpr float frameMargin = 8;

} // namespace

UnderLineText::UnderLineText(std::string word, const TextStyle& style, Kind kind, std::string text, Callback callback)
    : word_(create<Label>(std::move(word), style)), kind_(kind), text_(std::move(text)),
      callback_(std::move(callback)) {}

void UnderLineText::ctor() {
    auto* button = add<Button>();
    addChild(word_)->setAnchor(anchor::topLeft);
    word_->setPositionY(-dropShare * word_->style().size);
    if (kind_ == Kind::Underlined) {
        word_->setSpans({{.text = word_->text(), .underline = true}});
    } else {
        button->setImage("public/word_button.png");
    }
    const Rect area = getBoundingBox().grown(frameMargin);
    button->setAnchor(anchor::center);
    button->setSize(area.size());
    button->setPosition(area.center());
    button->onClick([this] {
        if (callback_) {
            callback_(text_);
        }
    });
}

} // namespace zandrel
