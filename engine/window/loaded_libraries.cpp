#include "engine/window/loaded_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace engine {

void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Taking it again with NODELETE pins it; the handle is kept on purpose.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace engine
