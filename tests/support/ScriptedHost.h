#pragma once

#include "engine/core/Runtime.h"
#include "platform/BareHost.h"
#include "platform/Native.h"

namespace zandrel {

/// A host that records every call and answers as it is told to, and otherwise as a phone without outside services.
/// Methods are named by their logical keys: "getUUID", "openBrowser", "FacebookLogin".
class ScriptedHost : public BareHost {
public:
    using Script = std::function<NativeResult(const NativeCall&)>;

    /// Makes a new one the current runtime's host.
    static std::shared_ptr<ScriptedHost> attach() {
        auto host = std::make_shared<ScriptedHost>();
        Native::getInstance().attach(host);
        return host;
    }

    void script(const std::string& key, Script script) { scripts_[key] = std::move(script); }
    /// What the method returns. It does not call back.
    void answer(const std::string& key, const NativeValue& value = {}) {
        script(key, [value](const NativeCall&) { return NativeResult{value}; });
    }
    /// What the method's callback gets on the next frame.
    void answerLater(const std::string& key, const std::string& text) {
        script(key, [text](const NativeCall& call) {
            scheduler().post([callback = call.argument<NativeCallback>(), text] { callback(text); });
            return NativeResult{};
        });
    }
    /// A phone with payment apps: every link opens, whatever its scheme.
    void openEveryLink() {
        script("openBrowser", [this](const NativeCall& call) {
            openedLinks_.push_back(call.argument<std::string>());
            return NativeResult{true};
        });
    }
    void fail(const std::string& key) {
        script(key, [](const NativeCall&) { return NativeResult::failure("scripted failure"); });
    }

    [[nodiscard]] const std::vector<NativeCall>& calls() const { return calls_; }
    [[nodiscard]] std::vector<NativeCall> callsOf(const std::string& key) const {
        std::vector<NativeCall> found;
        std::ranges::copy_if(calls_, std::back_inserter(found), [&](const auto& call) { return keyOf(call) == key; });
        return found;
    }
    [[nodiscard]] const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    using BareHost::clipboard;
    using BareHost::setClipboard;

    static void enterBackground() { runtime().setInBackground(true); }
    static void enterForeground() { runtime().setInBackground(false); }

    NativeResult call(const NativeCall& call) override {
        calls_.push_back(call);
        const auto script = scripts_.find(keyOf(call));
        return script == scripts_.end() ? BareHost::call(call) : script->second(call);
    }

private:
    bool openLink(const std::string& url) override {
        openedLinks_.push_back(url);
        return true;
    }

    std::map<std::string, Script> scripts_;
    std::vector<NativeCall> calls_;
    std::vector<std::string> openedLinks_;
};

} // namespace zandrel
