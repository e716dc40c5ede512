/*
 * Shows the device settings as switches and language buttons and writes each change straight to
 * the shared DeviceSettings object. ctor binds the buttons and sets them from the stored values,
 * and onExit writes the sound settings once more. The language goes through updateLanguageView,
 * which also refreshes texts and tells the rest of the app. Closing starts a transition, and the
 * layer is removed when that has finished.
 */
#include "features/settings/SettingLayer.h"

#include "account/DeviceSettings.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Texts.h"
#include "foundation/AppContext.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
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

// The setting has to change before the call that plays the background music, so that the call
// finds the new value.
void toggleMusic() {
    DeviceSettings& settings = deviceSettings();
    settings.setVoiceAble(!settings.bVoiceAble);
    ExternalFun::playPlazzBackgroudAudio();
}

std::string versionText() {
    // A version that is not known prints as 0, so with neither known the text is "ResVer:0.0".
    const Version& versions = app().getVersionMgr();
    return fmt::format("ResVer:{}.{}", versions.getBaseResVersion().value_or(0), versions.getResVersion().value_or(0));
}

} // namespace

void SettingLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::SettingLayer, *this);
    panel_ = root->require("panel_major");
    bindButtons(*root, {{"btn_close", &SettingLayer::close},
                        {"btn_bgsound", toggleMusic},
                        {"btn_slience", [this] { settings_.setSoundAble(!settings_.bSoundAble); }},
                        {"btn_vibration", [this] { settings_.setVibrationAble(!settings_.bVibration); }},
                        {"btn_English", [this] { chooseLanguage(true); }},
                        {"btn_Hindi", [this] { chooseLanguage(false); }}});
    require<Widget>("btn_bgsound")->setSelected(settings_.bVoiceAble);
    require<Widget>("btn_slience")->setSelected(settings_.bSoundAble);
    require<Widget>("btn_vibration")->setSelected(settings_.bVibration);
    // Does more than mark a button: opening the panel stores the current language again, records a
    // language event and sends the change notice, without a tap.
    updateLanguageView(settings_.bLanguageEn);
    setText(*require("txt_version"), versionText());
    scaleTransitionIn(panel_);
}

void SettingLayer::onExit() {
    // Each setter gets the value already held, so nothing changes for the player. The two volumes
    // have no control in this layer and are written here alone.
    settings_.setVoiceAble(settings_.bVoiceAble);
    settings_.setSoundAble(settings_.bSoundAble);
    settings_.setMusicVolume(settings_.nMusic);
    settings_.setEffectsVolume(settings_.nSound);
}

void SettingLayer::close() {
    EventClientTrack::record(ClientPoint::SET_CLOSE_BTN);
    animationRemove();
}

void SettingLayer::chooseLanguage(bool english) {
    // The same panel serves the lobby and a running game, and the event tells them apart.
    // updateLanguageView then records a second event, for the language itself.
    EventClientTrack::record(loginState().bEnterGame ? ClientPoint::GAME_SWITCH_LANGUAGE
                                                     : ClientPoint::SET_SWITH_LANGUAGE_BTN);
    updateLanguageView(english);
}

void SettingLayer::updateLanguageView(bool english) {
    // Comes before updateLanguage and the notice, since whoever reads the setting in response must
    // find the new language.
    settings_.setLanguageEn(english);
    markChosen(*require<Widget>("btn_English"), english);
    markChosen(*require<Widget>("btn_Hindi"), !english);
    updateLanguage();
    EventClientTrack::record(english ? ClientPoint::LOGIN_ENGLISH_BTN : ClientPoint::LOGIN_INDIA_BTN);
    sendUserInfo(yl::VT_CHANGE_LANGUAGE);
}

} // namespace zandrel
