#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// What the boot layer and the client both know from the first moment.
namespace zandrel::appdf {

inline constexpr int WIDTH = 1920;
inline constexpr int HEIGHT = 1080;

// Roots of module names, under which scenes and games are registered.
inline constexpr std::string_view BASE_SRC = "base.src.";
inline constexpr std::string_view CLIENT_SRC = "client.src.";
inline constexpr std::string_view GAME_SRC = "game.";
inline constexpr std::string_view BASEUPDATE_SRC = "baseupdate.base.src.";

/// What a file download reports. Anything but progress and completion is a failure.
enum DownloadCode {
    DOWN_PRO_INFO = 1,
    DOWN_COMPELETED = 3,
    DOWN_ERROR_PATH = 4,
    DOWN_ERROR_CREATEFILE = 5,
    DOWN_ERROR_CREATEURL = 6,
    DOWN_ERROR_NET = 7,
};

struct PackagedGame {
    int kind;
    int version;
};

// The versions of what is packaged with this build.
inline constexpr int CMD_VERSION = 1;
inline constexpr int BASE_B_VERSION = 11111;
inline constexpr int BASE_C_RESVERSION = 11111;
inline constexpr std::array<PackagedGame, 2> BASE_GAME{{{57, 11111}, {62, 11111}}};
inline constexpr std::string_view BUILD_VERSION = "Beta";

/// The four bytes of a version number, `p` the highest.
struct VersionParts {
    int p = 0;
    int m = 0;
    int s = 0;
    int b = 0;

    bool operator==(const VersionParts&) const = default;
};

/// A negative part counts as 0; one above 255 spills into the next byte up.
std::uint32_t VersionValue(int p = 0, int m = 0, int s = 0, int b = 0);
VersionParts ValuetoVersion(std::uint32_t value);

/// 0x00RRGGBB.
std::uint32_t ValueToColor(int r = 255, int g = 255, int b = 255);

/// Whether the store update from `curV` to `newV` may not be refused.
bool checkMustUpdate(std::optional<std::int64_t> curV, std::optional<std::int64_t> newV);

} // namespace zandrel::appdf
