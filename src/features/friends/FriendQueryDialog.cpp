/*
 * Loads the invitation panel, fills in its texts, and wires its two buttons and the surrounding
 * mask. Both buttons end in onButtonClickedEvent, which closes the panel and reports the choice,
 * while a touch on the mask closes it without calling the callback. The _dismiss flag is shared by
 * these routes, so whichever comes first settles the outcome.
 */
#include "features/friends/FriendQueryDialog.h"

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Widget.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {

FriendQueryDialog::FriendQueryDialog(Message message, Callback callback, float textSize, Kind kind)
    : message_(std::move(message)), _callback(std::move(callback)), textSize_(textSize), kind_(kind) {}

void FriendQueryDialog::ctor() {
    setName("FriendQueryDialog");
    auto* root = ExternalFun::loadRootCSBNew("friend/FriendQueryDialog.csb", *this);
    root->require("query_bg")->setTag(DG_QUERY_EXIT);
    auto* main = root->require<Label>("txt_main");
    auto* sub = root->require<Label>("txt_sub");
    main->setFontSize(textSize_);
    sub->setFontSize(textSize_);
    main->setText(message_.main);
    sub->setText(message_.sub);
    sub->setVisible(!message_.sub.empty());
    root->require("btn_cancel")->setVisible(kind_ != QUERY_SURE);
    bindButtons(*root, {{"btn_cancel", [this] { onButtonClickedEvent(BT_CANCEL); }},
                        {"btn_confirm", [this] { onButtonClickedEvent(BT_CONFIRM); }},
                        {"panel_mask", [this] { touchOutside(); }}});

    // From one screen height above its place.
    const float height = stage().visibleSize().height;
    setPositionY(height);
    runAction(act::moveTo(slideSeconds, {position().x, 0}));
}

FriendQueryDialog& FriendQueryDialog::setCanTouchOutside(bool canTouchOutside) {
    _canTouchOutside = canTouchOutside;
    return *this;
}

void FriendQueryDialog::touchOutside() {
    if (_canTouchOutside && !_dismiss) {
        dismiss();
    }
}

void FriendQueryDialog::dismiss() {
    if (std::exchange(_dismiss, true)) {
        return;
    }
    // The slide-in may still be running; left alone, it would go on pulling the panel towards y 0
    // while this one moves it out.
    stopAllActions();
    const float height = stage().visibleSize().height;
    runAction(act::sequence({act::moveTo(slideSeconds, {position().x, height}), act::removeSelf()}));
}

void FriendQueryDialog::onButtonClickedEvent(int tag) {
    if (_dismiss) {
        return;
    }
    // Closing first sets _dismiss, so another click during the slide-out returns above and cannot
    // answer again.
    dismiss();
    if (_callback) {
        // The call goes through a local copy, which stays alive even if the handler brings about
        // the end of this dialog.
        const Callback callback = _callback;
        callback(tag == BT_CONFIRM);
    }
}

} // namespace zandrel
