#pragma once

/// The client constants' enumerations, without their values. A header that only names one of these types
/// includes this, so that a change of an id rebuilds only the files that use the ids.
namespace zandrel::yl {

enum class POP_LAYER;
enum class Guid_Type;
enum class REWARD_LIST;
enum class ThirdParty;
enum SceneTag : int;

} // namespace zandrel::yl
