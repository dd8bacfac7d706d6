/*
 * Opens a shared library at run time and looks up its functions by name, reporting failures
 * through the caller's string.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const std::string& soname, std::string& error)
    : m_soname(soname), m_handle(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!m_handle) error = dlerror();
}

void* SharedLibrary::Symbol(const char* name, std::string& error) const {
  // Leaves error alone, so the constructor's message survives in a reused string.
  if (!m_handle) return nullptr;
  void* symbol = dlsym(m_handle, name);
  if (!symbol) error = m_soname + " has no " + name;
  return symbol;
}

}  // namespace eng
