#pragma once

// Nothing in this build opens the amount pad. What would is an amount field of a pop-up that adds the pad over itself
// and hears its text.

#include "features/older/numberpad/AmountText.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/KeyboardNumberLayer.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* KeyboardNumberTwoLayer = "plaza/keyboard/KeyboardNumberTwoLayer.csb";
inline constexpr const char* KeyboardNumberOneLayer = "plaza/keyboard/KeyboardNumberOneLayer.csb";
} // namespace yl::csbName

/// An on-screen pad for an amount. It shows nothing of what is typed: its caller hears the text after every key and
/// shows it where it likes.
class KeyboardNumberLayer final : public PopupLayer {
public:
    KeyboardNumberLayer(Node* scene, KeyboardNumberParam param, int level);

    [[nodiscard]] const std::string& enterString() const { return text_.text(); }

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}

    void report();
    void closeWith(bool reportFirst);

    KeyboardNumberParam param_;
    AmountText text_;
};

} // namespace zandrel
