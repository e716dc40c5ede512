#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace zandrel {

/// The name of something that is built without including it, typed by what it is and what its constructor takes.
/// A header that only names modules includes this; what builds them includes ModuleRegistry.h.
template <typename Product, typename... Args>
struct Module {
    using Factory = std::function<std::shared_ptr<Product>(Args...)>;

    std::string_view name;
};

} // namespace zandrel
