/*
 * Opens the library once and looks up symbols by name; a failed open is remembered, not tried
 * again, and symbol then throws with its reason.
 */
#include "engine/core/LateLibrary.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

namespace zandrel {

bool LateLibrary::open() {
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            // Copied, since dlerror's text may not outlast a later call, and cut to 255
            // characters.
            std::snprintf(failure_.data(), failure_.size(), "%s", why ? why : soname_);
        }
    });
    return handle_ != nullptr;
}

void* LateLibrary::symbol(const char* name) {
    if (!open()) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", soname_, failure_.data()));
    }
    void* address = ::dlsym(handle_, name);
    if (!address) {
        throw std::runtime_error(fmt::format("{} has no {}", soname_, name));
    }
    return address;
}

} // namespace zandrel
