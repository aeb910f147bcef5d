// The page's environment: it has no variables, and nothing in the page reads
// one. The C library's getenv, which parts of the C++ library name (its
// file system and locales) though the page never calls them, would bring
// along a made-up environment that the runtime builds at every start (its
// JavaScript and a constructor in the WebAssembly, 0.35 kB of the compressed
// download). This one stands in for it.
extern "C" char* getenv(const char*) {
    return nullptr;
}
