#pragma once

#include "ui/TransitionLayer.h"

#include <array>

namespace zandrel {
class CheckBox;
class Label;
class ListView;
} // namespace zandrel

namespace zandrel::rummy {

class GameLayer;

/// The rules of a private room and the record of its rounds, over the table. It reads the rounds afresh each time
/// its record tab opens.
class MarkLayer final : public TransitionLayer {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/MarkLayer.csb";
    static constexpr const char* nodeName = "__mark_layer_name__";
    static constexpr std::size_t nameColumns = 3;

    enum Control { TAG_MASK = 100, BTN_CLOSE, CHECK_CONFIG, CHECK_MARK, BTN_DISMISS };

    /// `baseScore` is the table's, in hundredths.
    MarkLayer(GameLayer* scene, std::optional<std::int64_t> baseScore, int level = SECOND_LEVEL);

    void animationRemove() override;
    void onSelectedEvent(Control tab);
    [[nodiscard]] Control selected() const { return m_nSelectIdx; }

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onButtonClickedEvent();
    void showNames();
    void reloadRows();
    [[nodiscard]] bool goldMode() const;

    GameLayer* game_;
    std::optional<std::int64_t> baseScore_;
    Control m_nSelectIdx = CHECK_CONFIG;
    Node* board_ = nullptr;
    CheckBox* config_ = nullptr;
    CheckBox* mark_ = nullptr;
    Node* configPage_ = nullptr;
    Node* markPage_ = nullptr;
    std::array<Label*, nameColumns> names_{};
    ListView* list_ = nullptr;
};

} // namespace zandrel::rummy
