#pragma once

#include "engine/scene/Sprite.h"
#include "ui/avatar/HeadInfo.h"

namespace zandrel {

class ClipNode;
class FaceLoader;

struct HeadFrame {
    std::string framefile = "seat-border.png";
    std::optional<float> scaleRate{}; ///< When absent: 1.1, and 1 from the next updateHead on.
    Vec2 posPer = anchor::center;     ///< In shares of the avatar's size.
    int zorder = 1;
};

/// A player's face: a built-in one, replaced by the player's own picture once that has been fetched. The node is
/// `headSize` square and anchored at its centre.
///
///     HeadSprite::createIn(*root->require("head_slot"), HeadInfo::of(loginState().tabAccountInfo));
class HeadSprite : public Node {
public:
    static constexpr float SYS_HEADSIZE = 150;
    static constexpr int lastFaceId = 15;
    static constexpr const char* defaultStencil = "public_cliphead.png";

    explicit HeadSprite(float headSize = 130);
    ~HeadSprite() override;

    static std::shared_ptr<HeadSprite> createNormal(const HeadInfo& info, float headSize);
    static std::shared_ptr<HeadSprite> createClipHead(const HeadInfo& info, float headSize,
                                                      std::string_view stencil = defaultStencil);
    /// A clipped avatar in the middle of `slot`, and as wide as it.
    static HeadSprite* createIn(Node& slot, const HeadInfo& info);
    /// Shows a built-in face, clipped, that stands for no player.
    void initClipHeadExt(int faceId, float headSize, std::string_view stencil = defaultStencil);

    /// In a room that hides the players from each other, every other player gets face 0.
    void updateHead(const HeadInfo& info);
    [[nodiscard]] const std::optional<HeadInfo>& info() const { return info_; }
    [[nodiscard]] const Sprite& face() const { return *face_; }

    /// The callback runs at a tap, which also reaches whatever lies behind.
    void registerInfoPop(bool enable, std::function<void()> callback = {});
    /// Does nothing on an avatar that stands for no player.
    void enableHeadFrame(bool enable, HeadFrame frame = {});
    /// Null when there is no such picture.
    Sprite* updateHeadFrame(std::string_view picture, float scale);

    /// The record with an unknown face id made 0.
    static HeadInfo checkData(HeadInfo info);
    /// The picture name of a built-in face, for a plain sprite.
    static std::string systemFace(int faceId);
    static void loadAllHeadFrame();
    static void unloadAllHead();
    static constexpr int getSysHeadCount() { return 10; }

private:
    void ctor() override;
    void onSizeChanged() override;
    void setStencil(std::string_view stencil);
    void refreshFace(bool anonymous);
    void showSystemFace(int faceId);
    void updateHeadByFrame(PicturePtr picture);
    [[nodiscard]] bool isAnonymous() const;

    std::optional<HeadInfo> info_;
    std::optional<HeadFrame> frame_;
    std::string stencil_;
    std::unique_ptr<FaceLoader> loader_;
    ClipNode* clip_ = nullptr;
    Sprite* face_ = nullptr;
    Weak<Sprite> frameSprite_;
};

} // namespace zandrel
