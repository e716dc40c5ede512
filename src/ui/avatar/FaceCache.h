#pragma once

#include "engine/io/Disk.h"
#include "engine/scene/Picture.h"
#include "ui/avatar/HeadInfo.h"

/// The players' own pictures, in memory and under "face/" in the writable folder. Each folder there has an index,
/// "face.vt": a JSON list of its pictures.
namespace zandrel::faceCache {

/// A face is a small picture: a download that grows past this is given up, and a kept file past it is deleted
/// unread.
inline constexpr std::int64_t maxPictureBytes = 2 << 20;
/// The longest a face's download may take, however steadily it comes.
inline constexpr double downloadSeconds = 60;

Path root();
/// Where the player's picture is kept, relative to root(). The address plays no part in it.
std::string saveName(const HeadInfo& info);

/// The picture that was downloaded for the player; null when there is none.
PicturePtr findDownloaded(const HeadInfo& info);
/// The first picture listed in the folder of the custom id, unless the player's is in memory.
PicturePtr findByCustomId(const HeadInfo& info);
/// Lists a finished download, and reads it anew. Null when it is no picture.
PicturePtr adoptDownload(const HeadInfo& info);

/// Deletes what the player's index lists besides custom pictures.
void dropForeignFiles(const HeadInfo& info);
/// Deletes the other custom pictures in the folder of the custom id, and takes all of them off its index.
void dropOtherCustomFiles(const HeadInfo& info);

} // namespace zandrel::faceCache
