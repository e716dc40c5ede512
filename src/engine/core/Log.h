#pragma once

#include <fmt/core.h>

#include <string_view>

/// The program's log. Never give it a credential, a one-time code or a key.
namespace zandrel::log {

enum class Level { Debug, Info, Warning, Error, Off };

/// The least level that reaches standard error; warnings by default. Runtime::onLog hears every line.
void setConsoleLevel(Level level);
void write(Level level, std::string_view line);

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace zandrel::log
