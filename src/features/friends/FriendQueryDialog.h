#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace zandrel {

class Widget;

/// An invitation from a friend, put in front of the player: it slides down from above the screen, slides back up
/// when it closes, and answers at most once.
class FriendQueryDialog : public Node {
public:
    static constexpr float DEF_TEXT_SIZE = 32;
    enum Kind { QUERY_SURE = 1, QUERY_SURE_CANCEL = 2 };
    enum Tag { BT_CANCEL = 0, BT_CONFIRM = 1, DG_QUERY_EXIT = 2 };
    static constexpr double slideSeconds = 0.3;

    struct Message {
        std::string main;
        std::string sub;
    };
    using Callback = std::function<void(bool confirmed)>;

    FriendQueryDialog(Message message, Callback callback, float textSize = DEF_TEXT_SIZE,
                      Kind kind = QUERY_SURE_CANCEL);

    /// Whether a touch beside the panel closes the dialog unanswered, as it does at first.
    FriendQueryDialog& setCanTouchOutside(bool canTouchOutside);
    /// Closes without an answer.
    void dismiss();
    void onButtonClickedEvent(int tag);
    [[nodiscard]] bool isDismissing() const { return _dismiss; }

private:
    void ctor() override;
    void touchOutside();

    Message message_;
    Callback _callback;
    float textSize_;
    Kind kind_;
    bool _canTouchOutside = true;
    bool _dismiss = false;
};

} // namespace zandrel
