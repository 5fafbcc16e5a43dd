#pragma once

namespace gorv::test {

// SDL unloads the OpenGL libraries it loaded (the GLX or EGL driver when the window goes, Mesa's
// software driver when its X display closes) before the leak check at exit, which then can no
// longer name their allocations to suppress them. Kept loaded for the whole process, they match
// tests/lsan.supp. Call before the first window opens; a library that is missing is skipped.
void pinGlLibraries();

} // namespace gorv::test
