/*
 * Joins the keys of an on-screen pad to an AmountText and passes its text to the caller's
 * callbacks. A digit, point or delete key edits the text and then reports it, even when the edit
 * was refused. All the ways out shown here go through closeWith.
 */
#include "features/older/numberpad/KeyboardNumberLayer.h"

#include "engine/widgets/Panel.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <fmt/format.h>

namespace zandrel {

// The text is taken from param_, since param has already been moved from. This needs param_ to
// stay declared before text_.
KeyboardNumberLayer::KeyboardNumberLayer(Node* scene, KeyboardNumberParam param, int level)
    : PopupLayer(scene, level), param_(std::move(param)), text_(param_.defaultValue) {}

void KeyboardNumberLayer::ctor() {
    const bool narrow = param_.keyboardUIType == KeyboardNumberParam::Narrow;
    auto* root = ExternalFun::loadRootCSB(
        narrow ? yl::csbName::KeyboardNumberOneLayer : yl::csbName::KeyboardNumberTwoLayer, *this);
    auto* pad = root->require("sp_bg");
    auto* numbers = pad->require("numbers");
    for (int digit = 0; digit <= 9; ++digit) {
        bindButtons(*numbers,
                    {{fmt::format("btn_{}", digit),
                      [this, digit] {
                          text_.pushDigit(digit);
                          report();
                      }}},
                    ClickSound::Off);
    }
    bindButtons(*pad,
                {{"btn_dot",
                  [this] {
                      text_.pushPoint();
                      report();
                  }},
                 {"btn_delete",
                  [this] {
                      text_.erase();
                      report();
                  }},
                 {"btn_sure", [this] { closeWith(true); }},
                 {"btn_cancle",
                  [this] {
                      // Cancelling reports an empty text, not the value the pad was opened with.
                      text_.clear();
                      closeWith(true);
                  }}},
                ClickSound::Off);
    // A press beside the pad sends no further report. The caller keeps what it heard after the
    // last key.
    bindButtons(*root, {{"panel_mask", [this] { closeWith(false); }}}, ClickSound::Off);
    setPanel(pad);
    if (param_.openBack) {
        if (auto* panel = dynamic_cast<Panel*>(root)) {
            // The layout is brought up to date first, so that the caller is told the pad's height
            // after layout.
            panel->layoutNow();
        }
        param_.openBack(pad->height());
    }
}

void KeyboardNumberLayer::report() {
    if (param_.callBack) {
        param_.callBack(text_.text());
    }
}

// The caller hears the final text before it hears of the closing, and the layer closes last.
void KeyboardNumberLayer::closeWith(bool reportFirst) {
    if (reportFirst) {
        report();
    }
    if (param_.closeBack) {
        param_.closeBack();
    }
    close();
}

} // namespace zandrel
