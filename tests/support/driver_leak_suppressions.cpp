// The GL driver, the X client library and SDL keep allocations for the life of
// the process on purpose; the leak checker is told to ignore stacks that end in
// them, so the window tests still catch leaks of the game's own code.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa\n"
         "leak:libEGL_mesa\n"
         "leak:libGLdispatch\n"
         "leak:libglapi\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libSDL2\n"
         "leak:libfontconfig\n"
         "leak:libfreetype\n"
         "leak:libdbus\n";
}

#include <dlfcn.h>

#include <initializer_list>

namespace {

// SDL unloads the GL libraries when its video closes; kept mapped, the leak
// checker can still name them and so apply the list above.
const bool kDriversPinned = [] {
  for (const char* lib :
       {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "libGL.so.1", "libGLESv2.so.2", "libEGL.so.1"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();

}  // namespace
