#pragma once

namespace platform {

// In sanitizer builds: keeps every shared library loaded so far mapped until
// the process ends. GL drivers are unloaded at shutdown while memory they
// still reference from their own globals is allocated, which the leak checker
// would report as leaks from modules it can no longer even name. Call once
// the renderer exists. Does nothing in other builds.
void keepLoadedLibrariesForLeakCheck();

}  // namespace platform
