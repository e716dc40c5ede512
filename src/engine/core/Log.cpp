/*
 * Writes log lines to standard error through one spdlog logger, made at first use, and passes them
 * on to the current Runtime while there is one. The console's level holds back nothing from the
 * Runtime.
 */
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace zandrel::log {
namespace {

spdlog::level::level_enum toConsoleLevel(Level level) {
    // Indexed by the enumerator's number, so the order must follow Level: Warning is 2 and gives
    // warn.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err,
                                spdlog::level::off};
    return levels.at(static_cast<std::size_t>(level));
}

spdlog::logger& console() {
    static spdlog::logger logger = [] {
        spdlog::logger made("zandrel", std::make_shared<spdlog::sinks::stderr_sink_st>());
        made.set_pattern("%T %l: %v");
        made.set_level(spdlog::level::warn);
        return made;
    }();
    return logger;
}

} // namespace

void setConsoleLevel(Level level) {
    console().set_level(toConsoleLevel(level));
}

void write(Level level, std::string_view line) {
    console().log(toConsoleLevel(level), spdlog::string_view_t(line.data(), line.size()));
    if (Runtime::exists()) {
        runtime().announceLog(level, line);
    }
}

} // namespace zandrel::log
