// A shared library opened by its versioned file name when it is first needed
// (dlopen) rather than linked, so that a start of the program does not pay for
// what only a later command uses: the transfer library of a download, the sound
// library of a sound, GIO of an opened file. Its functions are resolved into a
// table of pointers once. A header of its own, POSIX only: platform/ uses it too.
#pragma once

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace tallimer {

// Points `function` at the library's function `name`; false where it has none.
template <typename Function>
bool ResolveFunction(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

template <typename Functions>
class CSharedLibrary {
 public:
  // Resolves every function of the table and sets the library up; false when one
  // is missing. Runs once for the library, under the lock.
  using Loader = bool (*)(void* handle, Functions& functions);

  CSharedLibrary(const char* file, Loader loader)
      : m_strDefault(file), m_strFile(file), m_loader(loader) {}

  // The library's functions, loaded with the first call (and again only after
  // SetFile named another file); null when it cannot be loaded or lacks one of
  // them. A library once loaded stays: another thread may still be calling it.
  const Functions* Get() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const Functions* const loaded = m_functions.load();
    if (loaded != nullptr && m_strLoaded == m_strFile) return loaded;
    void* const handle = dlopen(m_strFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    auto functions = std::make_unique<Functions>();
    if (!m_loader(handle, *functions)) {
      dlclose(handle);
      return nullptr;
    }
    m_strLoaded = m_strFile;
    m_functions = functions.release();
    return m_functions.load();
  }

  // The functions of the library loaded last: only for a caller that has had
  // them from Get().
  const Functions& Loaded() const { return *m_functions.load(); }

  std::string File() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_strFile;
  }

  // Tests only: another file name, such as one that does not exist; an empty
  // name restores the default. Returns the previous name.
  std::string SetFile(const std::string& file) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_strFile, file.empty() ? m_strDefault : file);
  }

 private:
  std::mutex m_mutex;
  const std::string m_strDefault;
  std::string m_strFile;
  std::string m_strLoaded;  // the file of m_functions
  std::atomic<const Functions*> m_functions{nullptr};
  const Loader m_loader;
};

}  // namespace tallimer
