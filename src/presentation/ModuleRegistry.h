#pragma once

#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "presentation/Module.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace zandrel {

/// Builds scenes, games and pop-ups by name. The application fills it at start; Modules.h and the headers of ui/popups
/// name them.
///
///     modules().add<MailLayer>(popups::MailLayer);
///     if (auto mail = modules().create(popups::MailLayer, this, 1)) { addPopLayer(mail); }
class ModuleRegistry : public Singleton<ModuleRegistry> {
public:
    /// Registers the class `T`, in place of any earlier one. `onFirstLoad` runs once, before the first is built.
    template <typename T, typename Product, typename... Args>
    void add(Module<Product, Args...> module, std::function<void()> onFirstLoad = {}) {
        addFactory(
            module, [](Args... args) { return zandrel::create<T>(std::forward<Args>(args)...); },
            std::move(onFirstLoad));
    }

    template <typename M>
    void addFactory(M module, typename M::Factory factory, std::function<void()> onFirstLoad = {}) {
        entries_[keyOf(module)] = {std::move(factory), std::move(onFirstLoad)};
    }

    template <typename M>
    [[nodiscard]] bool has(M module) const {
        return entries_.contains(keyOf(module));
    }

    /// Null when nothing is registered under the name.
    template <typename Product, typename... Args>
    std::shared_ptr<Product> create(Module<Product, Args...> module, std::type_identity_t<Args>... args) {
        using Factory = typename Module<Product, Args...>::Factory;
        const auto factory = load(keyOf(module));
        return factory.has_value() ? std::any_cast<const Factory&>(factory)(std::forward<Args>(args)...) : nullptr;
    }

private:
    using Key = std::pair<std::type_index, std::string>;

    struct Entry {
        std::any factory;
        std::function<void()> onFirstLoad;
    };

    template <typename M>
    static Key keyOf(M module) {
        return {typeid(M), std::string(module.name)};
    }

    /// The factory, after the first-load hook has run.
    std::any load(const Key& key);

    std::map<Key, Entry> entries_;
};

inline ModuleRegistry& modules() {
    return ModuleRegistry::getInstance();
}

} // namespace zandrel
