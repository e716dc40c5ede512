#pragma once

#include "engine/core/Singleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// The names under which this build's native host exports its operations, by logical key. The settings file adds,
/// changes and removes rows, so a host can rename its exports without a change of code.
class FunctionName : public Singleton<FunctionName> {
public:
    FunctionName();

    /// The presence of a row, even an empty one, switches some features on: "startUpiPay", "openFissionSdk" and others.
    [[nodiscard]] bool has(std::string_view key) const { return names_.contains(key); }
    /// No name removes the row.
    void set(const std::string& key, std::optional<std::string> name);
    /// The key itself when its row is missing or empty.
    [[nodiscard]] std::string nameOf(std::string_view key) const;
    /// The reverse of nameOf, for hosts.
    [[nodiscard]] std::string keyOf(std::string_view name) const;

    /// The signature that replaces "()Z" for one of the limit gate's probes.
    [[nodiscard]] std::optional<std::string> javaFunctionParameter(std::string_view key) const;
    /// Returns the probe to its boolean form.
    void removeJavaFunctionParameter(const std::string& key) { signatures_.erase(key); }

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    Table names_;
    Table signatures_;
};

inline std::string FunctionMapping(std::string_view key) {
    return FunctionName::getInstance().nameOf(key);
}

} // namespace zandrel
