// Seams: one place each for a piece of the outside world (message boxes, sound, visual styles,
// screen metrics, clock, process start, DLL loading, common dialogs). Production code asks
// Seam<I>::Get(); it answers the installed implementation, else I::Production(). Tests replace an
// implementation for a scope with ScopedOverride; the application installs a permanent one with
// Seam<I>::Install.
#pragma once

namespace kit {

template <typename Interface>
class Seam {
 public:
  static Interface& Get() { return installed_ ? *installed_ : Interface::Production(); }
  // Installs `implementation` (nullptr: back to production) and answers the one it replaces.
  static Interface* Install(Interface* implementation) {
    Interface* previous = installed_;
    installed_ = implementation;
    return previous;
  }

 private:
  inline static Interface* installed_ = nullptr;
};

template <typename Interface>
class ScopedOverride {
 public:
  explicit ScopedOverride(Interface& replacement)
      : previous_(Seam<Interface>::Install(&replacement)) {}
  ~ScopedOverride() { Seam<Interface>::Install(previous_); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  Interface* previous_;
};

}  // namespace kit
