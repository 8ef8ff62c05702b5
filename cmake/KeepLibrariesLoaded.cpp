// Linked into every program of the sanitizer build. Libraries are never unloaded, so a leak inside one that was
// opened at run time (a graphics driver, say) still names that library at exit, and the suppressions can match it.
// The sanitizer runtime's own dlclose is weak, so this one takes its place.
extern "C" int dlclose(void*) { return 0; }
