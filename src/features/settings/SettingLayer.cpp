#include "features/settings/SettingLayer.h"

#include "account/GlobalUserItem.h"
#include "engine/widgets/Texts.h"
#include "foundation/AppContext.h"
#include "foundation/Notify.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "ui/Choice.h"
#include "update/Version.h"

namespace zandrel {

namespace yl::csbName {
constexpr const char* SettingLayer = "setting/SettingLayer.csb";
} // namespace yl::csbName

namespace {

void toggleMusic() {
    user().setVoiceAble(!user().bVoiceAble);
    ExternalFun::playPlazzBackgroudAudio();
}

std::string versionText() {
    const Version& versions = app().getVersionMgr();
    return fmt::format("ResVer:{}.{}", versions.getBaseResVersion().value_or(0), versions.getResVersion().value_or(0));
}

} // namespace

void SettingLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::SettingLayer, *this);
    panel_ = root->require("panel_major");
    bindButtons(*root, {{"btn_close", &SettingLayer::close},
                        {"btn_bgsound", toggleMusic},
                        {"btn_slience", [] { user().setSoundAble(!user().bSoundAble); }},
                        {"btn_vibration", [] { user().setVibrationAble(!user().bVibration); }},
                        {"btn_English", [this] { chooseLanguage(true); }},
                        {"btn_Hindi", [this] { chooseLanguage(false); }}});
    require<Widget>("btn_bgsound")->setSelected(user().bVoiceAble);
    require<Widget>("btn_slience")->setSelected(user().bSoundAble);
    require<Widget>("btn_vibration")->setSelected(user().bVibration);
    updateLanguageView(user().bLanguageEn);
    setText(*require("txt_version"), versionText());
    scaleTransitionIn(panel_);
}

void SettingLayer::onExit() {
    GlobalUserItem& record = user();
    record.setVoiceAble(record.bVoiceAble);
    record.setSoundAble(record.bSoundAble);
    record.setMusicVolume(record.nMusic);
    record.setEffectsVolume(record.nSound);
}

void SettingLayer::close() {
    EventClientTrack::record(ClientPoint::SET_CLOSE_BTN);
    animationRemove();
}

void SettingLayer::chooseLanguage(bool english) {
    EventClientTrack::record(user().bEnterGame ? ClientPoint::GAME_SWITCH_LANGUAGE
                                               : ClientPoint::SET_SWITH_LANGUAGE_BTN);
    updateLanguageView(english);
}

void SettingLayer::updateLanguageView(bool english) {
    user().setLanguageEn(english);
    markChosen(*require<Widget>("btn_English"), english);
    markChosen(*require<Widget>("btn_Hindi"), !english);
    updateLanguage();
    EventClientTrack::record(english ? ClientPoint::LOGIN_ENGLISH_BTN : ClientPoint::LOGIN_INDIA_BTN);
    sendUserInfo(yl::VT_CHANGE_LANGUAGE);
}

} // namespace zandrel
