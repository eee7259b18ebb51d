#include "platform/runtime/LeakCheck.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MORAVELS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORAVELS_ASAN 1
#endif
#endif

#if defined(MORAVELS_ASAN)
#include <dlfcn.h>
#include <link.h>
#endif

namespace platform {

void keepLoadedLibrariesForLeakCheck() {
#if defined(MORAVELS_ASAN)
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // The handle is left open on purpose: the library stays to the end.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace platform
