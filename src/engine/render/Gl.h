// OpenGL ES 3 for the drawing sources alone; no header that the game reads includes this one.
#pragma once

#include <GLES3/gl3.h>

namespace engine::gl {

/// Logs any pending GL errors with the place they were found, at most a few times per place, and never stops the
/// program. Checked builds call it after every step; others only once a frame.
void CheckErrors(const char* where);

#ifndef NDEBUG
inline constexpr bool CHECKED = true;
#else
inline constexpr bool CHECKED = false;
#endif

inline void Check(const char* where) {
    if constexpr (CHECKED) CheckErrors(where);
}

} // namespace engine::gl
