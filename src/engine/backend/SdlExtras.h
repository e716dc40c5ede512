#pragma once

#include "engine/core/LateLibrary.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

// SDL's libraries for bitmaps and for sound, which need some twenty others between them (TIFF and WebP; FluidSynth,
// JACK and Berkeley DB among them), opened at their first use: the welcome screen shows neither a bitmap nor plays a
// sound. Private to this library.

namespace zandrel::image {

inline constinit LateLibrary library("libSDL2_image-2.0.so.0");

inline constinit const LateFunction<decltype(IMG_Load)> load{library, "IMG_Load"};
inline constinit const LateFunction<decltype(IMG_SavePNG_RW)> savePngRw{library, "IMG_SavePNG_RW"};
inline constinit const LateFunction<decltype(IMG_Linked_Version)> linkedVersion{library, "IMG_Linked_Version"};

} // namespace zandrel::image

namespace zandrel::mixer {

inline constinit LateLibrary library("libSDL2_mixer-2.0.so.0");

inline constinit const LateFunction<decltype(Mix_OpenAudio)> openAudio{library, "Mix_OpenAudio"};
inline constinit const LateFunction<decltype(Mix_CloseAudio)> closeAudio{library, "Mix_CloseAudio"};
inline constinit const LateFunction<decltype(Mix_AllocateChannels)> allocateChannels{library, "Mix_AllocateChannels"};
inline constinit const LateFunction<decltype(Mix_LoadWAV)> loadWav{library, "Mix_LoadWAV"};
inline constinit const LateFunction<decltype(Mix_FreeChunk)> freeChunk{library, "Mix_FreeChunk"};
inline constinit const LateFunction<decltype(Mix_GroupAvailable)> groupAvailable{library, "Mix_GroupAvailable"};
inline constinit const LateFunction<decltype(Mix_PlayChannel)> playChannel{library, "Mix_PlayChannel"};
inline constinit const LateFunction<decltype(Mix_HaltChannel)> haltChannel{library, "Mix_HaltChannel"};
inline constinit const LateFunction<decltype(Mix_Pause)> pause{library, "Mix_Pause"};
inline constinit const LateFunction<decltype(Mix_Resume)> resume{library, "Mix_Resume"};
inline constinit const LateFunction<decltype(Mix_Volume)> volume{library, "Mix_Volume"};
inline constinit const LateFunction<decltype(Mix_Playing)> playing{library, "Mix_Playing"};

} // namespace zandrel::mixer
