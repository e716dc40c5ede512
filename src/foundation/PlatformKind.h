#pragma once

namespace zandrel {

/// The platform that the client behaves as: a setting, read through MultiPlatform::getSupportPlatform.
enum class Platform { Android, Ios, Desktop };

} // namespace zandrel
