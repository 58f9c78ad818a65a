// SPDX-License-Identifier: GPL-3.0-or-later
// A shared library opened by its versioned file name when it is first needed
// (dlopen) rather than linked, so that a start of the program does not pay for
// what only a later command uses: the transfer library of a download, the sound
// library of a sound, GIO of an opened file.
//
// The functions a library must give are a table: a struct derived from
// LateFunctions with a member for each, declared by TALLIMER_LATE_FUNCTION from
// the function's own declaration in the library's header, so that the name
// looked up and the type called are the header's (a misspelt name does not
// compile). They are resolved all at once when the library is loaded, and a
// library that lacks one of them does not load: Error() then names it.
//
//   struct SoundLibrary : LateFunctions {
//     TALLIMER_LATE_FUNCTION(pcm_open, snd_pcm_open);
//   };
//   LateLibrary<SoundLibrary> library("libasound.so.2");
//   if (const SoundLibrary* alsa = library.Get()) alsa->pcm_open(...);
#pragma once

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tallimer {

// The table of a library's functions: each LateFunction member enters itself,
// with what points it at the address the library gives for its name.
struct LateFunctions {
  LateFunctions() = default;
  LateFunctions(const LateFunctions&) = delete;
  LateFunctions& operator=(const LateFunctions&) = delete;

  std::vector<std::pair<const char*, std::function<void(void* address)>>> functions;
};

// A function of the library, called as the function itself once its table has
// come from LateLibrary::Get().
template <typename Function>
class LateFunction {
 public:
  LateFunction(LateFunctions* table, const char* name) {
    table->functions.emplace_back(
        name, [this](void* address) { m_function = reinterpret_cast<Function>(address); });
  }

  template <typename... Args>
  decltype(auto) operator()(Args&&... args) const {
    return m_function(std::forward<Args>(args)...);
  }

 private:
  Function m_function = nullptr;
};

// The member `member` of a table of LateFunctions: the library's function
// `function`, as its header declares it.
#define TALLIMER_LATE_FUNCTION(member, function) \
  ::tallimer::LateFunction<decltype(&function)> member { this, #function }

template <typename Table>
class LateLibrary {
 public:
  // Sets the library up once its functions are resolved, before any caller has
  // them; runs once for each file loaded, under the lock.
  using Setup = void (*)(const Table& functions);

  explicit LateLibrary(const char* file, Setup setup = nullptr)
      : m_strDefault(file), m_strFile(file), m_setup(setup) {}

  // The library's functions, loaded with the first call (and again only after
  // SetFile named another file); null when it cannot be loaded or lacks one of
  // them. A library once loaded stays: another thread may still be calling it.
  const Table* Get() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const Table* const loaded = m_functions.load();
    if (loaded != nullptr && m_strLoaded == m_strFile) return loaded;
    void* const handle = dlopen(m_strFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* const why = dlerror();
      m_strError = why != nullptr ? why : m_strFile + " cannot be loaded";
      return nullptr;
    }
    auto functions = std::make_unique<Table>();
    for (const auto& [name, point] : functions->functions) {
      void* const address = dlsym(handle, name);
      if (address == nullptr) {
        m_strError = m_strFile + " has no " + name;
        dlclose(handle);
        return nullptr;
      }
      point(address);
    }
    if (m_setup != nullptr) m_setup(*functions);
    m_strError.clear();
    m_strLoaded = m_strFile;
    m_functions = functions.get();
    m_tables.push_back(std::move(functions));
    return m_functions.load();
  }

  // The functions of the library loaded last: only for a caller that has had
  // them from Get().
  const Table& Loaded() const { return *m_functions.load(); }

  // Why the last load failed (the loader's words, or the function the library
  // lacks); empty once a load has worked.
  std::string Error() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_strError;
  }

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
  std::string m_strError;
  std::atomic<const Table*> m_functions{nullptr};  // the last of m_tables
  std::vector<std::unique_ptr<const Table>> m_tables;
  const Setup m_setup;
};

}  // namespace tallimer
