// The GL driver that SDL loads keeps memory until exit and is unloaded without symbols,
// so leak reports of this program say nothing about ours.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
