// The production progress sink of the dictionary's long operations: it shows nothing.
#include "reports/dictionary_progress.h"

namespace reports {

DictionaryProgress& DictionaryProgress::Production() {
  static DictionaryProgress silent;
  return silent;
}

}  // namespace reports
