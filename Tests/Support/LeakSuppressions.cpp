// Linked into every test program of a sanitizer build. fontconfig keeps the patterns that Pango's
// font map builds on its own threads in caches it never frees; they are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
