#pragma once

#include "update/MultiUpdater.h"

namespace zandrel {

// The steps of a game's download that the game list and the room list have in common.

enum class PackageState { Current, Outdated, Missing };

PackageState packageState(const GameEntry& game);

/// False, after a toast, while any game is being downloaded.
bool checkNoDownloadRuns();

/// Fetches the whole archive, registered under `key`. False, after a toast, when that key is taken.
bool downloadArchive(const GameEntry& game, int key, MultiUpdater::Listener listener);
/// Fetches the changed files, or has a registered update fetch its files again. False when this build takes the
/// server's version as installed without fetching anything.
bool updateByFileList(const GameEntry& game, MultiUpdater::Listener listener);

/// How far a list update is while it fetches the file `index`, from 1, of `count`. Retries raise the index.
int listPercent(int index, int count);

/// Shows why a download failed on the running scene, and calls `retry` if the player asks for it.
void offerRetry(const std::string& message, std::function<void()> retry);

} // namespace zandrel
