#pragma once
// Libraries opened when first needed rather than linked in: each one linked in is loaded, with
// everything it needs in turn, before the program's first line runs. Video and networking pull
// in over a hundred libraries between them, some 50 ms and 20 MB of every start, though most
// runs never play a video or fetch anything.
#include <string>

namespace eng {

class SharedLibrary {
 public:
  // Opens `soname`; on failure `error` says why and every Find fails. The library stays loaded
  // for the rest of the program, as its functions may be held anywhere.
  SharedLibrary(const std::string& soname, std::string& error);

  // Sets `function` to the library's `name`; false, with `error` naming it, when it has none.
  template <class F>
  bool Find(const char* name, F*& function, std::string& error) const {
    function = reinterpret_cast<F*>(Symbol(name, error));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name, std::string& error) const;

  std::string m_soname;
  void* m_handle;
};

}  // namespace eng
