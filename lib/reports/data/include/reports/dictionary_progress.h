// What the dictionary's long operations (re-index, structure check) tell whoever shows their
// progress. The data layer opens no window: the report screens install a sink
// (kit::Seam<DictionaryProgress>::Install) that shows the progress dialog; the production sink
// shows nothing.
#pragma once

#include <string_view>

#include "kit/seam.h"

namespace reports {

class DictionaryProgress {
 public:
  virtual ~DictionaryProgress() = default;
  // The operation starts: its title ("Creando índice", " Comprobando estructuras") and the
  // number of steps of its meter.
  virtual void Begin(std::string_view /*title*/, int /*steps*/) {}
  // The current item ("Columnas Indice nº 2", "Comprobando : Columnas").
  virtual void Item(std::string_view /*text*/) {}
  // One step of the meter is done.
  virtual void Step() {}
  // The operation ended (the dialog closes and pending messages run).
  virtual void End() {}

  static DictionaryProgress& Production();
};

// The installed sink.
inline DictionaryProgress& CurrentDictionaryProgress() {
  return kit::Seam<DictionaryProgress>::Get();
}

}  // namespace reports
