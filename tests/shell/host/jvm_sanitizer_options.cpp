// Sanitizer settings for the binary that starts a real JVM. The JVM catches SIGSEGV on
// purpose (safepoint polls, implicit null checks), so the sanitizer must leave that signal
// to it; and the JVM's own allocations live until the process ends, which is no leak of
// ours (the zip buffers behind the jars belong to Java objects the collector frees later).
// The environment's ASAN_OPTIONS still override these.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libzip.so\n";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
