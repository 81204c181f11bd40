#pragma once

namespace bd {

// The sound-player module as the platform loads it: its file's base name (the loader adds the
// platform's prefix and suffix) and the routine it looks up in it.
inline constexpr const char *WavePlayerModule = "bd_wave_player";
inline constexpr const char *WavePlayerRoutine = "bdPlayWaveFile";

// Plays the wave file at path (the file system's own name) without waiting; silent when it cannot
// be played; a request that comes while an earlier sound still plays is dropped.
using PlayWaveFile = void (*)(const char *path);

} // namespace bd
