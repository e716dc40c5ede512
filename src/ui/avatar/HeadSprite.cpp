/*
 * Shows a face inside a clip node, with an optional frame sprite next to that node. A new player
 * goes through refreshFace, which falls back to a built-in face while the loader has no picture;
 * the loader's callbacks swap in the real one later. ctor() has to build the children and the
 * loader before a face can be set. On an avatar that stands for no player info_ stays empty.
 */
#include "ui/avatar/HeadSprite.h"

#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "engine/scene/Clip.h"
#include "engine/scene/Pictures.h"
#include "engine/widgets/Panel.h"
#include "foundation/Notify.h"
#include "ui/avatar/FaceLoader.h"

namespace zandrel {
namespace {

constexpr const char* headSheet = "gameplist/im_head_frame.plist";
constexpr float firstFrameScale = 1.1F;

} // namespace

HeadSprite::HeadSprite(float headSize) {
    setAnchor(anchor::center);
    setSize({headSize, headSize});
}

// Defined here because the header only declares FaceLoader, and unique_ptr needs the full type to
// delete it.
HeadSprite::~HeadSprite() = default;

void HeadSprite::ctor() {
    loadAllHeadFrame();
    clip_ = add<ClipNode>(size());
    face_ = clip_->add<Sprite>();
    face_->setFit(Fit::Contain);
    onSizeChanged();

    const auto onUrl = [this](std::uint32_t userId, const std::string& url) {
        // The avatar may have changed to another player since the request, so the id is compared
        // again.
        if (info_->dwUserID == userId) {
            info_->bThirdPartyLogin = true;
            info_->szThirdPartyUrl = url;
            refreshFace(isAnonymous());
        }
    };
    const auto onDownload = [this](const HeadInfo& owner, PicturePtr picture) {
        // Anonymity is checked on arrival, since it may have changed during the download.
        if (info_->dwUserID == owner.dwUserID && info_->dwCustomID == owner.dwCustomID && !isAnonymous()) {
            updateHeadByFrame(std::move(picture));
        }
    };
    loader_ = std::make_unique<FaceLoader>(*this, onUrl, onDownload);
    own(listenClientNotify(yl::CLIENT_MSG_BACKGROUND_ENTER, [this] {
        if (info_) {
            updateHead(*info_);
        }
    }));
}

void HeadSprite::onSizeChanged() {
    // Before ctor() has made the children there is nothing to resize; ctor() calls this itself
    // once they exist.
    if (face_) {
        clip_->setSize(size());
        face_->setSize(size());
        face_->setPosition(size().center());
    }
}

std::shared_ptr<HeadSprite> HeadSprite::createNormal(const HeadInfo& info, float headSize) {
    return createClipHead(info, headSize, {});
}

std::shared_ptr<HeadSprite> HeadSprite::createClipHead(const HeadInfo& info, float headSize, std::string_view stencil) {
    auto head = create<HeadSprite>(headSize);
    // The stencil and info_ must be set before refreshFace, which reads both.
    head->setStencil(stencil);
    head->info_ = checkData(info);
    head->refreshFace(false);
    return head;
}

HeadSprite* HeadSprite::createIn(Node& slot, const HeadInfo& info) {
    // The slot's width and centre are read below, so a panel has to lay itself out first.
    if (auto* panel = dynamic_cast<Panel*>(&slot)) {
        panel->layoutNow();
    }
    auto* head = slot.addChild(createClipHead(info, slot.width()));
    head->setPosition(slot.size().center());
    return head;
}

void HeadSprite::initClipHeadExt(int faceId, float headSize, std::string_view stencil) {
    setSize({headSize, headSize});
    setStencil(stencil);
    showSystemFace(faceId);
}

// An empty stencil is only recorded; the clipping is switched off when the next face is shown.
void HeadSprite::setStencil(std::string_view stencil) {
    stencil_ = stencil;
    if (!stencil.empty()) {
        clip_->setStencil(stencil);
    }
}

void HeadSprite::updateHead(const HeadInfo& info) {
    // checkData works on a copy, so info may refer to info_ itself, as it does in the background
    // listener.
    info_ = checkData(info);
    const bool anonymous = isAnonymous();
    // A frame enabled while the player was anonymous was only remembered, and can first be drawn
    // here.
    if (frame_ && !anonymous) {
        updateHeadFrame(frame_->framefile, frame_->scaleRate.value_or(1));
    }
    refreshFace(anonymous);
}

void HeadSprite::refreshFace(bool anonymous) {
    if (anonymous) {
        // The loader is not asked at all, so nothing is fetched for a hidden player.
        showSystemFace(0);
    } else if (auto picture = loader_->resolve(*info_)) {
        updateHeadByFrame(std::move(picture));
    } else {
        showSystemFace(info_->wFaceID);
    }
}

void HeadSprite::showSystemFace(int faceId) {
    face_->setPicture(systemFace(faceId));
    // The built-in faces are round already, and a stencil is slow to draw.
    clip_->setClipping(!stencil_.empty() && stencil_ != defaultStencil);
}

void HeadSprite::updateHeadByFrame(PicturePtr picture) {
    face_->setPicture(std::move(picture));
    // Unlike a built-in face, a player's own picture is clipped by the default stencil too.
    clip_->setClipping(!stencil_.empty());
}

// Needs info_ to be set.
bool HeadSprite::isAnonymous() const {
    return roomLookup().isAntiCheatValid(info_->dwUserID);
}

void HeadSprite::registerInfoPop(bool enable, std::function<void()> callback) {
    // Enabling without a callback counts as disabling.
    if (!enable || !callback) {
        removeTouchListener();
        return;
    }
    setTouchListener({.ended =
                          [this, callback = std::move(callback)](const Touch& touch) {
                              if (containsWorldPoint(touch.location)) {
                                  callback();
                              }
                          },
                      .swallows = false,
                      .withinBounds = true});
}

void HeadSprite::enableHeadFrame(bool enable, HeadFrame frame) {
    if (!info_) {
        return;
    }
    frame_ = enable ? std::optional(std::move(frame)) : std::nullopt;
    // For an anonymous player the request is kept in frame_, but a frame sprite already on show is
    // removed.
    if (enable && !isAnonymous()) {
        updateHeadFrame(frame_->framefile, frame_->scaleRate.value_or(firstFrameScale));
    } else if (frameSprite_) {
        frameSprite_->removeFromParent();
    }
}

Sprite* HeadSprite::updateHeadFrame(std::string_view picture, float scale) {
    const auto found = pictures().find(picture);
    if (!found) {
        return nullptr;
    }
    // Z-order and position are taken from frame_ only when the sprite is made; later calls change
    // its picture, size and scale.
    if (!frameSprite_) {
        const auto frame = frame_.value_or(HeadFrame{});
        frameSprite_ = addChild(create<Sprite>(), frame.zorder);
        frameSprite_->setName("head_frame");
        frameSprite_->setPosition(width() * frame.posPer.x, height() * frame.posPer.y);
    }
    frameSprite_->setPicture(picture);
    // Frame sizes are relative to an avatar 150 wide: at a width of 75 a picture 180 wide becomes
    // 90, and a scale of 1.1 then shows it as 99.
    frameSprite_->setSize(found->size() * (width() / SYS_HEADSIZE));
    frameSprite_->setScale(scale);
    return frameSprite_.get();
}

HeadInfo HeadSprite::checkData(HeadInfo info) {
    // Valid ids run from 0 to 15, so -1 and 16 both become 0.
    if (info.wFaceID < 0 || info.wFaceID > lastFaceId) {
        info.wFaceID = 0;
    }
    return info;
}

std::string HeadSprite::systemFace(int faceId) {
    // The sheet has to be loaded before a picture name from it is used.
    loadAllHeadFrame();
    return fmt::format("Avatar{}.png", checkData({.wFaceID = faceId}).wFaceID);
}

void HeadSprite::loadAllHeadFrame() {
    pictures().loadSheet(headSheet);
}

void HeadSprite::unloadAllHead() {
    pictures().unloadSheet(headSheet);
}

} // namespace zandrel
