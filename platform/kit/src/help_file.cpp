/*
 * Holds one help file name and one help topic for the whole program; each function stores a value
 * if given one, even an empty one, and returns the current value.
 */
#include "kit/help_file.h"

namespace kit {
namespace {

std::string& StoredFile() {
  static std::string file;
  return file;
}

std::string& StoredTopic() {
  static std::string topic;
  return topic;
}

}  // namespace

std::string HelpFile(std::optional<std::string> name) {
  if (name) StoredFile() = std::move(*name);
  return StoredFile();
}

std::string HelpTopic(std::optional<std::string> topic) {
  if (topic) StoredTopic() = std::move(*topic);
  return StoredTopic();
}

}  // namespace kit
