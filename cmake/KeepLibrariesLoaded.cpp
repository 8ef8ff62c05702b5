// Linked into every program of the sanitizer build: the tests, the tools, the game and the fuzzers.

// Libraries are never unloaded, so a leak inside one that was opened at run time (a graphics driver, say) still
// names that library at exit, and the suppressions below can match it. The sanitizer runtime's own dlclose is weak,
// so this one takes its place.
extern "C" int dlclose(void*) {
    return 0;
}

// Leaks that belong to system libraries the game only calls into. The message bus library, which the video system
// starts whether or not a display is found, keeps its connection for the whole run where LeakSanitizer cannot see
// it held.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
