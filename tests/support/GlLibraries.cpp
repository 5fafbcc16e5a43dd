/*
 * Loads the OpenGL driver libraries with RTLD_NODELETE, under which a later dlclose leaves them in
 * memory.
 */
#include "support/GlLibraries.hpp"

#include <dlfcn.h>
#include <initializer_list>

namespace gorv::test {

void pinGlLibraries() {
    for (const char* library : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0",
                                "libEGL_mesa.so.0", "libEGL.so.1"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

} // namespace gorv::test
