// The message bus library keeps memory for the whole run where LeakSanitizer cannot see it held, and the video
// system starts it whether or not a display is found.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
