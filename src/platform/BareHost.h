#pragma once

#include "platform/NativeHost.h"

namespace zandrel {

/// Answers both bridges as a phone would that has no Facebook, payment app, attribution or partner kit. Every callback
/// is answered on the next frame, so no flow waits on it. A subclass joins the hooks to a real window.
class BareHost : public NativeHost {
public:
    NativeResult call(const NativeCall& call) override;

    /// The logical key of the called method, whatever name this build gives it.
    static std::string keyOf(const NativeCall& call);

protected:
    /// Gets only http and https links. False when nothing could be started.
    virtual bool openLink(const std::string& /*url*/) { return true; }
    virtual std::string clipboard() const { return clipboard_; }
    virtual bool setClipboard(const std::string& text);

private:
    NativeResult perform(const std::string& key, const NativeCall& call);
    [[nodiscard]] std::string laterAnswer(const std::string& key) const;

    std::string clipboard_;
};

} // namespace zandrel
