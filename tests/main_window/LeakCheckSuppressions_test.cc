// The font stack keeps process-lifetime caches (fontconfig's configuration
// and pattern caches) that are never freed and partly referenced only from
// fontconfig's mapped cache files, where the leak checker cannot see them:
// the checker is told to skip them. One definition for the whole
// main_window_tests program; it holds no tests.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
