#pragma once

#include "engine/core/EventDispatcher.h"
#include "foundation/NotifyCodes.h"
#include "ui/avatar/HeadSprite.h"
#include "ui/avatar/Props.h"

namespace zandrel {

class PopupInfoLayer;

/// The value of `VT_PLAYERUSER_NOTIFY`.
struct UserLocation {
    std::uint32_t dwUserID = 0;
    double dLongitude = 0;
    double dLatitude = 0;
};
inline constexpr EventKey<UserLocation> playerLocationEvent{yl::VT_PLAYERUSER_NOTIFY};

/// An avatar that opens the player's pop-up when tapped. It is as large as the avatar and anchored at its centre.
class PopupInfoHead : public Node {
public:
    PopupInfoHead(HeadInfo info, std::shared_ptr<HeadSprite> head);

    static std::shared_ptr<PopupInfoHead> createNormal(const HeadInfo& info, float headSize);
    static std::shared_ptr<PopupInfoHead> createClipHead(const HeadInfo& info, float headSize,
                                                         std::string_view stencil = HeadSprite::defaultStencil);

    [[nodiscard]] HeadSprite& head() const { return *head_; }
    void updateHead(const HeadInfo& info);
    void enableHeadFrame(bool enable, HeadFrame frame = {}) { head_->enableHeadFrame(enable, std::move(frame)); }

    /// The game form, which can hold props, is the default.
    void setIsGamePop(bool isGame) { isGamePop_ = isGame; }
    void setPopCsbFile(std::string file) { csbFile_ = std::move(file); }
    void setPropInfo(PropInfo options = {}) { propInfo_ = std::move(options); }
    /// `position` is the pop-up's lower edge in the coordinates of `popParent`, or else of the world. The pop-up
    /// grows from `pivot`, whose x also says how far it lies to the left. Disabling removes an open pop-up.
    void enableInfoPop(bool enable, std::optional<Vec2> position = {}, Vec2 pivot = getInfoLayerAnchor(),
                       Node* popParent = nullptr);

    static Vec2 getInfoLayerPos();
    static constexpr Vec2 getInfoLayerAnchor() { return anchor::bottomLeft; }
    [[nodiscard]] const std::optional<UserLocation>& lastLocation() const { return location_; }

private:
    void ctor() override;
    void onExit() override;
    void onTouchHead();
    [[nodiscard]] std::string_view popupName() const;
    [[nodiscard]] PopupInfoLayer* findPopup() const;
    void removePopup();

    HeadInfo info_;
    std::shared_ptr<HeadSprite> head_;
    bool isGamePop_ = true;
    std::string csbFile_;
    PropInfo propInfo_;
    Vec2 popPosition_;
    Vec2 popAnchor_;
    Weak<Node> popParent_;
    std::optional<UserLocation> location_;
};

} // namespace zandrel
