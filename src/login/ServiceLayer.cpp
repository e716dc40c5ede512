/*
 * Shows the service contacts and a QR code, and lets the player call, copy or save them. The
 * contacts come from a cached JSON record, which also gives the address of the code's picture. The
 * picture is downloaded in the background and put into its frame when it arrives. Touching the
 * frame captures that part of the screen and hands the image to the system gallery.
 */
#include "login/ServiceLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Widget.h"
#include "foundation/Definitions.h"
#include "foundation/Servers.h"
#include "platform/MultiPlatform.h"
#include "platform/NativeFunctions.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/ScreenCapture.h"
#include "presentation/Toast.h"
#include "presentation/TouchFilter.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::logon {
namespace {

constexpr const char* layoutName = "logon/ServiceLayer.csb";
constexpr const char* codeFolder = "download/Service";
constexpr const char* codeFile = "shareMa.png";
constexpr const char* captureFile = "qr_code.png";
constexpr Vec2 codeCentre{623, 280};
// In design units, as is the centre above; saveCode turns both into pixels. It is 18 more than the
// code's width, so a little of the surroundings is captured too.
constexpr float captureSide = 200;
constexpr float codeWidth = 182;
constexpr double savedToastSeconds = 1;
/// The questions and answers, which the older lobby screens offer.
constexpr PopupModule<> helpLayer{"HelpLayer"};

std::string textField(const Json& record, std::string_view name) {
    return record[name].text().value_or("");
}

} // namespace

// Gives nothing when the cache does not parse or is not an object. An object that lacks some
// fields still counts as a record, with those fields empty.
std::optional<ServiceLayer::Contact> ServiceLayer::contactRecord() {
    const auto record = Json::parse(processState().tabServiceCache);
    if (!record || !record->isObject()) {
        return std::nullopt;
    }
    return Contact{textField(*record, "Phone"), textField(*record, "QQ"), textField(*record, "WeiXin"),
                   textField(*record, "Link")};
}

ServiceLayer::ServiceLayer(Node* scene, std::string /*parameter*/, int level) : TransitionLayer(scene, level) {}

void ServiceLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    const auto click = [this](int tag) { return [this, tag] { onButtonClickedEvent(tag); }; };
    bindButtons(*root, {{"panel_mask", click(TAG_MASK)},
                        {"btn_close", click(BTN_CLOSE)},
                        {"btn_tel", click(TAG_TEL)},
                        {"btn_qq", click(TAG_QQ)},
                        {"btn_wx", click(TAG_WX)},
                        {"btn_help", click(BTN_HELP)}});
    // Needs panel_, which it searches for the labels and the picture frame.
    refreshInfo();
    scaleTransitionIn(panel_);
}

void ServiceLayer::refreshInfo() {
    const auto record = contactRecord();
    contact_ = record.value_or(Contact{});
    // The server's own address stands in only when there is no record at all. A record with an
    // empty Link keeps the empty address.
    const std::string address = record ? contact_.Link : yl::servers().HTTP_URL;
    panel_->require<Label>("txt_tel")->setText(contact_.Phone);
    panel_->require<Label>("txt_qq")->setText(contact_.QQ);
    panel_->require<Label>("txt_wx")->setText(contact_.WeiXin);
    // The download can outlast the layer, so its callback is tied to the layer's life.
    native::downFileAsync(address, codeFile, files().writablePath() + codeFolder,
                          whileAlive(this, [this](appdf::DownloadCode main, int sub) { downLoadCallback(main, sub); }),
                          {}, native::pictureLimits);

    auto* frame = panel_->require<Widget>("tmp_qr");
    auto* shade = panel_->require("img_shadow");
    frame->setTouchEnabled(true);
    frame->onTouch([this, shade](TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            shade->setVisible(true);
        } else if (phase == TouchPhase::Ended) {
            // The shade is not hidden here because saveCode does that itself; a cancelled touch
            // has to do it separately.
            saveCode();
        } else if (phase == TouchPhase::Cancelled) {
            shade->setVisible(false);
        }
    });
}

void ServiceLayer::saveCode() {
    // Blocks touches until the capture reports back. The callback lifts the filter before it looks
    // at the result, so a failed capture does not leave the screen blocked.
    ExternalFun::popupTouchFilter(0, false);
    // Hidden before the capture, or the shade would darken the saved picture.
    panel_->require("img_shadow")->setVisible(false);
    const Vec2 centre = panel_->toWorld(codeCentre);
    const Size window = stage().windowSize();
    const float across = window.width / Stage::designSize.width;
    const float down = window.height / Stage::designSize.height;
    // World coordinates count up from the bottom, the capture's from the top, hence the
    // subtraction. With a design height of 720, a window twice the design size and a centre at
    // 600, 300, the corner is at (600 - 100) * 2 = 1000 and 1440 - (300 + 100) * 2 = 640, and the
    // side is 400.
    const Vec2 topLeftPixel = {(centre.x - captureSide / 2) * across,
                               window.height - (centre.y + captureSide / 2) * down};
    captureScreen(Rect(topLeftPixel, Size(captureSide * across, captureSide * down)), captureFile,
                  [](bool saved, const std::string& path) {
                      // The callback captures nothing of the layer, so it may run after the layer
                      // has gone.
                      ExternalFun::dismissTouchFilter();
                      if (saved && MultiPlatform::getInstance().saveImgToSystemGallery(path, captureFile)) {
                          showToast("二维码图片已保存至系统相册", savedToastSeconds);
                      }
                  });
}

void ServiceLayer::downLoadCallback(int main, int /*sub*/) {
    if (main != appdf::DOWN_COMPELETED) {
        return;
    }
    const auto file = std::string(codeFolder) + "/" + codeFile;
    if (!isFile(files().writablePath() + file)) {
        return;
    }
    // The picture has the same file name at each download, so cached copies must be dropped before
    // the sprite is created, or it could show the previous one.
    files().purgeCache();
    Pictures::getInstance().forget(file);
    auto* frame = panel_->require("tmp_qr");
    // Keeps a repeated download from stacking a second code on the first.
    frame->removeChildByName("qr_code");
    auto* code = frame->add<Sprite>(file);
    code->setName("qr_code");
    // Scales to a fixed width and keeps the proportions: 364 by 400 becomes 182 by 200. The lower
    // bound of 1 avoids a division by zero for a picture without width.
    const float scale = codeWidth / std::max(1.F, code->width());
    code->setSize({codeWidth, code->height() * scale});
    code->setAnchor(anchor::bottomLeft);
    code->setPosition(0, 0);
}

// A contact that is empty makes its button do nothing.
void ServiceLayer::onButtonClickedEvent(int tag) {
    auto& platform = MultiPlatform::getInstance();
    switch (tag) {
    case TAG_MASK:
    case BTN_CLOSE: scaleTransitionOut(panel_); break;
    case TAG_TEL:
        if (!contact_.Phone.empty()) {
            platform.systemCall(contact_.Phone);
        }
        break;
    case TAG_QQ:
        if (!contact_.QQ.empty()) {
            platform.copyToClipboard(contact_.QQ);
        }
        break;
    case TAG_WX:
        if (!contact_.WeiXin.empty()) {
            platform.copyToClipboard(contact_.WeiXin);
        }
        break;
    case BTN_HELP:
        // Help opens only where its module is registered, one level above this layer.
        if (auto* scene = sceneAs(); scene && modules().has(helpLayer)) {
            scene->addChild(modules().create(helpLayer, scene, getLevel() + 1));
        }
        break;
    default: break;
    }
}

} // namespace zandrel::logon
